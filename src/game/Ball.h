// The ball's flight, the walls, the self-destruct key, its loss and the timer that brings a new one.
#pragma once

#include "game/GameState.h"

constexpr int FieldLeft = 0;
constexpr int FieldRight = 640;
constexpr int FieldTop = 0;
constexpr int LossLineY = 480;
constexpr double DroppedBallY = 650;
constexpr double NormalSpeed = 5;
constexpr int RecoveryFrames = 120;

// L newly pressed puts the ball below the loss line, whatever its mode.
void DropBall(GameState& state);
// One step along the heading, in every mode.
void MoveBall(GameState& state);
// Top, left and right walls, then one step bringing the heading back into (-pi, pi].
void BounceOffWalls(Ball& ball, int cue);
// A ball below the loss line that is not already lost is lost.
void CheckBallLost(GameState& state);
// Stops the ball, starts the wait for the next one and bursts a ring at the ball and one at the bar.
void LoseBall(GameState& state);
// End of frame: counts the timer down; on expiry ends a boost or puts a new ball on the bar.
void StepRecoveryTimer(GameState& state);
