// The firing blocks, the shots' flight and bounds, and their strikes on the bar's core.
#include "RulesFixture.h"

#include <cmath>
#include <cstdint>

#include "game/Angles.h"
#include "game/BlockPass.h"
#include "game/Shots.h"
#include "platform/Random.h"

namespace {

// The first seed from `start` on whose first draw of 0..9 is below 3 (or not, as asked).
std::uint32_t SeedWhoseFirstDraw(bool below3, std::uint32_t start = 1) {
    // The loop has no upper limit: it ends at the first seed whose first number passes the test.
    // The generator has already given that number when the seed is returned, so a caller must seed
    // again before it draws.
    for (std::uint32_t seed = start;; ++seed) {
        SeedRandom(seed);
        if ((RandomUpTo(9) < 3) == below3) {
            return seed;
        }
    }
}

} // namespace

using RulesShots = RulesTest;

TEST_F(RulesShots, AShooterFiresNearlyStraightDownWhenTheDrawIsBelowThree) {
    // The test draws the seed's numbers by hand first: the one in 0..9 that decides whether to
    // fire, the one that tilts the shot, and the one that must come next. FireFromBlock then runs
    // from the same seed and has to agree with all three.
    const std::uint32_t seed = SeedWhoseFirstDraw(true);
    SeedRandom(seed);
    RandomUpTo(9);
    // RandomUpTo includes its limit, so k runs from -5 to 5. Each step turns the shot by pi/120,
    // or 1.5 degrees, which keeps it within 7.5 degrees of straight down.
    const int k = RandomUpTo(10) - 5;
    const int after = RandomUpTo(7);

    SeedRandom(seed);
    state.BlockGrid[5][1] = 7;
    state.FrameCount = 59;
    FireFromBlock(state, 5, 1);
    EXPECT_EQ(ActiveShots(), 1);
    const Shot& shot = state.Shots[0];
    // The grid is indexed column first. Cell (0, 0) fires from (32, 12) in the spiral test below,
    // and 24 pixels per cell give 32 + 5 * 24 = 152 and 12 + 24 = 36 here.
    EXPECT_EQ(shot.x, 152);
    EXPECT_EQ(shot.y, 36);
    // The doubles are compared exactly, so the short value of pi and the order of the operations
    // are part of what is checked.
    EXPECT_EQ(shot.angle, k * 3.14159265 / 120 + 1.570796325);
    EXPECT_EQ(shot.speed, 6);
    EXPECT_EQ(TakeCues(), Cues{"SndShot"});
    EXPECT_EQ(RandomUpTo(7), after); // exactly two numbers drawn
}

TEST_F(RulesShots, AShooterWithAFullPoolDrawsOneNumberOnly) {
    const std::uint32_t seed = SeedWhoseFirstDraw(true);
    SeedRandom(seed);
    RandomUpTo(9);
    const int second = RandomUpTo(10);

    // Seeding comes after the pool is filled, so the first number FireFromBlock draws is the
    // seed's first.
    FillShots();
    SeedRandom(seed);
    state.BlockGrid[5][1] = 7;
    state.FrameCount = 959;
    FireFromBlock(state, 5, 1);
    EXPECT_TRUE(TakeCues().empty());
    // With no free slot the tilt is not drawn, so the seed's second number is still the next one
    // out.
    EXPECT_EQ(RandomUpTo(10), second);
}

TEST_F(RulesShots, AShooterIdlesOffItsFrameOrWhenTheDrawIsThreeOrMore) {
    const std::uint32_t seed = SeedWhoseFirstDraw(false);
    SeedRandom(seed);
    RandomUpTo(9);
    const int second = RandomUpTo(10);

    state.BlockGrid[5][1] = 7;
    SeedRandom(seed);
    // The shooter's turn comes on frames one short of a multiple of 60: 59, 119 and 959 in these
    // tests. Frame 58 is not one of them.
    state.FrameCount = 58;
    FireFromBlock(state, 5, 1); // draws nothing
    state.FrameCount = 119;
    FireFromBlock(state, 5, 1); // draws one number, 3 or more
    EXPECT_EQ(ActiveShots(), 0);
    EXPECT_TRUE(TakeCues().empty());
    // Had the call on frame 58 drawn a number too, the third one would come out here instead of
    // the second.
    EXPECT_EQ(RandomUpTo(10), second);
}

