// One headless play of a stage file by the autoplayer, through the real game from its title screen.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "recording/RecordingFile.h"

struct PlayResult {
    bool started = false; // the game reached the play screen
    bool cleared = false;
    bool gameOver = false; // otherwise the frame budget ran out
    int frames = 0;        // play frames until the clear, the game over or the budget's end
    int ballsLost = 0;
    std::string problem; // set when the run could not be made at all
};

// Runs the game on the data in `dataFolder`/data with the file as its Stage1, seeded with `seed`, and
// plays that stage for at most `frameBudget` frames. Each ball lost is told on `log` when it is given;
// the buttons of every frame go to `record`, when given, as an input script for zembrak-replay, and
// `recording`, when given, gets the whole run as zembrak --record writes one: the file played as Stage1
// is named there by its hash, so `zembrak --stage FILE --watch` plays it in a window.
PlayResult PlayStage(const std::string& stagePath, const std::string& dataFolder, std::uint32_t seed,
                     int frameBudget, std::FILE* log = nullptr, std::FILE* record = nullptr,
                     Recording* recording = nullptr);
