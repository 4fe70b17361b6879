// The ghost against a headless replay of its record: over the whole recorded stage its ball and bar are
// the replay's, frame for frame, while the player's own game runs exactly as it would without it.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "besttimes/Ghost.h"
#include "game/RulesVersion.h"
#include "game/support/DataRoot.h"
#include "game/support/GameDriver.h"
#include "recording/InputScript.h"
#include "recording/StateDump.h"
#include "replay/Replay.h"
#include "stagecheck/PlayCheck.h"

namespace {

// Blocks to break, a shooter and a spiral shooter: the shots draw random numbers all stage long.
StageRows StageWithShooters() {
    StageRows rows = StageWith({{4, 1, 7}, {20, 1, 9}, {12, 5, 2}});
    rows[3] = "10101010101010101010101010";
    return rows;
}

struct DumpFrame {
    int screen = 0;
    int overlay = 0;
    GhostPose pose;
};

double NumberAfter(const std::string& line, const std::string& key, int index = 0) {
    std::size_t at = line.find("\"" + key + "\":") + key.size() + 3;
    if (line[at] == '[') {
        ++at;
        for (int i = 0; i < index; ++i) {
            at = line.find(',', at) + 1;
        }
    }
    return std::stod(line.substr(at));
}

std::vector<DumpFrame> ReadDump(const std::string& path) {
    std::vector<DumpFrame> frames;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        DumpFrame f;
        f.screen = static_cast<int>(NumberAfter(line, "Screen"));
        f.overlay = static_cast<int>(NumberAfter(line, "Overlay"));
        f.pose.ballX = NumberAfter(line, "Ball", 0);
        f.pose.ballY = NumberAfter(line, "Ball", 1);
        f.pose.ballMode = static_cast<int>(NumberAfter(line, "BallMode"));
        f.pose.paddleX = static_cast<int>(NumberAfter(line, "PaddleX"));
        frames.push_back(f);
    }
    return frames;
}

// A word at a time: the frames are compared for equality, not against an attacker.
std::uint64_t PictureSum(const std::vector<std::uint32_t>& pixels) {
    std::uint64_t sum = 0;
    for (std::uint32_t p : pixels) {
        sum = sum * 1000003u + p;
    }
    return sum;
}

class GhostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root.WriteStage(1, StageWithShooters());
        // The record: the stage checker's autoplayer clearing it.
        const std::string stage = root.Path() + "/data/stage1.txt";
        std::FILE* script = std::tmpfile();
        ASSERT_NE(script, nullptr);
        const PlayResult played = PlayStage(stage, root.Path(), RecordSeed, 20000, nullptr, script);
        ASSERT_TRUE(played.cleared) << played.problem;
        std::rewind(script);
        std::string text;
        for (int c; (c = std::fgetc(script)) != EOF;) {
            text += static_cast<char>(c);
        }
        std::fclose(script);
        std::istringstream in(text);
        std::string error;
        ASSERT_TRUE(ParseInputScript(in, "record", record.script, error)) << error;
        record.rules = RulesVersion;
        record.seed = RecordSeed;

        // Its headless replay, frame by frame.
        std::ofstream(root.Path() + "/record.in") << text;
        ReplayOptions options;
        options.root = root.Path();
        options.seed = RecordSeed;
        options.inputPath = root.Path() + "/record.in";
        options.dumpPath = root.Path() + "/record.jsonl";
        ASSERT_EQ(RunReplay(options), 0);
        const std::vector<DumpFrame> dump = ReadDump(options.dumpPath);
        record.endFrame = static_cast<int>(dump.size());
        while (dump.at(start).screen != ScreenPlay) {
            ++start;
        }
        // The pose after each play frame of the stage, from its start to its clear.
        poses.push_back(dump[start].pose);
        for (int f = start + 1; dump.at(f - 1).overlay != OverlayClear; ++f) {
            if (dump[f - 1].overlay == OverlayNone) {
                poses.push_back(dump[f].pose);
            }
        }
    }

    // The player's own game on the same stage with another seed: the ball kept on the bar, which steers
    // left and right, a pause now and then. What it shows, sounds and becomes goes into `trace`.
    // With a ghost, each frame the ghost's pose is checked against the record's.
    // `raceAnyRun`: the ghost finds the stage's start itself, as it does for any recording raced, in place
    // of starting at the record's frame.
    void PlayAgainst(Ghost* ghost, std::vector<std::string>& trace, int& compared, int frames,
                     const Recording* raceAnyRun = nullptr) {
        GameDriver driver(root.Path(), 77);
        ASSERT_EQ(driver.Start(), 0);
        RunClock clock;
        for (int frame = 0; frame < frames; ++frame) {
            unsigned int pad = NoButtons;
            if (frame == 1 || frame == 3) {
                pad = PadA;
            } else if (frame % 700 == 600) {
                pad = PadB; // pause, and
            } else if (frame % 700 == 640) {
                pad = PadA; // go on
            } else if (frame > 3) {
                pad = (frame / 150) % 2 == 0 ? PadRight : PadLeft;
            }
            driver.Step(pad);
            const ClockEvents events = clock.Note(driver.State());
            if (ghost != nullptr && (events.stageStarted || clock.InStage())) {
                if (events.stageStarted && raceAnyRun != nullptr) {
                    ghost->LoadFirstStart(*raceAnyRun, driver.State().StagePlayed);
                } else if (events.stageStarted) {
                    ghost->Load(record, start);
                }
                ghost->Follow(clock.Stage().frames);
                if (ghost->Shows()) {
                    const GhostPose was = poses.at(clock.Stage().frames);
                    const GhostPose is = ghost->Pose();
                    ASSERT_TRUE(is.ballX == was.ballX && is.ballY == was.ballY &&
                                is.ballMode == was.ballMode && is.paddleX == was.paddleX)
                        << "play frame " << clock.Stage().frames << ": ghost ball (" << is.ballX << ", "
                        << is.ballY << ") bar " << is.paddleX << ", record ball (" << was.ballX << ", "
                        << was.ballY << ") bar " << was.paddleX;
                    compared += events.counted || events.stageStarted ? 1 : 0;
                }
            }
            std::string line =
                StateFingerprint(driver.State()) + " " + std::to_string(PictureSum(driver.Pixels()));
            for (const std::string& cue : driver.Sounds()) {
                line += " " + cue;
            }
            for (const std::string& call : driver.Music()) {
                line += " " + call;
            }
            trace.push_back(line);
        }
    }

    static constexpr std::uint32_t RecordSeed = 2;
    TempDataRoot root;
    Recording record;
    int start = 0;
    std::vector<GhostPose> poses;
};

