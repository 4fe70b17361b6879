// The ball's flight, the walls, the self-destruct, the loss and the recovery timer.
#include "RulesFixture.h"

#include <cmath>

#include "game/Angles.h"
#include "game/Ball.h"
#include "game/Paddle.h"

using RulesBall = RulesTest;

// The top wall negates the angle, a side wall turns it into pi minus itself, and the range step
// then brings it back above -pi and up to pi. From the right wall, -0.5 becomes about 3.64, which
// exceeds pi and ends at about -2.64. In the corner the top acts first: -2.5 becomes 2.5, then
// about 0.64.
TEST_F(RulesBall, WallBounces) {
    // The comparisons below are exact, so the expected angles are spelled out as sums of these
    // literals, not as rounded results.
    const double pi = 3.14159265, halfPi = 1.570796325, twoPi = 6.2831853;
    const struct {
        const char* name;
        double x, y, angle;
        double ex, ey, eangle;
        int cues;
    } table[] = {
        {"top", 100, -0.5, -1.0, 100, 0, 1.0, 1},
        {"left", -0.5, 100, 3.0, 0, 100, 3.0 - 2 * (3.0 - halfPi), 1},
        {"right, then the range step", 640.5, 100, -0.5, 640, 100, -0.5 - 2 * (-0.5 - halfPi) - twoPi, 1},
        {"exactly on the walls", 0, 0, 2.0, 0, 0, 2.0, 0},
        {"exactly on the right wall", 640, 10, -1.0, 640, 10, -1.0, 0},
        {"corner: two cues", -1, -1, -2.5, 0, 0, 2.5 - 2 * (2.5 - halfPi), 2},
        {"range step alone, above pi", 100, 100, 3.2, 100, 100, 3.2 - twoPi, 0},
        {"range step alone, at -pi", 100, 100, -pi, 100, 100, -pi + twoPi, 0},
        {"pi itself stays", 100, 100, pi, 100, 100, pi, 0},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        Ball ball;
        ball.x = c.x;
        ball.y = c.y;
        ball.angle = c.angle;
        BounceOffWalls(ball, state.SndHit);
        EXPECT_EQ(ball.x, c.ex);
        EXPECT_EQ(ball.y, c.ey);
        EXPECT_EQ(ball.angle, c.eangle);
        // Taking the cues also empties the record, so each case counts only its own sounds.
        EXPECT_EQ(TakeCues(), Cues(c.cues, "SndHit"));
    }
}

// Even a lost ball is moved by its speed, so it is the zero speed set on losing it that keeps it
// still. With y growing downwards, the negative angle carries it up and right, to about (103.54,
// 196.46).
TEST_F(RulesBall, MoveBallStepsAlongTheHeadingInEveryMode) {
    state.Ball.x = 100;
    state.Ball.y = 200;
    state.Ball.angle = -PiOver4;
    state.Ball.speed = 5;
    state.BallMode = BallLost;
    MoveBall(state);
    EXPECT_EQ(state.Ball.x, 100 + std::cos(-0.7853981625) * 5);
    EXPECT_EQ(state.Ball.y, 200 + std::sin(-0.7853981625) * 5);
}

// A ball at exactly 480 is still in play. One that is already lost is not lost again, however low
// it lies; otherwise its timer would start over and the crash would sound in every frame.
TEST_F(RulesBall, LossLineIsStrict) {
    const struct {
        double y;
        BallMode mode;
        bool lost;
    } table[] = {
        {480, BallFlying, false},
        {480.0001, BallFlying, true},
        {480.0001, BallHeld, true},
        {700, BallLost, false},
    };
    for (const auto& c : table) {
        state = GameState{};
        // The fresh state has dropped the sound handles, which the cue check needs in order to
        // name the crash.
        GiveSoundHandles(state);
        state.Ball.x = 50;
        state.Ball.y = c.y;
        state.Ball.speed = 5;
        state.Ball.angle = 1;
        state.BallMode = c.mode;
        // -1 is the idle value, so a case without a loss shows that the timer was left alone.
        state.RecoveryTimer = -1;
        CheckBallLost(state);
        EXPECT_EQ(state.RecoveryTimer, c.lost ? 120 : -1) << c.y;
        EXPECT_EQ(TakeCues(), c.lost ? Cues{"SndCrash"} : Cues{}) << c.y;
        if (c.lost) {
            EXPECT_EQ(state.BallMode, BallLost);
            EXPECT_EQ(state.Ball.speed, 0);
            EXPECT_EQ(state.Ball.angle, 0);
            EXPECT_EQ(state.Ball.x, 50);
            EXPECT_EQ(state.Ball.y, c.y);
        }
    }
}

