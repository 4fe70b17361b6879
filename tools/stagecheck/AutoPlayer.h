// A simple player for the stage checker: follows the ball, steers it towards the blocks left and
// sidesteps shots that would strike the bar's core.
#pragma once

#include "game/GameState.h"

class AutoPlayer {
  public:
    // `variant` picks among equally good rebounds, so that runs with different variants take different paths.
    explicit AutoPlayer(int variant = 0) : turn_(variant) {}
    // The buttons for the next frame, decided from the state the last frame left.
    unsigned int Decide(const GameState& state);

  private:
    unsigned int last_ = 0;
    int turn_ = 0; // breaks ties between equal steering choices so that loops do not repeat forever
    unsigned int Toggle(unsigned int bit);
    unsigned int Fly(const GameState& state);
    unsigned int Hold(const GameState& state);
};

// The next frame's bar move (Left or Right, with A for the fast step) on a plan that keeps the core
// clear of every shot and brings the bar within reach of `target` by frame `catchIn` (-1: no catch in
// sight, just head for the target).
unsigned int PlanMove(const GameState& state, int target, int catchIn);

// Whether a shot will be on the bar's core (bar centre at paddleX) after `frames` more steps.
bool ShotStrikesWithin(const GameState& state, int paddleX, int frames);
