// The bar and what the ball does against it.
#include "game/Paddle.h"

#include "game/Angles.h"
#include "game/Controls.h"
#include "platform/Sound.h"

namespace {
// One direction key's step; `sign` is -1 for Left and +1 for Right.
void StepBar(GameState& state, int sign, BallMode mode) {
    // The double step is for a ball in flight only, so with a held ball A never makes bar and ball
    // move by different amounts.
    if (mode == BallFlying && state.ButtonsDown.A != 0) {
        state.PaddleX += sign * 16;
        return;
    }
    state.PaddleX += sign * 8;
    if (mode == BallHeld) {
        state.Ball.x += sign * 8;
    }
}
} // namespace

void MoveBar(GameState& state) {
    const BallMode mode = state.BallMode;
    // Left and Right are tested separately: with both down the two steps cancel out.
    if (state.ButtonsDown.Left != 0) {
        StepBar(state, -1, mode);
    }
    if (state.ButtonsDown.Right != 0) {
        StepBar(state, +1, mode);
    }
}

void LaunchBall(GameState& state) {
    if (!NewlyPressedA(state) || state.BallMode != BallHeld) {
        return;
    }
    // y grows downwards, so a negative angle climbs.
    state.Ball.angle = -PiOver4;
    state.Ball.speed = 5;
    state.BallMode = BallFlying;
    StartSound(state.SndLaunch, PlayOnce, 1);
}

void ClampBar(GameState& state) {
    if (state.PaddleX < PaddleMinX) {
        state.PaddleX = PaddleMinX;
        if (state.BallMode == BallHeld) {
            // The ball is set to the limit rather than shifted, which puts it on the bar's centre.
            state.Ball.x = PaddleMinX;
        }
    } else if (state.PaddleX > PaddleMaxX) {
        state.PaddleX = PaddleMaxX;
        if (state.BallMode == BallHeld) {
            state.Ball.x = PaddleMaxX;
        }
    }
}

void BounceOffBar(Ball& ball, int paddleX, int left, int right, int cue) {
    const bool inBand = paddleX - PaddleHalfWidth <= ball.x && ball.x <= paddleX + PaddleHalfWidth &&
                        PaddleTopY < ball.y && ball.y <= CatchBandBottomY;
    if (!inBand) {
        return;
    }
    // The band excludes PaddleTopY itself, so a ball lifted to 442 does not count as caught again
    // until it has moved below that line.
    ball.y = PaddleTopY;
    StartSound(cue, PlayOnce, 1);
    double heading;
    // A ball falling at pi/4 leaves at -pi/4; Left turns that further left by pi/17 and Right
    // further right. With both down, Right wins.
    if (left != 0 && right == 0) {
        heading = -ball.angle - PiOver17;
    } else if (right != 0) {
        heading = PiOver17 - ball.angle;
    } else {
        heading = -ball.angle;
    }
    // Never flatter than pi/17 from the horizontal, so the ball always climbs back to the blocks.
    if (heading >= -PiOver17) {
        heading = -TwoPiOver17;
    }
    // The same limit on the left side: -16pi/17 becomes -15pi/17.
    if (heading <= -SixteenPiOver17) {
        heading = -FifteenPiOver17;
    }
    ball.angle = heading;
}
