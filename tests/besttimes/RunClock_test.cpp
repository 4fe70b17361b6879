// The clock and the tally against what the game did: the play frames of a recorded clear as its dump
// shows them, the balls lost, and a whole run of eight stages summed.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "besttimes/RunClock.h"
#include "game/support/DataRoot.h"
#include "game/support/GameDriver.h"
#include "recording/InputScript.h"
#include "replay/Replay.h"

namespace {

// One block in the ball's first flight: launched from the middle, the ball breaks it and clears.
StageRows OneBlockStage() {
    return StageWith({{17, 13, 1}});
}

struct DumpFrame {
    int screen;
    int overlay;
    int lives;
};

int IntAfter(const std::string& line, const std::string& key) {
    return std::stoi(line.substr(line.find("\"" + key + "\":") + key.size() + 3));
}

std::vector<DumpFrame> ReadDump(const std::string& path) {
    std::vector<DumpFrame> frames;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        frames.push_back({IntAfter(line, "Screen"), IntAfter(line, "Overlay"), IntAfter(line, "Lives")});
    }
    return frames;
}

TEST(RunClock, CountsTheDumpsPlayFramesFromTheStartToTheClearLessThePausedOnes) {
    TempDataRoot root;
    root.WriteStage(1, OneBlockStage());
    // Stage 1 in frame 4, a ball given up at once, a pause of its own length in the next ball's flight.
    const std::string script = "1 A\n2 -\n4 A\n5 -\n6 L\n7 -\n140 A\n141 -\n150 B\n151 -\n153 Down\n154 -\n"
                               "156 Up\n157 -\n166 A\n167 -\n";
    std::ofstream(root.Path() + "/input.txt") << script;
    ReplayOptions options;
    options.root = root.Path();
    options.seed = 9;
    options.frames = 260;
    options.inputPath = root.Path() + "/input.txt";
    options.dumpPath = root.Path() + "/dump.jsonl";
    ASSERT_EQ(RunReplay(options), 0);
    const std::vector<DumpFrame> dump = ReadDump(options.dumpPath);

    // In the dump: the stage's first play frame follows the frame it started in; the clear is the first
    // frame left cleared; a frame begun under the pause menu is a paused one.
    int start = 0;
    while (dump.at(start).screen != ScreenPlay) {
        ++start;
    }
    int clear = start;
    while (dump.at(clear).overlay != OverlayClear) {
        ++clear;
    }
    int paused = 0;
    for (int f = start + 1; f <= clear; ++f) {
        paused += dump[f - 1].overlay == OverlayPause ? 1 : 0;
    }
    ASSERT_GT(paused, 0);
    const int expected = clear - start - paused;

    // The same run, frame by frame, with the clock reading each state.
    InputScript buttons;
    std::istringstream in(script);
    std::string error;
    ASSERT_TRUE(ParseInputScript(in, "script", buttons, error)) << error;
    GameDriver driver(root.Path(), options.seed);
    ASSERT_EQ(driver.Start(), 0);
    RunClock clock;
    int counted = 0;
    bool cleared = false;
    for (int frame = 0; frame < options.frames && !cleared; ++frame) {
        driver.Step(InputAt(buttons, frame).padBits);
        const ClockEvents events = clock.Note(driver.State());
        counted += events.counted ? 1 : 0;
        EXPECT_EQ(events.stageStarted, frame == start) << frame;
        cleared = events.cleared;
        EXPECT_EQ(cleared, frame == clear) << frame;
    }
    ASSERT_TRUE(cleared);
    EXPECT_EQ(clock.Stage().frames, expected);
    EXPECT_EQ(counted, expected);
    EXPECT_EQ(clock.Stage().stage, 0);
    // Each ball lost costs a spare ball once the next is on the bar.
    EXPECT_EQ(clock.Stage().ballsLost, 2 - dump[clear].lives);
    EXPECT_EQ(clock.Stage().ballsLost, 1);
    EXPECT_FALSE(clock.RunGoingOn());
}

class RunOfStages : public ::testing::Test {
  protected:
    RunOfStages() {
        for (int stage = 1; stage <= 8; ++stage) {
            root.WriteStage(stage, OneBlockStage());
        }
    }

    // Steps one frame and lets the clock read it.
    void Step(unsigned int pad = NoButtons) {
        driver.Step(pad);
        const ClockEvents events = clock.Note(driver.State());
        runClears += events.runCleared ? 1 : 0;
        if (events.cleared) {
            stages.push_back(clock.Stage());
        }
    }

    // Launches the held ball (after giving one up when asked) and plays on to the clear.
    void PlayStage(bool giveUpABall) {
        if (giveUpABall) {
            Step(PadL);
            for (int i = 0; i < 130; ++i) {
                Step();
            }
        }
        Step(PadA);
        for (int i = 0; i < 200 && driver.State().Overlay != OverlayClear; ++i) {
            Step();
        }
        ASSERT_EQ(driver.State().Overlay, OverlayClear);
        Step();
    }

    TempDataRoot root;
    GameDriver driver{root.Path()};
    RunClock clock;
    std::vector<StageTally> stages;
    int runClears = 0;
};

TEST_F(RunOfStages, SumsEightClearsFromTheFirstStage) {
    ASSERT_EQ(driver.Start(), 0);
    driver.State().StagesInARow = 1;
    Step(PadA);
    Step();
    Step(PadA); // stage 1
    for (int stage = 0; stage < 8; ++stage) {
        Step();
        PlayStage(stage == 2);
        EXPECT_EQ(runClears, stage == 7 ? 1 : 0);
        EXPECT_EQ(clock.RunGoingOn(), stage < 7);
        Step(PadA); // the next stage, or the title after the eighth
    }
    EXPECT_EQ(driver.State().Screen, ScreenTitle);
    ASSERT_EQ(stages.size(), 8u);
    int frames = 0;
    for (int stage = 0; stage < 8; ++stage) {
        EXPECT_EQ(stages[stage].stage, stage);
        EXPECT_EQ(stages[stage].ballsLost, stage == 2 ? 1 : 0);
        frames += stages[stage].frames;
    }
    EXPECT_GT(stages[2].frames, stages[1].frames + 120);
    EXPECT_EQ(clock.Run().frames, frames);
    EXPECT_EQ(clock.Run().ballsLost, 1);
}

TEST_F(RunOfStages, ARunFromALaterStageOrWithoutTheFlagHasNoTotal) {
    ASSERT_EQ(driver.Start(), 0);
    driver.State().StagesInARow = 1;
    driver.EnterStage(7);
    clock.Note(driver.State());
    EXPECT_FALSE(clock.RunGoingOn());
    Step();
    PlayStage(false);
    Step(PadA); // stage 8 follows in the run, but the run did not start at the first
    EXPECT_EQ(driver.State().StagePlayed, 7);
    Step();
    PlayStage(false);
    EXPECT_EQ(stages.size(), 2u);
    EXPECT_EQ(runClears, 0);
}

TEST(PlayTime, ReadsMinutesSecondsAndHundredthsAtSixtyFrames) {
    const struct {
        int frames;
        const char* shown;
    } cases[] = {{0, "0:00.00"},  {1, "0:00.01"},    {59, "0:00.98"},
                 {60, "0:01.00"}, {3725, "1:02.08"}, {216000, "60:00.00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(FormatPlayTime(c.frames), c.shown) << c.frames;
    }
}

} // namespace
