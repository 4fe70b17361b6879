// The soak: the real game headless for many frames of seeded random play, its invariants checked after
// every frame, some sessions replayed from their recorded buttons, and the process's memory watched.
#pragma once

#include <cstdint>
#include <string>

struct SoakOptions {
    std::uint32_t seed = 1;        // session i plays with seed + i
    long long frames = 1000000;    // in all
    int sessionFrames = 100000;    // each session is one run of the game from its start
    int replayEvery = 5;           // sessions 0, N, 2N... and the last are replayed; 0: none
    long long rssGrowthKb = 16384; // allowed growth of the resident set after the first session
    std::string dataFolder = "data";
    bool requireEveryStage = false; // fail unless every stage was started at least once
};

// Exit statuses of RunSoak besides 0.
constexpr int SoakBroken = 1;    // an invariant, a replay, the memory or the coverage failed
constexpr int SoakToolError = 2; // the run could not be made

// Runs the soak, printing progress and a summary to stdout and any failure as one line on stderr.
int RunSoak(const SoakOptions& options);