TEST_F(RulesBall, SelfDestructOfAHeldBallBurstsTwoRings) {
    state.BallMode = BallHeld;
    state.PaddleX = 200;
    state.Ball.x = 200;
    state.Ball.y = 438;
    state.ButtonsDown.L = 1;
    // The drop has to come first: it puts the ball at 650, below the loss line, and the check then
    // finds it there in the same frame.
    DropBall(state);
    CheckBallLost(state);
    EXPECT_EQ(state.BallMode, BallLost);
    EXPECT_EQ(state.Effects[0].style, EffectRing);
    EXPECT_EQ(state.Effects[0].x, 200);
    EXPECT_EQ(state.Effects[0].y, 650);
    EXPECT_EQ(state.Effects[1].style, EffectRing);
    EXPECT_EQ(state.Effects[1].x, 200);
    EXPECT_EQ(state.Effects[1].y, 438);
    EXPECT_EQ(state.Effects[0].age, 1);
    EXPECT_EQ(BusyEffects(), 2);

    // Pressed again while lost: the ball drops, nothing else happens.
    state.HeldLast.L = 0;
    // Ball and timer get values the calls would visibly change: the drop must move y to 650, while
    // a second loss would set the timer back to 120.
    state.Ball.y = 438;
    state.RecoveryTimer = 37;
    // Throws away the crash cue of the first loss, so that the empty list below speaks for the
    // second press alone.
    TakeCues();
    DropBall(state);
    CheckBallLost(state);
    EXPECT_EQ(state.Ball.y, 650);
    EXPECT_EQ(state.RecoveryTimer, 37);
    EXPECT_TRUE(TakeCues().empty());

    // Held down: not new, no drop.
    state.HeldLast.L = 1;
    state.Ball.y = 100;
    DropBall(state);
    EXPECT_EQ(state.Ball.y, 100);
}

// Slot 0 is the only free one. The ring at the ball is asked for first and takes it; the second
// ring finds no room and is left out instead of replacing a running effect.
TEST_F(RulesBall, LossWithOneFreeEffectSlotKeepsOnlyTheRingAtTheBall) {
    for (int i = 1; i < PoolSize; ++i) {
        state.Effects[i].style = EffectFlash;
        state.Effects[i].age = 3;
    }
    state.Ball.x = 77;
    state.Ball.y = 490;
    state.BallMode = BallFlying;
    CheckBallLost(state);
    EXPECT_EQ(state.Effects[0].style, EffectRing);
    EXPECT_EQ(state.Effects[0].x, 77);
    EXPECT_EQ(BusyEffects(), PoolSize);
}

TEST_F(RulesBall, ALostBallComesBackAfter120FramesForOneLife) {
    state.BallMode = BallFlying;
    state.Lives = 2;
    state.PaddleX = 100;
    state.Ball.x = 300;
    state.Ball.y = 500;
    LoseBall(state); // during frame f's update
    int framesLost = 0;
    // The limit of 1000 turns a ball that never comes back into a failed count instead of an
    // endless loop.
    for (; state.BallMode == BallLost && framesLost < 1000; ++framesLost) {
        StepRecoveryTimer(state); // end of frame f + framesLost
    }
    // Put back at the end of frame f + 119, so held from frame f + 120 on.
    EXPECT_EQ(framesLost, 120);
    EXPECT_EQ(state.BallMode, BallHeld);
    EXPECT_EQ(state.Lives, 1);
    EXPECT_EQ(state.Ball.x, 100);
    EXPECT_EQ(state.Ball.y, 438);
    // An expired timer stays expired; a held ball ignores it.
    for (int i = 0; i < 5; ++i) {
        // Stepping on past the return must neither restart the timer nor cost another life.
        StepRecoveryTimer(state);
    }
    EXPECT_EQ(state.RecoveryTimer, -1);
    EXPECT_EQ(state.BallMode, BallHeld);
    EXPECT_EQ(state.Lives, 1);
}

// The timer that brings back a lost ball also ends a boost; the ball's mode decides which. For a
// flying ball, running out puts the speed back to 5 and leaves the ball in flight.
TEST_F(RulesBall, ASpeedBoostLasts59FramesAfterTheHit) {
    state.BallMode = BallFlying;
    state.Ball.speed = 8;
    state.RecoveryTimer = 60; // set in the frame of the hit
    int framesFast = 0;
    for (; state.Ball.speed == 8 && framesFast < 1000; ++framesFast) {
        StepRecoveryTimer(state);
    }
    // The end of the hit's frame and 59 more: fast in the 59 frames after it, back to 5 from the 60th.
    EXPECT_EQ(framesFast, 60);
    EXPECT_EQ(state.Ball.speed, 5);
}
