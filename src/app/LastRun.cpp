// The last run's place under the XDG state folder, making that folder, and where a run is written.
#include "app/LastRun.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/files/UserFolder.h"

// Works out which files a run is recorded to, and makes the folder for the last run's file.
// RunRecordingPaths() puts the requested file first, then adds LastRunPath() if the settings and
// options allow it and MakeFolderFor() succeeds. The list may hold both, one or neither.
std::string LastRunPath(const char* xdgStateHome, const char* home) {
    const std::string folder = UserFolder(xdgStateHome, home, ".local/state");
    return folder.empty() ? folder : folder + "/last.zrec";
}

bool MakeFolderFor(const std::string& path, std::string& error) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // A folder that already exists leaves ec clear, so calling this again for the same path
    // succeeds.
    if (ec) {
        error = "cannot make the folder " + folder.string() + ": " + ec.message();
        return false;
    }
    return true;
}

std::vector<std::string> RunRecordingPaths(const CommandLine& options, const Settings& settings) {
    std::vector<std::string> paths;
    if (!options.recordPath.empty()) {
        paths.push_back(options.recordPath);
    }
    if (settings.keepLastRun && options.watchPath.empty() && options.editPath.empty()) {
        const std::string last = LastRunPath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
        std::string error;
        // Either failure only leaves the last run out; a path already added from recordPath stays
        // in the list.
        if (last.empty()) {
            std::fputs("zembrak: no state folder to keep the last run in (neither XDG_STATE_HOME nor HOME)\n",
                       stderr);
        } else if (!MakeFolderFor(last, error)) {
            std::fprintf(stderr, "zembrak: %s; the last run is not kept\n", error.c_str());
        } else {
            paths.push_back(last);
        }
    }
    return paths;
}
