// The bar: its moves with Left and Right, its limits, the launch from it and the bounce off it.
#pragma once

#include "game/GameState.h"

constexpr int PaddleMinX = 32;
constexpr int PaddleMaxX = 608;
constexpr int PaddleHalfWidth = 32;
constexpr int PaddleTopY = 442;
constexpr int CatchBandBottomY = 450;
constexpr double HeldBallY = 438;

// Left and Right move the bar by 8, or by 16 with A down while the ball flies; a held ball rides along.
void MoveBar(GameState& state);
// A newly pressed sends a held ball up and to the right.
void LaunchBall(GameState& state);
// Brings the bar back inside 32..608, a held ball with it.
void ClampBar(GameState& state);
// A ball whose centre is in the catch band goes back up, steered by the bar's direction keys.
void BounceOffBar(Ball& ball, int paddleX, int left, int right, int cue);
