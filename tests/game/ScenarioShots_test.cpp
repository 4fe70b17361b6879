// Scenarios of the firing blocks and the shot pool: full pools, the draws they still make, the bounds.
#include <ostream>
#include <string>
#include <vector>

#include "game/support/Scenario.h"
#include "platform/Random.h"

namespace {

constexpr double Pi = 3.14159265;

// Every shot slot but those listed made busy with a shot that stands still in the middle of the field.
void FillShotsExcept(GameState& s, const std::vector<int>& freeSlots) {
    for (int i = 0; i < PoolSize; ++i) {
        s.Shots[i] = Shot{320, 100, 0, 0, 1};
    }
    for (int i : freeSlots) {
        s.Shots[i] = Shot{};
    }
}

int ActiveShots(const GameState& s) {
    int n = 0;
    for (const Shot& shot : s.Shots) {
        n += shot.active;
    }
    return n;
}

// How many numbers the game has drawn since seeding with `seed`: the generator's next output is
// compared with fresh generators advanced by 0 to 3 draws. Reseeds the generator.
int DrawsSinceSeeding(std::uint32_t seed) {
    constexpr int Probe = 1 << 30;
    const int next = RandomUpTo(Probe);
    for (int draws = 0; draws <= 3; ++draws) {
        SeedRandom(seed);
        for (int i = 0; i < draws; ++i) {
            RandomUpTo(9);
        }
        if (RandomUpTo(Probe) == next) {
            return draws;
        }
    }
    return -1;
}

using ShotScenario = ScenarioTest;

TEST_F(ShotScenario, SpiralVolleyWithThreeFreeSlotsFiresThreeAndStillStepsAndSounds) {
    PlayStage(StageWith({{10, 5, 9}}));
    FillShotsExcept(game->State(), {5, 60, 119});

    ASSERT_TRUE(game->StepUntil([](const GameState& s) { return s.SpiralStep == 1; }));

    const GameState& s = game->State();
    EXPECT_EQ(game->Sounds(), std::vector<std::string>{"SndShot"});
    EXPECT_EQ(ActiveShots(s), PoolSize);
    const double theta = 1 * Pi * 3 * 0.015625;
    const double angles[] = {theta, theta + Pi / 2, theta + Pi};
    const int slots[] = {5, 60, 119};
    for (int i = 0; i < 3; ++i) {
        const Shot& shot = s.Shots[slots[i]];
        EXPECT_EQ(shot.x, 272) << "slot " << slots[i];
        EXPECT_EQ(shot.y, 132) << "slot " << slots[i];
        EXPECT_DOUBLE_EQ(shot.angle, angles[i]) << "slot " << slots[i];
        EXPECT_EQ(shot.speed, 3) << "slot " << slots[i];
    }
}

struct ShooterCase {
    const char* name;
    bool poolFull;
    int draws;
    std::vector<std::string> cues;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ShooterCase& c, std::ostream* out) {
    *out << c.name;
}

class ShooterTest : public ScenarioTest, public ::testing::WithParamInterface<ShooterCase> {};

// With seed 7 the first number drawn is below 3, so a shooter with a free slot fires at its first chance.
constexpr std::uint32_t FiringSeed = 7;

TEST_P(ShooterTest, FirstChanceDrawsOnceMoreOnlyWhenASlotIsFree) {
    const ShooterCase& c = GetParam();
    PlayStage(StageWith({{10, 5, 7}}), FiringSeed);
    if (c.poolFull) {
        FillShotsExcept(game->State(), {});
    }
    const int shotsBefore = ActiveShots(game->State());

    ASSERT_TRUE(game->StepUntil([](const GameState& s) { return s.FrameCount == 60; }));

    EXPECT_EQ(game->Sounds(), c.cues);
    EXPECT_EQ(ActiveShots(game->State()), shotsBefore + (c.poolFull ? 0 : 1));
    const Shot fired = game->State().Shots[0];
    EXPECT_EQ(DrawsSinceSeeding(FiringSeed), c.draws);
    if (!c.poolFull) {
        SeedRandom(FiringSeed);
        ASSERT_LT(RandomUpTo(9), 3);
        const int k = RandomUpTo(10) - 5;
        EXPECT_DOUBLE_EQ(fired.angle, k * Pi / 120 + Pi / 2);
        EXPECT_EQ(fired.speed, 6);
        EXPECT_EQ(fired.x, 272);
        EXPECT_EQ(fired.y, 132);
    }
}

INSTANTIATE_TEST_SUITE_P(Kind7, ShooterTest,
                         ::testing::Values(ShooterCase{"FreeSlot", false, 2, {"SndShot"}},
                                           ShooterCase{"FullPool", true, 1, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShotScenario, ShotsStayOnTheBoundsAndAreFreedJustBeyond) {
    const struct {
        double x, y;
        int activeAfter;
    } shots[] = {{-32, 100, 1}, {-32.0001, 100, 0}, {672, 100, 1}, {672.0001, 100, 0},
                 {100, -32, 1}, {100, -32.0001, 0}, {100, 512, 1}, {100, 512.0001, 0}};
    PlayStage();
    for (int i = 0; i < 8; ++i) {
        game->State().Shots[i] = Shot{shots[i].x, shots[i].y, 0, 0, 1};
    }
    game->Step();
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(game->State().Shots[i].active, shots[i].activeAfter)
            << "shot at " << shots[i].x << "," << shots[i].y;
    }
}

} // namespace