TEST_F(RulesShots, ASpiralVolleyWithThreeFreeSlots) {
    FillShots();
    // A volley sends four shots a quarter turn apart. With three slots free, the first three
    // directions take slots 4, 9 and 100 in rising order and the fourth is dropped.
    state.Shots[4].active = 0;
    state.Shots[9].active = 0;
    state.Shots[100].active = 0;
    state.BlockGrid[0][0] = 9;
    state.FrameCount = 9;
    FireFromBlock(state, 0, 0);
    EXPECT_EQ(state.SpiralStep, 1);
    EXPECT_EQ(TakeCues(), Cues{"SndShot"});
    // SpiralStep goes up before the angle is worked out, so the first volley uses 1, not 0: 3 * pi
    // / 64, about 8.4 degrees.
    const double theta = 1 * 3.14159265 * 3 * 0.015625;
    const int slots[] = {4, 9, 100};
    const double angles[] = {theta, theta + 1.570796325, theta + 3.14159265};
    for (int i = 0; i < 3; ++i) {
        const Shot& shot = state.Shots[slots[i]];
        EXPECT_EQ(shot.active, 1);
        EXPECT_EQ(shot.angle, angles[i]);
        EXPECT_EQ(shot.speed, 3);
        EXPECT_EQ(shot.x, 32);
        EXPECT_EQ(shot.y, 12);
    }
    EXPECT_EQ(ActiveShots(), PoolSize);
}

TEST_F(RulesShots, SpiralVolleysTurnAndStepEvenWithAFullPool) {
    state.BlockGrid[3][3] = 9;
    state.BlockGrid[10][3] = 9;
    // Both blocks share one SpiralStep. The first raises it from 4 to 5 and fires at angle 5, the
    // second raises it to 6, so two blocks firing in one frame never send the same volley.
    state.SpiralStep = 4;
    state.FrameCount = 19;
    FireFromBlock(state, 3, 3);
    FireFromBlock(state, 10, 3);
    EXPECT_EQ(state.SpiralStep, 6);
    EXPECT_EQ(state.Shots[0].angle, 5 * 3.14159265 * 3 * 0.015625);
    EXPECT_EQ(state.Shots[3].angle, 5 * 3.14159265 * 3 * 0.015625 + 4.7123889750000005);
    EXPECT_EQ(state.Shots[4].angle, 6 * 3.14159265 * 3 * 0.015625);
    EXPECT_EQ(ActiveShots(), 8);

    FillShots();
    TakeCues();
    state.FrameCount = 29;
    FireFromBlock(state, 3, 3);
    // The step and the sound do not depend on a free slot: a volley that adds no shot still turns
    // the spiral.
    EXPECT_EQ(state.SpiralStep, 7);
    EXPECT_EQ(TakeCues(), Cues{"SndShot"});

    // Spiral blocks fire on frames one short of a multiple of ten, such as 9, 19 and 29, so frame
    // 30 leaves the step alone.
    state.FrameCount = 30;
    FireFromBlock(state, 3, 3);
    EXPECT_EQ(state.SpiralStep, 7);
}

TEST_F(RulesShots, AShooterBrokenInThePassDoesNotFire) {
    state.BlockGrid[2][3] = 9;
    state.BlocksLeft = 1;
    // The ball is just under the block and moving up, since negative angles point up the screen.
    // Frame 9 would be the block's turn to fire, but the hit clears the cell first.
    state.Ball.x = 80;
    state.Ball.y = 97;
    state.Ball.angle = -1.0;
    state.FrameCount = 9;
    BlockPass(state);
    EXPECT_EQ(state.BlockGrid[2][3], 0);
    EXPECT_EQ(state.SpiralStep, 0);
    EXPECT_EQ(ActiveShots(), 0);
    EXPECT_EQ(TakeCues(), Cues{"SndHit"});
}

