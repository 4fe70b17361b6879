// Whole runs through zembrak-replay's library: how a run ends, its exit status and what it tells stderr.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "game/support/DataRoot.h"
#include "replay/Replay.h"

namespace {

// Counts line feeds, one for each dumped frame. A file that cannot be opened counts as 0.
int CountLines(const std::string& path) {
    std::ifstream in(path);
    return static_cast<int>(
        std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
}

struct ExitCase {
    const char* name;
    std::optional<std::string> stage1; // the file's bytes; none: no file
    const char* input;
    int status;
    int framesDumped;
    const char* stderrMentions; // nullptr when nothing in particular
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ExitCase& c, std::ostream* out) {
    *out << c.name;
}

class ExitTest : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ExitTest, EndsWithTheGamesStatus) {
    const ExitCase& c = GetParam();
    TempDataRoot root;
    // Without a value no stage1.txt is written, which is how the missing file is set up.
    if (c.stage1) {
        root.WriteDataFile("stage1.txt", *c.stage1);
    }
    const std::string inputPath = root.Path() + "/input.txt";
    // The stream is a temporary and closes here, so RunReplay finds the whole script on disk.
    std::ofstream(inputPath) << c.input;
    ReplayOptions options;
    options.root = root.Path();
    options.inputPath = inputPath;
    options.dumpPath = root.Path() + "/dump.jsonl";
    options.frames = 50;

    ::testing::internal::CaptureStderr();
    const int status = RunReplay(options);
    const std::string errors = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(status, c.status);
    // The frame on which a run ends is not dumped: Esc on frame 6 leaves frames 0 to 5, six lines,
    // and a stage that fails to load on frame 2 leaves two.
    EXPECT_EQ(CountLines(options.dumpPath), c.framesDumped);
    if (c.stderrMentions != nullptr) {
        EXPECT_NE(errors.find(c.stderrMentions), std::string::npos) << errors;
    }
}

std::string GoodStage() {
    std::string text;
    for (int r = 0; r < 15; ++r) {
        text += std::string(26, r == 3 ? '1' : '0') + "\r\n";
    }
    return text;
}

std::string StageWithALetter() {
    std::string text = GoodStage();
    // Each row is 28 bytes, so byte 30 is the third digit of the second row.
    text[30] = 'x';
    return text;
}

// A on frame 0 leaves the title and A on frame 2 starts Stage1, which reads the stage file. The
// release between them is needed, because a button still held does not count as a second press.
const char* const StartStage1 = "0 A\n1 -\n2 A\n";

// The FrameLimit case presses nothing and so runs to the 50 frames set in the options, ending with
// status 0 like a run the player quits.
INSTANTIATE_TEST_SUITE_P(
    Runs, ExitTest,
    ::testing::Values(ExitCase{"EscapeAtStart", GoodStage(), "0 Esc\n", 0, 0, nullptr},
                      ExitCase{"EscapeInPlay", GoodStage(), "0 A\n1 -\n2 A\n3 -\n6 Esc\n", 0, 6, nullptr},
                      ExitCase{"WindowClosed", GoodStage(), "3 Close\n4 -\n", 0, 3, nullptr},
                      ExitCase{"FrameLimit", GoodStage(), "0 -\n", 0, 50, nullptr},
                      ExitCase{"MissingStageFile", std::nullopt, StartStage1, -1, 2, "stage1.txt"},
                      ExitCase{"BrokenStageFile", StageWithALetter(), StartStage1, -1, 2, "stage1.txt"},
                      ExitCase{"ShortStageFile", std::string("0000\r\n"), StartStage1, -1, 2, "stage1.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
