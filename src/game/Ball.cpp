// The ball from launch to loss, and the timer shared by the speed boost and the wait for a new ball.
#include "game/Ball.h"

#include <cmath>

#include "game/Angles.h"
#include "game/Controls.h"
#include "game/Paddle.h"
#include "game/Pools.h"
#include "platform/Sound.h"

// Moves the ball, turns it at three walls and shares RecoveryTimer between a speed boost and the
// wait after a loss. DropBall only puts the ball past the loss line; the loss itself goes through
// CheckBallLost to LoseBall. StepRecoveryTimer then counts down, and BallMode decides what expiry
// means.
void DropBall(GameState& state) {
    if (NewlyPressedL(state)) {
        state.Ball.y = DroppedBallY;
    }
}

void MoveBall(GameState& state) {
    Ball& ball = state.Ball;
    ball.x += std::cos(ball.angle) * ball.speed;
    ball.y += std::sin(ball.angle) * ball.speed;
}

void BounceOffWalls(Ball& ball, int cue) {
    if (ball.y < FieldTop) {
        ball.y = FieldTop;
        ball.angle = -ball.angle;
        StartSound(cue, PlayOnce, 1);
    }
    bool side = false;
    if (ball.x < FieldLeft) {
        ball.x = FieldLeft;
        side = true;
    } else if (ball.x > FieldRight) {
        ball.x = FieldRight;
        side = true;
    }
    if (side) {
        ball.angle = MirrorHorizontally(ball.angle);
        StartSound(cue, PlayOnce, 1);
    }
    // A single turn is enough after a mirror: a heading of -3/4 pi becomes 7/4 pi, then -1/4 pi.
    if (ball.angle <= -Pi) {
        ball.angle += TwoPi;
    } else if (ball.angle > Pi) {
        ball.angle -= TwoPi;
    }
}

void CheckBallLost(GameState& state) {
    // Without the mode test, a lost ball lying below the line would restart the wait in every
    // frame.
    if (state.Ball.y > LossLineY && state.BallMode != BallLost) {
        LoseBall(state);
    }
}

void LoseBall(GameState& state) {
    StartSound(state.SndCrash, PlayOnce, 1);
    state.Ball.angle = 0;
    state.Ball.speed = 0;
    state.BallMode = BallLost;
    state.RecoveryTimer = RecoveryFrames;
    SpawnEffect(state, EffectRing, state.Ball.x, state.Ball.y);
    SpawnEffect(state, EffectRing, state.PaddleX, HeldBallY);
}

void StepRecoveryTimer(GameState& state) {
    // A timer that has run out stays at -1 and still counts as expired, so a flying ball is set to
    // NormalSpeed again on every call.
    bool expired = true;
    if (state.RecoveryTimer >= 0) {
        state.RecoveryTimer -= 1;
        expired = state.RecoveryTimer <= 0;
    }
    if (!expired) {
        return;
    }
    switch (state.BallMode) {
    case BallFlying:
        state.Ball.speed = NormalSpeed;
        break;
    case BallLost:
        state.Lives -= 1;
        state.BallMode = BallHeld;
        state.Ball.x = state.PaddleX;
        state.Ball.y = HeldBallY;
        break;
    case BallHeld:
        break;
    }
}