TEST_F(RulesShots, ShotsMoveAndLeaveOnlyBeyondTheBounds) {
    const struct {
        double x, y;
        bool stays;
    } table[] = {
        {-32, 100, true}, {-32.0001, 100, false}, {672, 100, true}, {672.0001, 100, false},
        {100, -32, true}, {100, -32.0001, false}, {100, 512, true}, {100, 512.0001, false},
    };
    for (const auto& c : table) {
        // Speed 0 keeps the shot where the row puts it, so the bounds alone decide. They lie 32
        // pixels outside the 640 x 480 screen, and a shot exactly on one stays.
        state.Shots[0] = Shot{c.x, c.y, 0, 0, 1};
        MoveShots(state);
        EXPECT_EQ(state.Shots[0].active, c.stays ? 1 : 0) << c.x << ", " << c.y;
    }
    state.Shots[1] = Shot{100, 200, PiOver2, 3, 1};
    state.Shots[2] = Shot{100, 200, 0, 6, 0};
    MoveShots(state);
    // The rounded half pi has a cosine just above zero, so x drifts by a few billionths and must
    // be compared with the same expression. The sine rounds to 1, which makes y exactly 203.
    EXPECT_EQ(state.Shots[1].x, 100 + std::cos(1.570796325) * 3);
    EXPECT_EQ(state.Shots[1].y, 203);
    EXPECT_EQ(state.Shots[2].x, 100); // a free slot does not move
}

TEST_F(RulesShots, AShotOnTheBarsCoreLosesAFlyingBallOnly) {
    const struct {
        double dx, y;
        BallMode mode;
        bool strikes;
    } table[] = {
        {0, 460, BallFlying, true},   {6.9, 460, BallFlying, true}, {-6.9, 460, BallFlying, true},
        {7, 460, BallFlying, false},  {-7, 460, BallFlying, false}, {0, 453, BallFlying, false},
        {0, 453.1, BallFlying, true}, {0, 466.9, BallFlying, true}, {0, 467, BallFlying, false},
        {0, 460, BallHeld, false},    {0, 460, BallLost, false},
    };
    for (const auto& c : table) {
        // A fresh state keeps the ball lost in one row out of the next. It also clears the sound
        // handles, so they have to be given again.
        state = GameState{};
        GiveSoundHandles(state);
        state.PaddleX = 300;
        state.BallMode = c.mode;
        // A shot strikes when it is less than 7 pixels from (300, 460). Exactly 7 misses, and the
        // rows move only one axis at a time.
        state.Shots[5] = Shot{300 + c.dx, c.y, PiOver2, 6, 1};
        CheckShotHits(state);
        EXPECT_EQ(TakeCues(), c.strikes ? Cues{"SndCrash"} : Cues{}) << c.dx << ", " << c.y;
        EXPECT_EQ(state.BallMode, c.strikes ? BallLost : c.mode);
        EXPECT_EQ(state.Shots[5].active, 1); // a striking shot flies on
    }
}

TEST_F(RulesShots, TwoShotsOnTheCoreLoseTheBallOnce) {
    state.PaddleX = 300;
    state.BallMode = BallFlying;
    // Whichever shot is checked first turns the ball to BallLost, and the other then finds no
    // flying ball. One crash, one timer and one set of effects must come of it.
    state.Shots[7] = Shot{300, 460, PiOver2, 6, 1};
    state.Shots[3] = Shot{301, 459, PiOver2, 6, 1};
    CheckShotHits(state);
    EXPECT_EQ(TakeCues(), Cues{"SndCrash"});
    EXPECT_EQ(state.RecoveryTimer, 120);
    EXPECT_EQ(BusyEffects(), 2);
}
