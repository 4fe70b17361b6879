// zembrak-replay: runs the game headless from a seed and an input script, saving what each frame did.
#include <cstdio>
#include <string>

#include "replay/Replay.h"

int main(int argc, char** argv) {
    ReplayOptions options;
    std::string error;
    if (!ParseReplayArgs(argc, argv, options, error)) {
        std::fprintf(stderr, "zembrak-replay: %s\n%s\n", error.c_str(), ReplayUsage);
        return ReplayToolError;
    }
    return RunReplay(options);
}
