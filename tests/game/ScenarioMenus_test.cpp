// Scenarios of the title, the stage-select menu and the pause menu, played through the frame loop.
#include <ostream>
#include <string>
#include <vector>

#include "game/support/Scenario.h"
#include "replay/PngFile.h"

namespace {

constexpr std::uint32_t White = Rgb(255, 255, 255);
constexpr std::uint32_t LightRed = Rgb(255, 128, 128);

// How many pixels of `colour` the 16-pixel text line at `y` holds.
int CountInLine(const GameDriver& game, int y, std::uint32_t colour) {
    // Only pixels of exactly this colour count. Lines are 16 pixels apart: y 0 holds Stage1 and y
    // 16 holds Stage2.
    int count = 0;
    for (int row = y; row < y + 16; ++row) {
        for (int x = 0; x < 640; ++x) {
            count += game.PixelAt(x, row) == colour ? 1 : 0;
        }
    }
    return count;
}

std::vector<std::uint32_t> TitlePicture() {
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
    std::string error;
    // The ASSERT macros work only in functions that return void, so a failed read is recorded here
    // and the test goes on.
    EXPECT_TRUE(ReadPng(GameFixtureDir() + "/root/data/title.png", pixels, width, height, error)) << error;
    return pixels;
}

// One frame of a scripted walk through both menus, with what it must leave behind.
struct MenuStep {
    const char* what;
    unsigned int buttons;
    int cursor;
    // The sounds of this one frame, in order. An empty list means that the frame must be silent.
    std::vector<std::string> cues;
};

using MenuScenario = ScenarioTest;

// A button counts as pressed when it is down now and was up in the frame before. With both new, up
// wins and wraps from 0 to 7. With up still held and down new, only down counts and wraps from 7
// to 0. The same MenuCursor then serves the pause menu, where two entries make up wrap from 0 to
// 1.
TEST_F(MenuScenario, CursorMovesOncePerPressWrapsAndUpWinsOverDown) {
    const std::vector<std::string> Cursor = {"SndCursor"};
    const MenuStep script[] = {
        {"title to stage select", PadA, 0, {"SndDecide"}},
        {"release", NoButtons, 0, {}},
        {"up and down together: up wraps to Stage8", PadUp | PadDown, 7, Cursor},
        {"both still held", PadUp | PadDown, 7, {}},
        {"up held alone", PadUp, 7, {}},
        {"up held, down new: down wraps to Stage1", PadUp | PadDown, 0, Cursor},
        {"release", NoButtons, 0, {}},
        {"down", PadDown, 1, Cursor},
        {"release", NoButtons, 1, {}},
        {"up", PadUp, 0, Cursor},
        {"A starts Stage1", PadA, 0, {"SndDecide"}},
        {"release", NoButtons, 0, {}},
        {"B opens the pause menu on entry 0", PadB, 0, {"SndPause"}},
        {"release", NoButtons, 0, {}},
        {"up and down together: up wraps to entry 1", PadUp | PadDown, 1, Cursor},
        {"release", NoButtons, 1, {}},
        {"down wraps to entry 0", PadDown, 0, Cursor},
        {"down still held", PadDown, 0, {}},
        {"B does nothing in the menu", PadDown | PadB, 0, {}},
    };
    Launch();
    for (const MenuStep& step : script) {
        SCOPED_TRACE(step.what);
        game->Step(step.buttons);
        EXPECT_EQ(game->State().MenuCursor, step.cursor)
            << "screen " << game->State().Screen << " overlay " << game->State().Overlay;
        EXPECT_EQ(game->Sounds(), step.cues);
    }
    // The last step pressed B, and the pause menu must still be open after it.
    EXPECT_EQ(game->State().Overlay, OverlayPause);
}

using StageSelectScenario = ScenarioTest;

TEST_F(StageSelectScenario, ChosenLineTurnsLightRedOneFrameAfterTheMove) {
    Launch();
    game->Step(PadA);
    game->Step();
    // Shows that the highlighted text is really drawn. Without this, the later counts of 0 could
    // hold on an empty screen.
    ASSERT_GT(CountInLine(*game, 0, LightRed), 0);

    game->Step(PadDown); // the text is drawn before the cursor moves
    EXPECT_EQ(game->State().MenuCursor, 1);
    EXPECT_GT(CountInLine(*game, 0, LightRed), 0);
    EXPECT_EQ(CountInLine(*game, 0, White), 0);
    EXPECT_EQ(CountInLine(*game, 16, LightRed), 0);
    EXPECT_GT(CountInLine(*game, 16, White), 0);

    // Nothing is pressed here. The frame only draws the text again, now with the cursor at 1.
    game->Step();
    EXPECT_EQ(CountInLine(*game, 0, LightRed), 0);
    EXPECT_GT(CountInLine(*game, 0, White), 0);
    EXPECT_GT(CountInLine(*game, 16, LightRed), 0);
}

TEST_F(StageSelectScenario, MoveAndChooseInOneFrameStartsTheMovedStageUnderTheOldHighlight) {
    // Stage2 gets a single block at column 20, row 14, which shows below that the moved choice was
    // loaded and not Stage1.
    root.WriteStage(2, StageWith({{20, 14, 1}}));
    Launch();
    game->Step(PadA);
    game->Step();

    // Within one frame the text is drawn first, then the cursor moves, then A is handled. So
    // Stage1 is still highlighted, the cursor goes to 1, and A starts Stage2.
    game->Step(PadDown | PadA);

    EXPECT_EQ(game->State().Screen, ScreenPlay);
    EXPECT_EQ(game->State().MenuCursor, 1);
    // The order of the two sounds shows that the move came before the choice.
    EXPECT_EQ(game->Sounds(), (std::vector<std::string>{"SndCursor", "SndDecide"}));
    EXPECT_EQ(game->Music(), std::vector<std::string>{"start ./data/sol_forest006.mid 3"});
    EXPECT_EQ(game->State().BlockGrid[20][14], 1);
    // The menu text stays under the new stage's first frame, highlighted as the frame began.
    EXPECT_GT(CountInLine(*game, 0, LightRed), 0);
    EXPECT_EQ(CountInLine(*game, 16, LightRed), 0);
}

// A press that changes the screen is seen as held by the screen that follows.
struct HeldPressCase {
    const char* name;
    void (*leadIn)(GameDriver&); // brings the game to the frame before the press
    Screen screenAfterPress;
    BallMode ballAfterPress;
    BallMode ballAfterFreshPress;
    Screen screenAfterFreshPress;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const HeldPressCase& c, std::ostream* out) {
    *out << c.name;
}

class HeldPressTest : public ScenarioTest, public ::testing::WithParamInterface<HeldPressCase> {};

// One press must do one thing, even when it brings up a screen that also answers to A. The button
// is held for 20 more frames with nothing changing, and acts again only after a frame without it.
TEST_P(HeldPressTest, ActsOnlyOnceUntilReleased) {
    const HeldPressCase& c = GetParam();
    Launch();
    c.leadIn(*game);

    game->Step(PadA);
    // Kept from the game itself, so the table needs no column for the overlay.
    const Overlay overlayAfterPress = game->State().Overlay;
    for (int i = 0; i < 20; ++i) {
        game->Step(PadA);
        EXPECT_EQ(game->State().Screen, c.screenAfterPress) << "frame " << i;
        EXPECT_EQ(game->State().Overlay, overlayAfterPress) << "frame " << i;
        EXPECT_EQ(game->State().BallMode, c.ballAfterPress) << "frame " << i;
    }
    game->Step();
    game->Step(PadA);
    EXPECT_EQ(game->State().Screen, c.screenAfterFreshPress);
    EXPECT_EQ(game->State().BallMode, c.ballAfterFreshPress);
}

// From the title, A leads to the stage select, and a held A must not choose a stage there. From
// the stage select or the pause menu's entry 0, A leads into play with the ball held, and a held A
// must not launch it. The fresh press then does the next thing: it starts the stage, or sends the
// ball flying.
INSTANTIATE_TEST_SUITE_P(OnePressOneAction, HeldPressTest,
                         ::testing::Values(HeldPressCase{"FromTitle", [](GameDriver&) {}, ScreenStageSelect,
                                                         BallLost, BallHeld, ScreenPlay},
                                           HeldPressCase{"FromStageSelect",
                                                         [](GameDriver& g) {
                                                             g.Step(PadA);
                                                             // Lets go of A, so that the press under test is a
                                                             // new one.
                                                             g.Step();
                                                         },
                                                         ScreenPlay, BallHeld, BallFlying, ScreenPlay},
                                           HeldPressCase{"FromPauseEntryZero",
                                                         [](GameDriver& g) {
                                                             // Pauses with B and lets go, which leaves the cursor
                                                             // on entry 0. A there returns to play.
                                                             g.EnterStage(1);
                                                             g.Step();
                                                             g.Step(PadB);
                                                             g.Step();
                                                         },
                                                         ScreenPlay, BallHeld, BallFlying, ScreenPlay}),
                         [](const auto& info) { return std::string(info.param.name); });

using TitleScenario = ScenarioTest;

TEST_F(TitleScenario, FirstFrameIsTheTitleAloneAndThePressFrameIsBlack) {
    Launch();
    game->Step();
    EXPECT_TRUE(game->Pixels() == TitlePicture());

    game->Step(PadA);
    EXPECT_EQ(game->State().Screen, ScreenStageSelect);
    EXPECT_EQ(game->Sounds(), std::vector<std::string>{"SndDecide"});
    // The press is handled before the title would be drawn, and the stage select draws nothing
    // until the next frame, so all 640 x 480 pixels are 0.
    EXPECT_TRUE(game->Pixels() == std::vector<std::uint32_t>(640 * 480, 0));
}

TEST_F(TitleScenario, EscapeAtStartEndsBeforeAnythingIsDrawn) {
    Launch();
    // The second argument is Escape. The loop ends inside this first step, so no frame is
    // presented.
    EXPECT_EQ(game->Step(NoButtons, true), FrameLoopEnds);
    EXPECT_EQ(game->FramesPresented(), 0);
}

using GameOverScenario = ScenarioTest;

TEST_F(GameOverScenario, PressInTheFirstFrameStartsAndHaltsTheJingleAndShowsTheTitle) {
    PlayStage();
    GameState& s = game->State();
    // No lives, a lost ball and one frame left on the timer: the next step brings the game over.
    s.Lives = 0;
    s.BallMode = BallLost;
    s.RecoveryTimer = 1;
    game->Step();
    ASSERT_EQ(s.Overlay, OverlayGameOver);
    // The overlay appears one frame before its jingle starts, so the press below falls in the very
    // frame that starts it.
    ASSERT_EQ(s.JingleStarted, 0);

    game->Step(PadA);

    // The jingle is started before the press is looked at, so it is halted again in the same
    // frame. The return to the title also clears JingleStarted, and a later game over can play it
    // again.
    EXPECT_EQ(game->Music(), (std::vector<std::string>{"halt", "start ./data/sol_piano001.mid 1", "halt"}));
    EXPECT_EQ(game->Sounds(), std::vector<std::string>{"SndDecide"});
    EXPECT_EQ(s.Screen, ScreenTitle);
    EXPECT_EQ(s.Overlay, OverlayClear); // the clear rule sees BlocksLeft 0 after the return
    EXPECT_EQ(s.JingleStarted, 0);
    EXPECT_TRUE(game->Pixels() == TitlePicture());
}

// The pause panel's entries: the chosen one stretched into its 240 x 90 box, the other at its size.
// pause1 has 10-pixel columns of green and yellow, pause2 10-pixel rows of navy and magenta, so
// stretched by 1.5 their bands become 15 pixels wide.
constexpr std::uint32_t Green = Rgb(0, 128, 0), Yellow = Rgb(255, 255, 0);
constexpr std::uint32_t Navy = Rgb(0, 0, 128), Magenta = Rgb(255, 0, 255);

struct PausePixel {
    int x, y;
    std::uint32_t colour;
};

using PauseScenario = ScenarioTest;

// The chosen entry 0 fills x 200 to 439 and y 280 to 369. Its first band is 15 pixels wide, so 214
// is still green and 215 is yellow. The other entry keeps its 160 x 60 pixels, centred in its own
// box: it starts at (240, 385), and its second band begins ten rows down, at 395.
TEST_F(PauseScenario, ChosenEntryFillsItsBoxAndTheOtherKeepsItsSize) {
    const struct {
        const char* what;
        unsigned int buttons;
        std::vector<PausePixel> pixels;
    } frames[] = {
        {"entry 0 chosen",
         PadB,
         {{200, 280, Green},
          {214, 300, Green},
          {215, 300, Yellow},
          {439, 369, Yellow},
          {240, 385, Navy},
          {240, 395, Magenta},
          {399, 444, Magenta}}},
        {"entry 1 chosen",
         PadDown,
         {{200, 370, Navy},
          {300, 384, Navy},
          {300, 385, Magenta},
          {439, 459, Magenta},
          {249, 295, Green},
          {250, 295, Yellow},
          {399, 354, Yellow}}},
    };
    PlayStage();
    // A frame without buttons first, so that B counts as a new press.
    game->Step();
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame.what);
        // The frames follow each other in one game, so their order matters: B opens the menu, then
        // down moves to entry 1. No release is needed between two different buttons. The picture
        // already shows the new choice in the frame of the press, unlike the stage select, whose
        // highlight comes a frame late.
        game->Step(frame.buttons);
        for (const PausePixel& p : frame.pixels) {
            EXPECT_EQ(game->PixelAt(p.x, p.y), p.colour) << "at " << p.x << "," << p.y;
        }
    }
}

} // namespace
