// The title, the stage-select menu, starting a stage, the pause menu, the end overlays and the way back.
#include "RulesFixture.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "game/Frame.h"
#include "game/Overlays.h"
#include "game/Screens.h"
#include "game/StageSelectText.h"
#include "game/StageTable.h"

namespace {

// A working directory with ./data holding the stage files a test writes.
class StageDirectory {
  public:
    // Must be built inside a running test, since the directory name comes from
    // current_test_info(), which is null outside one. The working directory is process-wide and
    // the game opens its stages as ./data/stageN.txt, so moving into root_ is what makes it find
    // the files written here.
    StageDirectory() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::temp_directory_path() /
                (std::string("zembrak-screens-") + info->test_suite_name() + "-" + info->name());
        std::filesystem::create_directories(root_ / "data");
        // Read before the change of directory below, or the destructor would return to the very
        // directory it is about to delete.
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(root_);
    }
    // The working directory goes back first: some platforms refuse to remove a directory a process
    // is still in, and later tests would otherwise start from a path that no longer exists.
    ~StageDirectory() {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(root_);
    }
    // Fifteen rows of zeros with `blocks` cells of kind 1 at the start of the top row.
    void WriteStage(int number, int blocks) {
        // Binary mode keeps the explicit \r\n as it is; a text stream on Windows would write
        // \r\r\n. The stream closes at the end of the function, so the file is complete before a
        // test starts the stage.
        std::ofstream out(root_ / "data" / ("stage" + std::to_string(number) + ".txt"), std::ios::binary);
        for (int row = 0; row < GridRows; ++row) {
            std::string line(GridColumns, '0');
            // The row test in the condition leaves rows 1 and up all zeros. blocks must not exceed
            // GridColumns, as line[c] is not checked.
            for (int c = 0; row == 0 && c < blocks; ++c) {
                line[c] = '1';
            }
            out << line << "\r\n";
        }
    }

  private:
    std::filesystem::path root_;
    std::filesystem::path previous_;
};

} // namespace

class RulesScreens : public RulesTest {
  protected:
    // Sets up one frame's buttons with nothing held before, so each button passed as 1 counts as
    // newly pressed. A test that wants a button held sets HeldLast after this call, because the
    // call wipes it. Mind the argument order: A, Up, Down, B.
    void Press(int a, int up = 0, int down = 0, int b = 0) {
        state.HeldLast = HeldFlags{};
        state.ButtonsDown = ButtonFlags{};
        state.ButtonsDown.A = a;
        state.ButtonsDown.Up = up;
        state.ButtonsDown.Down = down;
        state.ButtonsDown.B = b;
    }
};

TEST_F(RulesScreens, TitleLeavesOnlyOnANewPress) {
    // Ball mode and cursor start at values other than those expected after the title, so the
    // checks below see them really being set.
    state.BallMode = BallHeld;
    state.MenuCursor = 5;
    Press(1);
    state.HeldLast.A = 1;
    UpdateTitle(state);
    EXPECT_EQ(state.Screen, ScreenTitle);
    EXPECT_TRUE(TakeCues().empty());

    Press(1);
    UpdateTitle(state);
    EXPECT_EQ(state.Screen, ScreenStageSelect);
    EXPECT_EQ(state.MenuCursor, 0);
    EXPECT_EQ(state.BallMode, BallLost);
    EXPECT_EQ(TakeCues(), Cues{"SndDecide"});
}

