// The game's entry: start-up, the frame loop and the end, with hooks for the headless tools.
#pragma once

#include <cstdint>

struct GameState;

struct GameRunOptions {
    // The tools seed the generator themselves so that a run can be repeated; the game uses the clock.
    bool overrideSeed = false;
    std::uint32_t seed = 0;
    // A run: each cleared stage leads to the next, and the eighth's clear (or a game over) ends it.
    bool stagesInARow = false;
    // Called after each frame's latch step with the state as that frame left it.
    void (*afterFrame)(const GameState& state, int frame, void* user) = nullptr;
    void* user = nullptr;
};

// Runs the game to its end and returns the exit status: 0, or -1 when it cannot start or a stage
// file cannot be read.
int RunGame(const GameRunOptions& options);
