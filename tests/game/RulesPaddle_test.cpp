// The bar's moves and limits, the launch, and the bounce off the bar.
#include "RulesFixture.h"

#include "game/Angles.h"
#include "game/Paddle.h"

namespace {

// One row carries a bar through MoveBar, LaunchBall and ClampBar. The positions are recorded after
// the move and again after the clamp, because the bar may stand outside its limits in between. A
// counts as a new press only when a is 1 and aHeldLast is 0.
struct BarCase {
    const char* name;
    BallMode mode;
    int paddleX;
    int left, right, a, aHeldLast;
    int paddleAfterMove;
    double ballAfterMove;
    int paddleAfterClamp;
    double ballAfterClamp;
    BallMode modeAfter;
};

} // namespace

using RulesPaddle = RulesTest;

// The plain step is 8 and the fast one 16, which needs both A and a flying ball. The bar's centre
// is kept between 32 and 608: a fast step from 40 reaches 24 and is pulled back to 32.
TEST_F(RulesPaddle, MoveLaunchAndClamp) {
    const BarCase table[] = {
        {"held at the left limit", BallHeld, 32, 1, 0, 0, 0, 24, 24, 32, 32, BallHeld},
        {"held at the right limit", BallHeld, 608, 0, 1, 0, 0, 616, 616, 608, 608, BallHeld},
        {"flying with A: fast step", BallFlying, 320, 1, 0, 1, 1, 304, 320, 304, 320, BallFlying},
        {"flying without A", BallFlying, 320, 0, 1, 0, 0, 328, 320, 328, 320, BallFlying},
        {"held with A held: plain step", BallHeld, 320, 1, 0, 1, 1, 312, 312, 312, 312, BallHeld},
        {"lost with A: plain step, ball stays", BallLost, 320, 0, 1, 1, 1, 328, 320, 328, 320, BallLost},
        {"both keys cancel", BallFlying, 320, 1, 1, 1, 1, 320, 320, 320, 320, BallFlying},
        {"fast step past the limit", BallFlying, 40, 1, 0, 1, 1, 24, 320, 32, 320, BallFlying},
        // The ball leaves from 24: it is flying when the bar is pulled back.
        {"launched at the left limit", BallHeld, 32, 1, 0, 1, 0, 24, 24, 32, 24, BallFlying},
    };
    for (const BarCase& c : table) {
        SCOPED_TRACE(c.name);
        state.BallMode = c.mode;
        state.PaddleX = c.paddleX;
        state.Ball = Ball{};
        // A held ball sits at the bar's centre. In the other modes it starts at 320, so being
        // dragged along by mistake would show.
        state.Ball.x = c.mode == BallHeld ? c.paddleX : 320;
        state.ButtonsDown = ButtonFlags{};
        state.ButtonsDown.Left = c.left;
        state.ButtonsDown.Right = c.right;
        state.ButtonsDown.A = c.a;
        state.HeldLast.A = c.aHeldLast;
        MoveBar(state);
        EXPECT_EQ(state.PaddleX, c.paddleAfterMove);
        EXPECT_EQ(state.Ball.x, c.ballAfterMove);
        // The launch must come between the move and the clamp. A ball still held is pulled back
        // with the bar from 24 to 32, but one launched here stays at 24.
        LaunchBall(state);
        ClampBar(state);
        EXPECT_EQ(state.PaddleX, c.paddleAfterClamp);
        EXPECT_EQ(state.Ball.x, c.ballAfterClamp);
        EXPECT_EQ(state.Ball.y, 438);
        EXPECT_EQ(state.BallMode, c.modeAfter);
    }
}

TEST_F(RulesPaddle, LaunchSendsAHeldBallUpAndRightOnlyOnANewPress) {
    state.BallMode = BallHeld;
    state.ButtonsDown.A = 1;
    state.HeldLast.A = 1;
    LaunchBall(state);
    EXPECT_EQ(state.BallMode, BallHeld);
    EXPECT_TRUE(TakeCues().empty());

    state.HeldLast.A = 0;
    LaunchBall(state);
    EXPECT_EQ(state.BallMode, BallFlying);
    // This is half of 1.570796325, with a minus sign because y grows downwards and negative angles
    // lead up.
    EXPECT_EQ(state.Ball.angle, -0.7853981625);
    EXPECT_EQ(state.Ball.speed, 5);
    EXPECT_EQ(TakeCues(), Cues{"SndLaunch"});

    // A flying ball is not launched again.
    state.Ball.angle = 1;
    // HeldLast.A is still 0, so the press counts as new; only the ball's mode prevents a second
    // launch.
    LaunchBall(state);
    EXPECT_EQ(state.Ball.angle, 1);
    EXPECT_TRUE(TakeCues().empty());
}

// The band reaches 32 to either side, edges included, and runs from just below 442 down to 450
// inclusive. A caught ball is put at exactly 442, which lies outside the band, so it is not caught
// again from there.
TEST_F(RulesPaddle, CatchBandEdges) {
    const struct {
        double dx, y;
        bool caught;
    } table[] = {
        {-32, 446, true}, {32, 446, true},      {-32.0001, 446, false}, {32.0001, 446, false},
        {0, 450, true},   {0, 450.0001, false}, {0, 442, false},        {0, 442.0001, true},
    };
    for (const auto& c : table) {
        Ball ball;
        ball.x = 200 + c.dx;
        ball.y = c.y;
        ball.angle = PiOver2;
        ball.speed = 5;
        BounceOffBar(ball, 200, 0, 0, state.SndHit);
        EXPECT_EQ(ball.y, c.caught ? 442 : c.y) << c.dx << ", " << c.y;
        EXPECT_EQ(ball.angle, c.caught ? -PiOver2 : PiOver2) << c.dx << ", " << c.y;
        EXPECT_EQ(ball.speed, 5);
        EXPECT_EQ(TakeCues(), c.caught ? Cues{"SndHit"} : Cues{}) << c.dx << ", " << c.y;
    }
}

TEST_F(RulesPaddle, SteeringAndClampsOfTheRebound) {
    const double piOver17 = 0.18479956764705885;
    const struct {
        double angle;
        int left, right;
        double expected;
    } table[] = {
        {1.570796325, 0, 0, -1.570796325},
        {1.570796325, 0, 1, piOver17 - 1.570796325},
        {1.570796325, 1, 1, piOver17 - 1.570796325},
        {1.570796325, 1, 0, -1.570796325 - piOver17},
        {0.1, 0, 0, -0.3695991352941177},
        {3.0, 0, 0, -2.7719935147058825},
        {0.0, 1, 0, -0.3695991352941177},
        {-2.0, 0, 0, -0.3695991352941177}, // moving up is not tested: caught and flattened
        {3.1, 0, 1, piOver17 - 3.1},
        {2.9, 1, 0, -2.7719935147058825},
    };
    for (const auto& c : table) {
        Ball ball;
        ball.x = 320;
        // 445 lies within the catch band, so every row is a catch.
        ball.y = 445;
        ball.angle = c.angle;
        BounceOffBar(ball, 320, c.left, c.right, state.SndHit);
        EXPECT_EQ(ball.angle, c.expected) << c.angle << " L" << c.left << " R" << c.right;
        EXPECT_EQ(ball.x, 320);
    }
}
