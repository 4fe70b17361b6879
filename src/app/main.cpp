// The game's executable: its options, its data folder, then the game on the real window, audio and pad.
#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/DesktopFrame.h"
#include "game/RunGame.h"

int main(int argc, char** argv) {
    CommandLine options;
    std::string error;
    if (!ParseCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "zembrak: %s\n%s", error.c_str(), UsageText().c_str());
        return 2;
    }
    if (options.showHelp) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::puts(VersionText().c_str());
        return 0;
    }
    if (!EnterDataFolder(options.dataFolder)) {
        return 255;
    }
    GameRunOptions run;
    run.afterFrame = &AfterDesktopFrame;
    return RunGame(run);
}