// The cursor runs from 0 to 7 and wraps at both ends. Up takes precedence only when it is newly
// pressed: with Up merely held, a new Down still moves 3 to 4. No row presses A, so no stage file
// is needed.
TEST_F(RulesScreens, StageSelectCursorWrapsAndUpWins) {
    const struct {
        const char* name;
        int cursor, up, down, upHeld;
        int expected;
    } table[] = {
        {"up at Stage1", 0, 1, 0, 0, 7},    {"down at Stage8", 7, 0, 1, 0, 0},
        {"up and down: up", 3, 1, 1, 0, 2}, {"up held, down new", 3, 1, 1, 1, 4},
        {"up held alone", 3, 1, 0, 1, 3},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        state.Screen = ScreenStageSelect;
        state.MenuCursor = c.cursor;
        Press(0, c.up, c.down);
        state.HeldLast.Up = c.upHeld;
        ASSERT_TRUE(UpdateStageSelect(state));
        EXPECT_EQ(state.MenuCursor, c.expected);
        // No row moves the cursor back to where it began, so an unchanged cursor means no move and
        // therefore no cue.
        EXPECT_EQ(TakeCues(), c.expected == c.cursor ? Cues{} : Cues{"SndCursor"});
    }
}

TEST_F(RulesScreens, StartStageResetsThePlayStateAndStartsTheTuneBeforeTheFile) {
    StageDirectory dir;
    // Stage files count from 1 and the cursor from 0: cursor 2 below loads stage3.txt.
    dir.WriteStage(3, 5);
    state.Screen = ScreenStageSelect;
    state.MenuCursor = 2;
    state.Overlay = OverlayClear;
    // The play state is filled with leftovers of an earlier game, one or more per field that the
    // start has to reset.
    state.Lives = -1;
    state.RecoveryTimer = 44;
    state.FrameCount = 500;
    state.SpiralStep = 9;
    state.Effects[3] = Effect{1, 2, EffectRing, 4};
    state.Shots[7] = Shot{1, 2, 3, 4, 1};
    ASSERT_TRUE(StartStage(state));
    EXPECT_EQ(state.Screen, ScreenPlay);
    EXPECT_EQ(state.Overlay, OverlayNone);
    EXPECT_EQ(state.BallMode, BallHeld);
    EXPECT_EQ(state.Lives, 2);
    EXPECT_EQ(state.RecoveryTimer, 0);
    EXPECT_EQ(state.FrameCount, 0);
    EXPECT_EQ(state.SpiralStep, 0);
    EXPECT_EQ(BusyEffects(), 0);
    EXPECT_EQ(ActiveShots(), 0);
    // The whole shot slot is cleared, not just its active flag.
    EXPECT_EQ(state.Shots[7].x, 0);
    // Counted from the file: the five cells of kind 1 in its top row.
    EXPECT_EQ(state.BlocksLeft, 5);
    EXPECT_EQ(state.MenuCursor, 2);
    EXPECT_EQ(TakeCues(), Cues{"SndDecide"});
    EXPECT_EQ(TakeMusic(), std::vector<std::string>{"start ./data/sol_cave018.mid 3"});

    // A missing file fails the start after the tune has begun.
    state.MenuCursor = 7;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(StartStage(state));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("./data/stage8.txt"), std::string::npos);
    EXPECT_EQ(TakeMusic(), std::vector<std::string>{"start ./data/nm119.mid 3"});
}

TEST_F(RulesScreens, TheCursorMovesBeforeAStartsTheStage) {
    StageDirectory dir;
    dir.WriteStage(2, 1);
    state.Screen = ScreenStageSelect;
    state.MenuCursor = 0;
    // A and Down arrive in the same frame. The cursor goes from 0 to 1 first, so stage2.txt is
    // loaded; with the opposite order the start would look for stage1.txt, which is not in this
    // directory, and fail.
    Press(1, 0, 1);
    ASSERT_TRUE(UpdateStageSelect(state));
    EXPECT_EQ(state.Screen, ScreenPlay);
    EXPECT_EQ(state.MenuCursor, 1);
    EXPECT_EQ(state.BlocksLeft, 1);
    EXPECT_EQ(TakeCues(), (Cues{"SndCursor", "SndDecide"}));
}

