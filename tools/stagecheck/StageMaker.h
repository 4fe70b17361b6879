// Generated stages kept only when the autoplayer clears them on three seeds within the difficulty's band:
// the stage maker's generator and the stage of the day.
#pragma once

#include <cstdint>
#include <string>

#include "game/GameState.h"

// What the autoplayer's clear times must lie within (play frames, every seed) for a stage to be kept at
// a difficulty: neither over in a moment nor a long grind.
struct DifficultyBand {
    int fewestFrames;
    int mostFrames;
};
DifficultyBand BandOf(int difficulty);

constexpr int CheckSeeds = 3;

struct MadeStage {
    bool made = false;
    std::uint64_t seed = 0; // the kept candidate's
    int grid[GridColumns][GridRows] = {};
    int candidates = 0;          // tried, the kept one included
    int frames[CheckSeeds] = {}; // the kept stage's clear times, seeds 1 to 3
    int ballsLost[CheckSeeds] = {};
    std::string problem; // set when no candidate could be played at all
};

// Tries candidates `seed`, `seed` + 1, ... (at most `attempts`) and keeps the first the autoplayer clears
// on every seed within the band, playing on the game's data in `dataFolder`.
MadeStage MakeCheckedStage(std::uint64_t seed, int difficulty, const std::string& dataFolder, int attempts);
