// The heaviest play frame: every cell a block, both pools full, the ball flying among the blocks.
#pragma once

#include "game/GameState.h"

// Puts `s` into play with that scene; `variant` moves the ball and the frame count so that successive
// frames differ, and 59 (or any value ending in 59) makes both kinds of shooter fire.
inline void MakeBusyScene(GameState& s, int variant) {
    s.Screen = ScreenPlay;
    s.Overlay = OverlayNone;
    s.Lives = 2;
    s.RecoveryTimer = 0;
    s.FrameCount = variant % 1000;
    s.BlocksLeft = 0;
    for (int c = 0; c < GridColumns; ++c) {
        for (int r = 0; r < GridRows; ++r) {
            const int kind = 1 + (c + 2 * r) % 9;
            s.BlockGrid[c][r] = kind;
            s.BlocksLeft += kind != 6 ? 1 : 0;
        }
    }
    for (int i = 0; i < PoolSize; ++i) {
        s.Shots[i] = Shot{16.0 + (i * 37) % 608, 16.0 + (i * 53) % 448, 0.1 * i, 3, 1};
        s.Effects[i] = Effect{8.0 + (i * 41) % 624, 8.0 + (i * 29) % 464, 1 + i % 2, 1 + i % 6};
    }
    s.Ball = Ball{100.0 + variant % 400, 200, -0.7, 5};
    s.BallMode = BallFlying;
    s.PaddleX = 320;
}