TEST_F(RulesScreens, ReturnToTitleHaltsTheMusicAndKeepsTheRest) {
    state.Screen = ScreenPlay;
    state.Overlay = OverlayPause;
    state.Ball = Ball{99, 99, 2, 8};
    state.PaddleX = 100;
    state.BlocksLeft = 4;
    state.BallMode = BallFlying;
    state.JingleStarted = 1;
    state.Lives = 1;
    state.MenuCursor = 1;
    state.BlockGrid[1][1] = 3;
    ReturnToTitle(state);
    EXPECT_EQ(state.Screen, ScreenTitle);
    EXPECT_EQ(state.Ball.x, 320);
    EXPECT_EQ(state.Ball.y, 438);
    EXPECT_EQ(state.Ball.angle, 0);
    EXPECT_EQ(state.Ball.speed, 0);
    EXPECT_EQ(state.PaddleX, 320);
    EXPECT_EQ(state.BlocksLeft, 0);
    EXPECT_EQ(state.BallMode, BallLost);
    EXPECT_EQ(state.JingleStarted, 0);
    EXPECT_EQ(state.Lives, 1);
    EXPECT_EQ(state.MenuCursor, 1);
    // The grid is left alone while BlocksLeft drops to 0, so on the title the two need not agree.
    EXPECT_EQ(state.BlockGrid[1][1], 3);
    EXPECT_EQ(TakeMusic(), std::vector<std::string>{"halt"});
    EXPECT_EQ(TakeCues(), Cues{"SndDecide"});
}

// Entry 0 resumes and entry 1 goes to the title. With two entries, Up and Down both lead to the
// other one, so the row with both pressed shows that a frame makes a single move: two would end on
// 1 again and play two cues. Choosing the title leaves Overlay at OverlayPause.
TEST_F(RulesScreens, PauseMenu) {
    const struct {
        const char* name;
        int cursor, up, down, a, b;
        int expectedCursor;
        Overlay expectedOverlay;
        Screen expectedScreen;
        Cues cues;
    } table[] = {
        {"up from resume", 0, 1, 0, 0, 0, 1, OverlayPause, ScreenPlay, {"SndCursor"}},
        {"down from title", 1, 0, 1, 0, 0, 0, OverlayPause, ScreenPlay, {"SndCursor"}},
        {"up and down: up", 1, 1, 1, 0, 0, 0, OverlayPause, ScreenPlay, {"SndCursor"}},
        {"resume", 0, 0, 0, 1, 0, 0, OverlayNone, ScreenPlay, {"SndDecide"}},
        {"back to the title", 1, 0, 0, 1, 0, 1, OverlayPause, ScreenTitle, {"SndDecide"}},
        {"move then choose", 0, 0, 1, 1, 0, 1, OverlayPause, ScreenTitle, {"SndCursor", "SndDecide"}},
        {"B does nothing", 0, 0, 0, 0, 1, 0, OverlayPause, ScreenPlay, {}},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        state.Screen = ScreenPlay;
        state.Overlay = OverlayPause;
        state.MenuCursor = c.cursor;
        // Press takes A first, while the table lists up and down before a and b.
        Press(c.a, c.up, c.down, c.b);
        UpdatePauseMenu(state);
        EXPECT_EQ(state.MenuCursor, c.expectedCursor);
        EXPECT_EQ(state.Overlay, c.expectedOverlay);
        EXPECT_EQ(state.Screen, c.expectedScreen);
        EXPECT_EQ(TakeCues(), c.cues);
        // Drops the halt logged by the rows that return to the title, so that it does not pile up
        // in the log.
        TakeMusic();
    }
}

TEST_F(RulesScreens, PauseOpensOnEntryZeroOnlyOnANewB) {
    state.MenuCursor = 1;
    Press(0, 0, 0, 1);
    state.HeldLast.B = 1;
    OpenPauseOnB(state);
    EXPECT_EQ(state.Overlay, OverlayNone);
    // Only the held flag changes; B is still down from Press, which makes it a new press.
    state.HeldLast.B = 0;
    OpenPauseOnB(state);
    EXPECT_EQ(state.Overlay, OverlayPause);
    EXPECT_EQ(state.MenuCursor, 0);
    EXPECT_EQ(TakeCues(), Cues{"SndPause"});
}

