// The layer's presses that take the real game to a stage and back to the title from every screen: the
// editor's way to play its stage and to come back, and a player's to try a stage again or to leave it for
// the title, through the game's own buttons alone.
#include "app/overlay/MenuPresses.h"
#include "game/support/Scenario.h"

namespace {

struct PressCase {
    const char* from;
    void (*leadIn)(GameDriver&); // from the title to where the presses start
    MenuGoal goal;
    int screen;      // where the presses must leave the game
    int stagePlayed; // the stage started, for MenuGoal::Stage
};

void GameOverOn(GameDriver& g, int stage) {
    g.EnterStage(stage);
    g.State().Overlay = OverlayGameOver;
}

// Each press is followed by a frame with no buttons, since the menu acts only on new presses. The
// cursor starts at 0, so a cursor of 5 means Stage6.
void OnStageSelect(GameDriver& g, int cursor) {
    g.Step(PadA);
    g.Step();
    for (int i = 0; i < cursor; ++i) {
        g.Step(PadDown);
        g.Step();
    }
}

const PressCase Cases[] = {
    {"the title", [](GameDriver&) {}, MenuGoal::Stage, ScreenPlay, 0},
    {"the stage select on Stage6", [](GameDriver& g) { OnStageSelect(g, 5); }, MenuGoal::Stage, ScreenPlay,
     0},
    {"the stage select on Stage3", [](GameDriver& g) { OnStageSelect(g, 2); }, MenuGoal::Stage, ScreenPlay,
     0},
    {"Stage3 in play", [](GameDriver& g) { g.EnterStage(3); }, MenuGoal::Stage, ScreenPlay, 0},
    // Trying again: the stage lost or cleared, started afresh, whichever way round is shorter.
    {"a game over on Stage7", [](GameDriver& g) { GameOverOn(g, 7); }, MenuGoal::Stage, ScreenPlay, 6},
    {"a game over on Stage3", [](GameDriver& g) { GameOverOn(g, 3); }, MenuGoal::Stage, ScreenPlay, 2},
    {"a clear of Stage5",
     [](GameDriver& g) {
         g.EnterStage(5);
         g.State().Overlay = OverlayClear;
     },
     MenuGoal::Stage, ScreenPlay, 4},
    {"Stage3 in play", [](GameDriver& g) { g.EnterStage(3); }, MenuGoal::Title, ScreenTitle, -1},
    {"Stage2 paused on its second entry",
     [](GameDriver& g) {
         g.EnterStage(2);
         g.Step(PadB);
         g.Step();
         g.Step(PadDown);
         g.Step();
     },
     MenuGoal::Title, ScreenTitle, -1},
    {"a game over", [](GameDriver& g) { GameOverOn(g, 1); }, MenuGoal::Title, ScreenTitle, -1},
    {"a clear",
     [](GameDriver& g) {
         g.EnterStage(1);
         g.State().Overlay = OverlayClear;
     },
     MenuGoal::Title, ScreenTitle, -1},
    {"the stage select on Stage7", [](GameDriver& g) { OnStageSelect(g, 6); }, MenuGoal::Title, ScreenTitle,
     -1},
    {"the title", [](GameDriver&) {}, MenuGoal::Title, ScreenTitle, -1},
};

class MenuPressesScenario : public ScenarioTest {};

TEST_F(MenuPressesScenario, EveryScreenLeadsToAStageOrTheTitleByNewPressesAlone) {
    for (const PressCase& c : Cases) {
        SCOPED_TRACE(std::string(c.from) + (c.goal == MenuGoal::Title ? " to the title" : " to a stage"));
        for (int stage = 2; stage <= 8; ++stage) {
            root.WriteStage(stage, QuietStage());
        }
        Launch();
        game->Step(); // the title's first frame
        c.leadIn(*game);
        game->Step();
        MenuPresses presses;
        presses.Go(c.goal, c.stagePlayed);
        unsigned int last = 0;
        int frames = 0;
        for (; presses.Goal() != MenuGoal::None && frames < 200; ++frames) {
            const GameState& s = game->State();
            const unsigned int bits = presses.Next(MenuView{s.Screen, s.Overlay, s.MenuCursor});
            EXPECT_TRUE(bits == 0 || last == 0) << "a button held two frames in a row at frame " << frames;
            ASSERT_EQ(game->Step(bits), FrameGoesOn);
            last = bits;
        }
        EXPECT_EQ(presses.Goal(), MenuGoal::None) << "still pressing after " << frames << " frames";
        EXPECT_EQ(game->State().Screen, c.screen);
        if (c.stagePlayed >= 0) {
            EXPECT_EQ(game->State().StagePlayed, c.stagePlayed);
            EXPECT_EQ(game->State().Overlay, OverlayNone);
        }
        EXPECT_EQ(presses.Next(MenuView{}), 0u) << "the player's own buttons once the goal is reached";
        game.reset();
    }
}

} // namespace
