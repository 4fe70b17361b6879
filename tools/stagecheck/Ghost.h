// A look ahead at the ball: its flight played on a copy of the state, without shots, sounds or random
// numbers, so the real game is never disturbed.
#pragma once

#include "game/GameState.h"

struct Landing {
    bool lands = false; // false when the ball is not flying or never comes down within the horizon
    int frames = 0;     // 1 when the ball reaches the catch band in the very next frame
    GameState state;    // the copy as it stands in that frame, just before the bar's bounce
};

// Follows the flying ball until its centre enters the bar's catch band (442 < y <= 450).
void PredictLanding(const GameState& state, int horizon, Landing& out);

// Blocks the ball strikes in flight from `state` until it next reaches the catch band, each worth
// more the sooner it falls: the autoplayer's measure of where to send the ball.
double ScoreFlight(GameState state, int horizon);
