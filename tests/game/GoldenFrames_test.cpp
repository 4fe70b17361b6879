// Whole frames made by a replay run compared pixel for pixel with the pictures kept beside the fixtures.
// ZEMBRAK_UPDATE_GOLDEN=1 writes the pictures anew instead (see tests/fixtures/game/README.md).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/support/DataRoot.h"
#include "replay/PngFile.h"
#include "replay/Replay.h"

namespace fs = std::filesystem;

namespace {

// Every kind in row 2, each whole (a 0 to its right), and row 14 a wall of kind 2 with one kind 1
// where the launched ball first arrives, so that one strike both flashes and rings.
StageRows GoldenStage() {
    StageRows rows = StageWith({{0, 2, 1},
                                {2, 2, 2},
                                {4, 2, 3},
                                {6, 2, 4},
                                {8, 2, 5},
                                {10, 2, 6},
                                {12, 2, 7},
                                {14, 2, 8},
                                {16, 2, 9}});
    rows[14] = std::string(26, '2');
    rows[14][16] = '1';
    return rows;
}

struct GoldenCase {
    const char* name;
    const char* input;
    int frame;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const GoldenCase& c, std::ostream* out) {
    *out << c.name;
}

class GoldenFrameTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenFrameTest, MatchesThePictureKeptForIt) {
    const GoldenCase& c = GetParam();
    TempDataRoot root;
    root.WriteStage(1, GoldenStage());
    const std::string inputPath = root.Path() + "/input.txt";
    std::ofstream(inputPath) << c.input;
    const std::string shotPath = root.Path() + "/" + c.name + ".png";
    ReplayOptions options;
    options.root = root.Path();
    options.inputPath = inputPath;
    options.frames = c.frame + 1;
    options.shots.push_back({c.frame, shotPath});
    ASSERT_EQ(RunReplay(options), 0);

    const std::string goldenPath = GameFixtureDir() + "/golden/" + c.name + ".png";
    const char* update = std::getenv("ZEMBRAK_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        fs::create_directories(fs::path(goldenPath).parent_path());
        fs::copy_file(shotPath, goldenPath, fs::copy_options::overwrite_existing);
        GTEST_SKIP() << "wrote " << goldenPath;
    }

    std::vector<std::uint32_t> actual, expected;
    int width = 0, height = 0;
    std::string error;
    ASSERT_TRUE(ReadPng(shotPath, actual, width, height, error)) << error;
    ASSERT_TRUE(ReadPng(goldenPath, expected, width, height, error)) << error;
    ASSERT_EQ(width * height, 640 * 480);
    int differing = 0, first = -1;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        if (actual[i] != expected[i]) {
            first = differing++ == 0 ? static_cast<int>(i) : first;
        }
    }
    if (differing > 0) {
        const std::string keep = std::string(ZEMBRAK_BINARY_DIR) + "/golden-mismatch-" + c.name + ".png";
        fs::copy_file(shotPath, keep, fs::copy_options::overwrite_existing);
        ADD_FAILURE() << differing << " pixels differ, the first at (" << first % 640 << ", " << first / 640
                      << "); this run's frame is kept as " << keep;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, GoldenFrameTest,
    ::testing::Values(
        // The menu one frame after the cursor moved to Stage2: its line now light red.
        GoldenCase{"stage_select", "0 A\n1 -\n2 Down\n3 -\n", 3},
        // The stage drawn over the menu in the frame it starts: blocks and hearts, the bar hidden.
        GoldenCase{"stage_first_frame", "0 A\n1 -\n2 A\n3 -\n", 2},
        // Paused with the second entry chosen: the panel blended over the field, that entry stretched.
        GoldenCase{"pause_menu", "0 A\n1 -\n2 A\n3 -\n6 B\n7 -\n8 Down\n9 -\n", 10},
        // Three frames after the ball struck a kind 2 and a kind 1 block at once: a flash and a ring.
        GoldenCase{"rings_and_flashes", "0 A\n1 -\n2 A\n3 -\n4 A\n5 -\n", 27}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
