// zembrak-soak: plays the real game headless with seeded random buttons and checks its state every frame.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include "soak/SoakRun.h"

namespace {

// Turns the command line into a SoakOptions and hands it to RunSoak, whose result becomes the exit
// status. Options start from their defaults, and each argument overwrites one of them. Numbers go
// through ParseNumber, which also enforces a lower limit. An argument that does not parse ends the
// program through Usage with status 2 before any frame is played, while --help prints the same
// text to stdout and ends with 0.
int Usage(std::FILE* out = stderr) {
    std::fprintf(
        out,
        "usage: zembrak-soak [--help] [--frames N] [--seed S] [--session-frames N] [--replay-every N]\n"
        "                    [--rss-growth-kb N] [--data DIR] [--require-every-stage]\n"
        "  Plays N frames in all (default 1000000) in runs of the game of --session-frames each\n"
        "  (default 100000), run i seeded S+i (default S 1), with random buttons from the same seed.\n"
        "  After every frame the state's invariants are checked; runs 0, N, 2N... and the last are\n"
        "  replayed from their buttons and must end in the same state (default N 5, 0: none); the\n"
        "  resident set may grow by at most --rss-growth-kb (default 16384) after the first run.\n"
        "  The data comes from DIR (default ./data). A broken invariant names the\n"
        "  frame, the seed and the check, and saves the run's buttons as an input script for\n"
        "  zembrak-replay in the current folder.\n"
        "  Exit status: 0 when everything held, 1 when something broke, 2 when the run could not be made.\n");
    return SoakToolError;
}

// from_chars must consume the whole text, so "12x", an empty argument and a number too large for
// the type all fail. Number is deduced from both `value` and `least`, so the limit's literal must
// have exactly the option's type, as in 1LL for a long long.
template <typename Number> bool ParseNumber(const char* text, Number& value, Number least) {
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, value);
    return ec == std::errc() && ptr == end && value >= least;
}

} // namespace

int main(int argc, char** argv) {
    SoakOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        bool ok = true;
        if (arg == "--help") {
            Usage(stdout);
            return 0;
        }
        // Handled before the check for a missing value, since this option takes none and may stand
        // last.
        if (arg == "--require-every-stage") {
            options.requireEveryStage = true;
            continue;
        }
        if (value == nullptr) {
            return Usage();
        }
        if (arg == "--frames") {
            ok = ParseNumber(value, options.frames, 1LL);
        } else if (arg == "--seed") {
            ok = ParseNumber(value, options.seed, 0u);
        } else if (arg == "--session-frames") {
            // The limit of 1 matters because RunSoak divides by this number.
            ok = ParseNumber(value, options.sessionFrames, 1);
        } else if (arg == "--replay-every") {
            ok = ParseNumber(value, options.replayEvery, 0);
        } else if (arg == "--rss-growth-kb") {
            ok = ParseNumber(value, options.rssGrowthKb, 0LL);
        } else if (arg == "--data") {
            options.dataFolder = value;
        } else {
            ok = false;
        }
        if (!ok) {
            return Usage();
        }
        // Skips the value just used; the loop's own increment then moves to the next option.
        ++i;
    }
    return RunSoak(options);
}