TEST_F(RulesScreens, EndOverlaysPlayTheirJingleOnce) {
    const struct {
        Overlay overlay;
        const char* tune;
    } table[] = {{OverlayGameOver, "./data/sol_piano001.mid"}, {OverlayClear, "./data/sol_fanfare001.mid"}};
    for (const auto& c : table) {
        SCOPED_TRACE(c.tune);
        // The previous row ended on the title, so the screen is set again for each overlay.
        state.Screen = ScreenPlay;
        state.Overlay = c.overlay;
        state.JingleStarted = 0;
        Press(0);
        UpdateEndOverlay(state);
        // The second update finds JingleStarted at 1 and makes no further music call. Jingles
        // start with play type 1, stage tunes with 3.
        UpdateEndOverlay(state);
        EXPECT_EQ(state.JingleStarted, 1);
        EXPECT_EQ(TakeMusic(), (std::vector<std::string>{"halt", std::string("start ") + c.tune + " 1"}));
        // A in the first frame: started and halted again within it.
        state.JingleStarted = 0;
        Press(1);
        UpdateEndOverlay(state);
        EXPECT_EQ(TakeMusic(),
                  (std::vector<std::string>{"halt", std::string("start ") + c.tune + " 1", "halt"}));
        EXPECT_EQ(state.Screen, ScreenTitle);
        EXPECT_EQ(state.JingleStarted, 0);
        EXPECT_EQ(TakeCues(), Cues{"SndDecide"});
    }
}

// The next stage follows from StagePlayed, not from the cursor: 2 becomes 3, which loads
// stage4.txt, and the cursor of 1 is overwritten with 3.
TEST_F(RulesScreens, ARunsClearStartsTheNextStageAsTheStageSelectDoes) {
    // Stage 3 cleared with the bar moved, the fanfare playing and the pause menu's cursor left on 1.
    StageDirectory dir;
    dir.WriteStage(4, 3);
    state.StagesInARow = 1;
    state.Screen = ScreenPlay;
    state.Overlay = OverlayClear;
    state.StagePlayed = 2;
    state.MenuCursor = 1;
    state.JingleStarted = 1;
    state.PaddleX = 90;
    state.Ball = Ball{90, 300, -1.2, 5};
    Press(1);
    ASSERT_TRUE(UpdateEndOverlay(state));
    EXPECT_EQ(state.Screen, ScreenPlay);
    EXPECT_EQ(state.Overlay, OverlayNone);
    EXPECT_EQ(state.StagePlayed, 3);
    EXPECT_EQ(state.MenuCursor, 3);
    EXPECT_EQ(state.BlocksLeft, 3);
    // What the title leaves for the stage select: the ball on the bar's centre, and the next jingle to come.
    EXPECT_EQ(state.PaddleX, 320);
    EXPECT_EQ(state.Ball.x, 320);
    EXPECT_EQ(state.Ball.y, 438);
    EXPECT_EQ(state.Ball.speed, 0);
    EXPECT_EQ(state.JingleStarted, 0);
    // No halt: the stage's tune replaces the fanfare.
    EXPECT_EQ(TakeMusic(), std::vector<std::string>{"start ./data/sol_cave022.mid 3"});
    EXPECT_EQ(TakeCues(), Cues{"SndDecide"});

    // The next stage's file missing: the update fails, as the stage select's does.
    state.Overlay = OverlayClear;
    ::testing::internal::CaptureStderr();
    // The A set above still counts as new, since HeldLast has not changed. StagePlayed is 3 by
    // now, so the next file is stage5.txt.
    EXPECT_FALSE(UpdateEndOverlay(state));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("./data/stage5.txt"), std::string::npos);
}

