// A run of stages through zembrak-replay's library: a clear leads on to the next stage, the eighth clear
// and a game over end the run, and without a run every clear goes back to the title as it always has.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameState.h"
#include "game/RulesVersion.h"
#include "game/RunGame.h"
#include "game/StageTable.h"
#include "game/support/DataRoot.h"
#include "platform/headless/Headless.h"
#include "recording/DataIdentity.h"
#include "recording/RecordingFile.h"
#include "recording/RunEnd.h"
#include "replay/Replay.h"

namespace {

struct FrameSeen {
    int screen = 0;
    int overlay = 0;
    int stageStarted = 0; // 1 to 8 when the stage's tune started looping in this frame, else 0
};

int IntAfter(const std::string& line, const std::string& key) {
    const std::size_t at = line.find("\"" + key + "\":");
    return at == std::string::npos ? -1 : std::stoi(line.substr(at + key.size() + 3));
}

std::vector<FrameSeen> ReadDump(const std::string& path) {
    std::vector<FrameSeen> frames;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        FrameSeen seen;
        seen.screen = IntAfter(line, "Screen");
        seen.overlay = IntAfter(line, "Overlay");
        for (int stage = 0; stage < StageCount; ++stage) {
            if (line.find(std::string("[\"start\",\"") + StageTable[stage].tune + "\",3]") !=
                std::string::npos) {
                seen.stageStarted = stage + 1;
            }
        }
        frames.push_back(seen);
    }
    return frames;
}

std::vector<int> StagesStarted(const std::vector<FrameSeen>& frames) {
    std::vector<int> stages;
    for (const FrameSeen& f : frames) {
        if (f.stageStarted != 0) {
            stages.push_back(f.stageStarted);
        }
    }
    return stages;
}

// A pressed in frames 1, 4, 7, ... up to `last`, released in the frame after each.
std::string PressAEveryThirdFrame(int last) {
    std::string script;
    for (int frame = 1; frame <= last; frame += 3) {
        script += std::to_string(frame) + " A\n" + std::to_string(frame + 1) + " -\n";
    }
    return script;
}

class RunTest : public ::testing::Test {
  protected:
    RunTest() {
        // Empty stages clear in their first play frame, so a run of all eight takes a few frames.
        for (int stage = 1; stage <= StageCount; ++stage) {
            root.WriteStage(stage, StageWith({}));
        }
    }

    std::vector<FrameSeen> Replay(const std::string& script, bool run, int frames, int expectedStatus = 0) {
        const std::string input = root.Path() + "/input.txt";
        std::ofstream(input) << script;
        ReplayOptions options;
        options.root = root.Path();
        options.inputPath = input;
        options.dumpPath = root.Path() + "/dump.jsonl";
        options.frames = frames;
        options.run = run;
        EXPECT_EQ(RunReplay(options), expectedStatus);
        return ReadDump(options.dumpPath);
    }

    TempDataRoot root;
};

TEST_F(RunTest, AClearLeadsToTheNextStageAndTheEighthBackToTheTitle) {
    const std::vector<FrameSeen> frames = Replay(PressAEveryThirdFrame(34), true, 36);
    ASSERT_EQ(frames.size(), 36u);
    // Stage 1 from the stage select in frame 4, then each A on a clear starts the next, every third frame.
    EXPECT_EQ(StagesStarted(frames), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 1}));
    for (int stage = 0; stage < StageCount; ++stage) {
        EXPECT_EQ(frames[4 + 3 * stage].stageStarted, stage + 1);
        EXPECT_EQ(frames[4 + 3 * stage].screen, ScreenPlay);
        EXPECT_EQ(frames[5 + 3 * stage].overlay, OverlayClear);
    }
    // A on the eighth clear ends the run: the title, then the stage select starts a new one.
    EXPECT_EQ(frames[28].screen, ScreenTitle);
    EXPECT_EQ(frames[31].screen, ScreenStageSelect);
}

TEST_F(RunTest, WithoutARunEveryClearGoesBackToTheTitle) {
    const std::vector<FrameSeen> frames = Replay(PressAEveryThirdFrame(34), false, 36);
    ASSERT_EQ(frames.size(), 36u);
    EXPECT_EQ(StagesStarted(frames), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(frames[7].screen, ScreenTitle);
}

TEST_F(RunTest, AGameOverEndsTheRun) {
    // Stage 2 keeps a block the ball never reaches while it is held; three self-destructs end the game.
    root.WriteStage(2, StageWith({{0, 0, 1}}));
    const std::string script = "1 A\n2 -\n4 A\n5 -\n7 A\n8 -\n20 L\n21 -\n150 L\n151 -\n280 L\n281 -\n"
                               "420 A\n421 -\n";
    const std::vector<FrameSeen> frames = Replay(script, true, 425);
    EXPECT_EQ(StagesStarted(frames), (std::vector<int>{1, 2}));
    EXPECT_EQ(frames[419].overlay, OverlayGameOver);
    EXPECT_EQ(frames[420].screen, ScreenTitle);
}

TEST_F(RunTest, ARecordingOfARunReplaysAsOne) {
    // Record four frames past stage 3's start, as the game's recorder would: seed, mode, data, end.
    const std::string script = PressAEveryThirdFrame(10);
    Recording recording;
    recording.rules = RulesVersion;
    recording.seed = 3;
    recording.stagesInARow = true;
    {
        std::istringstream in(script + "14 Close\n");
        std::string error;
        ASSERT_TRUE(ParseInputScript(in, "script", recording.script, error)) << error;
    }
    const auto home = std::filesystem::current_path();
    std::filesystem::current_path(root.Path());
    recording.data = IdentifyData();
    struct Played {
        const Recording* recording;
        RunEnd end;
    } played{&recording, {}};
    SetHeadlessInputSource(
        [](int frame, void* user) { return InputAt(static_cast<Played*>(user)->recording->script, frame); },
        &played);
    GameRunOptions game;
    game.overrideSeed = true;
    game.seed = recording.seed;
    game.stagesInARow = true;
    game.afterFrame = [](const GameState& state, int frame, void* user) {
        static_cast<Played*>(user)->end.Note(state, frame);
    };
    game.user = &played;
    EXPECT_EQ(RunGame(game), 0);
    SetHeadlessInputSource(nullptr, nullptr);
    std::filesystem::current_path(home);
    recording.endFrame = played.end.framesDone;
    recording.endState = played.end.State();
    ASSERT_EQ(played.end.last.StagePlayed, 2);

    // The file says it is a run, and the replay follows it there without being told.
    std::ofstream(root.Path() + "/run.zrec") << FormatRecording(recording);
    ReplayOptions options;
    options.root = root.Path();
    options.inputPath = root.Path() + "/run.zrec";
    options.dumpPath = root.Path() + "/dump.jsonl";
    EXPECT_EQ(RunReplay(options), 0);
    EXPECT_EQ(StagesStarted(ReadDump(options.dumpPath)), (std::vector<int>{1, 2, 3}));

    // Without its mode line the same buttons go back to the title, and the replay says it ended elsewhere.
    recording.stagesInARow = false;
    std::ofstream(root.Path() + "/run.zrec") << FormatRecording(recording);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunReplay(options), ReplayToolError);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("the recorded run ended"), std::string::npos);
}

} // namespace
