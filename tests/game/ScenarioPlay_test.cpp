// Scenarios of a stage in play: clearing, losing balls, the pause's hold on effects and the play drawing.
#include <ostream>
#include <string>
#include <vector>

#include "game/support/Scenario.h"

namespace {

constexpr std::uint32_t Black = Rgb(0, 0, 0);
constexpr std::uint32_t Yellow = Rgb(255, 255, 0);
constexpr std::uint32_t BarBlue = Rgb(40, 60, 160); // the fixture bar's outer colour
constexpr std::uint32_t BallWhite = Rgb(255, 255, 255);

// A kind 1 block in column 10, row 5: the box from (248, 120) to (296, 144), centre (272, 132).
StageRows OneBlockStage() {
    return StageWith({{10, 5, 1}});
}
// A ball just below that block heading straight up: its next step puts its box into the block.
constexpr double BelowBlockX = 272, BelowBlockY = 150, Up = -1.570796325;

using PlayScenario = ScenarioTest;

TEST_F(PlayScenario, PauseInTheFrameThatBreaksTheLastBlockStillClears) {
    PlayStage(OneBlockStage());
    game->Step();
    FlyBall(BelowBlockX, BelowBlockY, Up, 5);

    game->Step(PadB);

    EXPECT_EQ(game->State().BlocksLeft, 0);
    EXPECT_EQ(game->State().Overlay, OverlayClear);
    EXPECT_EQ(game->Sounds(), (std::vector<std::string>{"SndPause", "SndHit"}));
}

TEST_F(PlayScenario, EachLostBallReturnsAfter120FramesAndTheThirdEndsTheGame) {
    PlayStage();
    game->Step();
    const int livesAfterWait[] = {1, 0, -1};
    for (int loss = 0; loss < 3; ++loss) {
        SCOPED_TRACE("loss " + std::to_string(loss + 1));
        ASSERT_EQ(game->State().BallMode, BallHeld);
        game->Step(PadL); // self-destruct: the held ball drops below the loss line
        EXPECT_EQ(game->Sounds(), std::vector<std::string>{"SndCrash"});
        EXPECT_EQ(game->State().BallMode, BallLost);
        EXPECT_EQ(game->State().RecoveryTimer, 119); // set to 120, and this frame already counted
        for (int frame = 1; frame < 120; ++frame) {
            ASSERT_EQ(game->State().BallMode, BallLost) << "frame " << frame;
            game->Step();
        }
        EXPECT_EQ(game->State().Lives, livesAfterWait[loss]);
    }
    EXPECT_EQ(game->State().Overlay, OverlayGameOver);
    EXPECT_EQ(game->State().BallMode, BallLost);

    game->Step();
    EXPECT_EQ(game->Music(), (std::vector<std::string>{"halt", "start ./data/sol_piano001.mid 1"}));
}

struct NothingToBreakCase {
    const char* name;
    StageRows stage;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const NothingToBreakCase& c, std::ostream* out) {
    *out << c.name;
}

class NothingToBreakTest : public ScenarioTest, public ::testing::WithParamInterface<NothingToBreakCase> {};

TEST_P(NothingToBreakTest, ClearsInTheFirstPlayFrame) {
    PlayStage(GetParam().stage);
    EXPECT_EQ(game->State().BlocksLeft, 0);
    EXPECT_EQ(game->State().Overlay, OverlayNone); // the stage-select frame applies no clear rule

    game->Step();
    EXPECT_EQ(game->State().Overlay, OverlayClear);

    game->Step();
    EXPECT_EQ(game->Music(), (std::vector<std::string>{"halt", "start ./data/sol_fanfare001.mid 1"}));
    EXPECT_EQ(game->State().JingleStarted, 1);
    game->Step();
    EXPECT_TRUE(game->Music().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Stages, NothingToBreakTest,
    ::testing::Values(NothingToBreakCase{"Empty", StageWith({})},
                      NothingToBreakCase{"OnlyUnbreakable", StageWith({{0, 0, 6}, {12, 7, 6}, {25, 14, 6}})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayScenario, PauseHoldsARingSpawnedAsItOpensUntilTheFrameThatResumes) {
    PlayStage(StageWith({{10, 5, 1}, {0, 14, 1}}));
    game->Step();
    FlyBall(BelowBlockX, BelowBlockY, Up, 5);
    const int ringX = 273, ringY = 132; // a pixel of the age-1 ring around the block's centre

    game->Step(PadB);
    ASSERT_EQ(game->State().Overlay, OverlayPause);
    ASSERT_EQ(game->State().Effects[0].style, EffectRing);
    for (int i = 0; i < 5; ++i) {
        game->Step();
        EXPECT_EQ(game->State().Effects[0].age, 1);
        EXPECT_EQ(game->PixelAt(ringX, ringY), Black);
    }

    game->Step(PadA); // resume: this frame draws the ring at age 1 and ages it
    EXPECT_EQ(game->PixelAt(ringX, ringY), Yellow);
    EXPECT_EQ(game->State().Effects[0].age, 2);
    for (int age = 3; age <= 6; ++age) {
        game->Step();
        EXPECT_EQ(game->State().Effects[0].age, age);
    }
    game->Step();
    EXPECT_EQ(game->State().Effects[0].style, EffectFree);
}

TEST_F(PlayScenario, RingsAreOutlinesAtTheRadiusOfTheirAge) {
    const struct { int age, radius; } rings[] = {{1, 1}, {2, 10}, {3, 17}, {4, 23}, {5, 26}, {6, 28}};
    PlayStage();
    for (int i = 0; i < 6; ++i) {
        // Centres 100 pixels apart; the fractions are dropped on the way to pixels.
        game->State().Effects[i] = Effect{50.7 + 100 * i, 200.2, EffectRing, rings[i].age};
    }
    game->Step();
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("age " + std::to_string(rings[i].age));
        const int x = 50 + 100 * i, y = 200, r = rings[i].radius;
        for (auto [px, py] : {std::pair{x + r, y}, {x - r, y}, {x, y + r}, {x, y - r}}) {
            EXPECT_EQ(game->PixelAt(px, py), Yellow) << "at " << px << "," << py;
        }
        EXPECT_EQ(game->PixelAt(x, y), Black);
        EXPECT_EQ(game->PixelAt(x + r + 1, y), Black);
        EXPECT_EQ(game->PixelAt(x, y - r - 1), Black);
    }
}

TEST_F(PlayScenario, HeldBallAndBarHideWhenTheFrameCountIsAMultipleOfThreeAcrossTheWrap) {
    PlayStage();
    game->State().FrameCount = 997;
    const struct {
        int frameCount;
        bool shown;
    } frames[] = {{998, true}, {999, false}, {0, false}, {1, true}, {2, true}, {3, false}};
    for (const auto& f : frames) {
        game->Step();
        ASSERT_EQ(game->State().FrameCount, f.frameCount);
        EXPECT_EQ(game->PixelAt(290, 447), f.shown ? BarBlue : Black) << "FrameCount " << f.frameCount;
        EXPECT_EQ(game->PixelAt(320, 438), f.shown ? BallWhite : Black) << "FrameCount " << f.frameCount;
    }
}

} // namespace