TEST_F(RulesScreens, PlayScreenClearsAfterTheUpdateAndCountsFrames) {
    // B newly pressed in the frame that breaks the last block: cleared, not paused.
    state.Screen = ScreenPlay;
    state.Overlay = OverlayNone;
    state.BallMode = BallFlying;
    state.BlockGrid[2][3] = 1;
    // No stage is loaded here, so the count has to be set by hand to match the single block in the
    // grid.
    state.BlocksLeft = 1;
    // 97 + 5 puts the ball one step at speed 5 away from y 97; the block has to break within the
    // one update below.
    state.Ball = Ball{80, 97 + 5, -1.570796325, 5};
    state.FrameCount = 999;
    Press(0, 0, 0, 1);
    UpdatePlayScreen(state);
    EXPECT_EQ(state.BlocksLeft, 0);
    EXPECT_EQ(state.Overlay, OverlayClear);
    // The frame count wraps: after 999 comes 0, not 1000.
    EXPECT_EQ(state.FrameCount, 0);
    // Returning to the title from the overlay: the clear rule still runs and the count goes on.
    Press(1);
    UpdatePlayScreen(state);
    EXPECT_EQ(state.Screen, ScreenTitle);
    EXPECT_EQ(state.Overlay, OverlayClear);
    EXPECT_EQ(state.FrameCount, 1);
}

// EndOfFrame is called directly, without a screen update before it, so each change seen here is
// its own. Under the pause overlay a timer at 1 stays at 1 and no life is taken.
TEST_F(RulesScreens, EndOfFrameStepsTheTimerOnlyWithoutAnOverlay) {
    state.Screen = ScreenPlay;
    state.Overlay = OverlayPause;
    state.BallMode = BallLost;
    state.RecoveryTimer = 1;
    state.Lives = 0;
    EndOfFrame(state);
    EXPECT_EQ(state.RecoveryTimer, 1);
    EXPECT_EQ(state.Lives, 0);

    // The last ball: put on the bar and taken back for game over in the same step.
    state.Overlay = OverlayNone;
    EndOfFrame(state);
    // The timer's last step takes a life, and going from 0 to -1 is what ends the game.
    EXPECT_EQ(state.Lives, -1);
    EXPECT_EQ(state.Overlay, OverlayGameOver);
    EXPECT_EQ(state.BallMode, BallLost);
    EXPECT_EQ(state.Ball.y, 438);

    // The overlay is still game over from the step above, and a ball put back on the bar under it
    // is lost again at the end of the frame.
    state.BallMode = BallHeld;
    EndOfFrame(state);
    EXPECT_EQ(state.BallMode, BallLost);
}

TEST(RulesStageSelectText, HelpLinesAreTheGamesOwnCharacters) {
    const TextLine expected[] = {
        {144, "\u30FB操作"},
        {160, "\u2190\u2192\u3000\u3000\uFF1Aバーの移動"},
        {176, "\uFF3A\u3000\u3000\u3000\uFF1A玉の発射"},
        {192, "\uFF3A\uFF0B\u2190\u2192\uFF1Aバーの高速移動"},
        {208, "\uFF38\u3000\u3000\u3000\uFF1Aポーズ画面"},
        {224, "\uFF31\u3000\u3000\u3000\uFF1A自爆"},
    };
    for (int i = 0; i < HelpLineCount; ++i) {
        EXPECT_EQ(HelpLines[i].y, expected[i].y);
        EXPECT_STREQ(HelpLines[i].text, expected[i].text);
    }
    // Index 0 is Stage1 and index 7 is Stage8, the two ends between which the stage-select cursor
    // wraps.
    EXPECT_STREQ(StageTable[0].name, "Stage1");
    EXPECT_STREQ(StageTable[7].name, "Stage8");
}
