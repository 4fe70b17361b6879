// The layer's presses that take the real game to Stage1 and back to the title from every screen: the
// editor's way to play its stage and to come back, through the game's own buttons alone.
#include "app/overlay/MenuPresses.h"
#include "game/support/Scenario.h"

namespace {

struct PressCase {
    const char* from;
    void (*leadIn)(GameDriver&); // from the title to where the presses start
    MenuGoal goal;
    int screen;      // where the presses must leave the game
    int stagePlayed; // with Stage1 started, for FirstStage
};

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
    {"the title", [](GameDriver&) {}, MenuGoal::FirstStage, ScreenPlay, 0},
    {"the stage select on Stage6", [](GameDriver& g) { OnStageSelect(g, 5); }, MenuGoal::FirstStage,
     ScreenPlay, 0},
    {"the stage select on Stage3", [](GameDriver& g) { OnStageSelect(g, 2); }, MenuGoal::FirstStage,
     ScreenPlay, 0},
    {"Stage3 in play", [](GameDriver& g) { g.EnterStage(3); }, MenuGoal::FirstStage, ScreenPlay, 0},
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
    {"a game over",
     [](GameDriver& g) {
         g.EnterStage(1);
         // The overlay is set directly, which brings up the screen without playing the stage to
         // its end.
         g.State().Overlay = OverlayGameOver;
     },
     MenuGoal::Title, ScreenTitle, -1},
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

TEST_F(MenuPressesScenario, EveryScreenLeadsToStageOneOrTheTitleByNewPressesAlone) {
    for (const PressCase& c : Cases) {
        SCOPED_TRACE(std::string(c.from) + (c.goal == MenuGoal::Title ? " to the title" : " to Stage1"));
        // The lead-ins enter stages other than the first, so those need files as well.
        for (int stage = 2; stage <= 8; ++stage) {
            root.WriteStage(stage, QuietStage());
        }
        Launch();
        game->Step(); // the title's first frame
        c.leadIn(*game);
        // A frame without buttons lets go of whatever the lead-in pressed last, so the first press
        // that follows is a new one.
        game->Step();
        MenuPresses presses;
        presses.Go(c.goal);
        unsigned int last = 0;
        int frames = 0;
        // The limit of 200 frames turns presses that lead nowhere into a failed check instead of
        // an endless loop.
        for (; presses.Goal() != MenuGoal::None && frames < 200; ++frames) {
            const GameState& s = game->State();
            // MenuPresses sees only the screen, the overlay and the cursor that the last frame
            // left, and picks its next button from them. It drops its goal inside this call, once
            // the view shows that it is reached.
            const unsigned int bits = presses.Next(MenuView{s.Screen, s.Overlay, s.MenuCursor});
            // A button held over two frames acts once only, so every press must be followed by an
            // empty frame.
            EXPECT_TRUE(bits == 0 || last == 0) << "a button held two frames in a row at frame " << frames;
            ASSERT_EQ(game->Step(bits), FrameGoesOn);
            last = bits;
        }
        EXPECT_EQ(presses.Goal(), MenuGoal::None) << "still pressing after " << frames << " frames";
        EXPECT_EQ(game->State().Screen, c.screen);
        // StagePlayed counts from zero, so 0 is Stage1. The cases that end on the title hold -1
        // and skip these checks.
        if (c.stagePlayed >= 0) {
            EXPECT_EQ(game->State().StagePlayed, c.stagePlayed);
            EXPECT_EQ(game->State().Overlay, OverlayNone);
        }
        EXPECT_EQ(presses.Next(MenuView{}), 0u) << "the player's own buttons once the goal is reached";
        // The game of this case is gone before the next one writes its stages and launches.
        game.reset();
    }
}

} // namespace
