// zembrak-replay: runs the game headless from a seed and an input script, saving what each frame did.
#include <cstdio>
#include <string>

#include "cli/DataFolder.h"
#include "cli/OptionTable.h"
#include "replay/Replay.h"

int main(int argc, char** argv) {
    ReplayOptions options;
    std::string error;
    if (!ParseReplayArgs(argc, argv, options, error)) {
        return RefuseCommandLine("zembrak-replay", error);
    }
    if (options.showHelp) {
        std::fputs(ReplayUsageText().c_str(), stdout);
        return 0;
    }
    // --root is entered as given; otherwise the data is looked for as the game looks for it.
    if (options.root.empty()) {
        options.root = FindDataFolder(options.dataFolder, "zembrak-replay");
        if (options.root.empty()) {
            return ReplayToolError;
        }
    }
    return RunReplay(options);
}
