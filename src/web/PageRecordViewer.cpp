// Watching a record from the page: the page opened again, in a window of its own, on the record's file,
// which the browser keeps for every page of the game. It needs no waiting for: this game goes on.
#include <emscripten.h>

#include "app/RecordViewer.h"

pid_t StartRecordViewer(const std::string& path, const std::vector<std::string>& options,
                        std::string& error) {
    std::string stage;
    for (std::size_t i = 0; i + 1 < options.size(); ++i)
        if (options[i] == "--stage")
            stage = options[i + 1];
    const int opened = EM_ASM_INT({ return Module.zembrakOpenViewer(UTF8ToString($0), UTF8ToString($1)); },
                                  path.c_str(), stage.c_str());
    if (!opened) {
        error = "the browser did not open a page to watch " + path + " in (it may block new windows)";
        return -1;
    }
    return 1;
}

bool RecordViewerEnded(pid_t, bool& ok) {
    ok = true;
    return true;
}