TEST_F(GhostTest, IsWhereTheRecordWasEveryPlayFrameAndLeavesThePlayersGameAlone) {
    // Longer than the record's stage, pauses included.
    const int frames = static_cast<int>(poses.size()) + 400;
    std::vector<std::string> alone, raced;
    int comparedAlone = 0, compared = 0;
    PlayAgainst(nullptr, alone, comparedAlone, frames);
    Ghost ghost;
    PlayAgainst(&ghost, raced, compared, frames);
    // Every play frame of the record's stage before its clear, once each; at the clear the ghost goes.
    EXPECT_EQ(compared, static_cast<int>(poses.size()) - 1);
    EXPECT_TRUE(ghost.Over());
    ASSERT_EQ(raced.size(), alone.size());
    for (std::size_t f = 0; f < alone.size(); ++f) {
        ASSERT_EQ(raced[f], alone[f]) << "the player's frame " << f << " changed under the ghost";
    }
}

TEST_F(GhostTest, RacesAnyRecordingFromAnotherFolderWhereItsReplayPutsTheBall) {
    // The record's run as a plain recording (no record's line, so no start frame), a wait on the title
    // first, in a folder of its own: a friend's file.
    constexpr int Wait = 250;
    Recording run = record;
    for (InputStep& step : run.script.steps) {
        step.frame += Wait;
    }
    run.script.steps.insert(run.script.steps.begin(), InputStep{0, {}});
    run.endFrame += Wait;
    run.endState = "0123456789abcdef"; // the ghost never looks at it
    char folder[] = "/tmp/zembrak-friend-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/friends-run.zrec";
    std::ofstream(path) << FormatRecording(run);
    InputFile file;
    std::string error;
    const bool read = LoadInputFile(path, file, error);
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(read) << error;
    ASSERT_TRUE(file.isRecording);

    const int frames = static_cast<int>(poses.size()) + 400;
    std::vector<std::string> alone, raced;
    int comparedAlone = 0, compared = 0;
    PlayAgainst(nullptr, alone, comparedAlone, frames);
    Ghost ghost;
    PlayAgainst(&ghost, raced, compared, frames, &file.recording);
    EXPECT_EQ(compared, static_cast<int>(poses.size()) - 1);
    EXPECT_TRUE(ghost.Over());
    EXPECT_EQ(raced, alone);

    // A stage the recording never reaches shows no ghost, and the ghost gives up at the recording's end.
    Ghost absent;
    absent.LoadFirstStart(file.recording, 5);
    for (int f = 0; f < 20 && !absent.Over(); ++f) {
        absent.Follow(f);
        EXPECT_FALSE(absent.Shows());
    }
    EXPECT_TRUE(absent.Over());
}

TEST_F(GhostTest, CatchesUpWithAStageLateInItsRecordingOverAFewFrames) {
    // The same record after a long wait on the title.
    constexpr int Wait = 3 * Ghost::FramesPerFollow / 2;
    for (InputStep& step : record.script.steps) {
        step.frame += Wait;
    }
    record.script.steps.insert(record.script.steps.begin(), InputStep{0, {}});
    record.endFrame += Wait;
    // The ghost reads the stage where the game does, in the data folder it plays from.
    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::current_path(root.Path());
    struct GoHome {
        std::filesystem::path to;
        ~GoHome() {
            std::error_code ignored;
            std::filesystem::current_path(to, ignored);
        }
    } goHome{home};
    Ghost ghost;
    ghost.Load(record, start + Wait);
    ghost.Follow(0);
    EXPECT_FALSE(ghost.Shows());
    EXPECT_EQ(ghost.FramesPlayed(), Ghost::FramesPerFollow);
    // The player has played on meanwhile: in step once caught up, and in step from then on, the ball long
    // launched.
    ghost.Follow(1);
    ghost.Follow(2);
    ASSERT_TRUE(ghost.Shows());
    const int later = std::min(300, static_cast<int>(poses.size()) - 2);
    for (int frames = 3; frames <= later; ++frames) {
        ghost.Follow(frames);
    }
    ASSERT_TRUE(ghost.Shows());
    const GhostPose is = ghost.Pose();
    EXPECT_EQ(is.ballX, poses[later].ballX);
    EXPECT_EQ(is.ballY, poses[later].ballY);
    EXPECT_EQ(is.paddleX, poses[later].paddleX);
    EXPECT_EQ(poses[later].ballMode, BallFlying);
}

} // namespace
