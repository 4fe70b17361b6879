// A replay is a seed and the buttons of every frame: the same pair gives the same run, byte for byte.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/support/DataRoot.h"
#include "replay/Replay.h"

namespace {

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The "Shots" list of one dump line.
std::string ShotsOf(const std::string& line) {
    const std::size_t from = line.find("\"Shots\":");
    const std::size_t to = line.find(",\"Effects\":");
    return from == std::string::npos || to == std::string::npos ? "" : line.substr(from, to - from);
}

class DeterminismTest : public ::testing::Test {
  protected:
    DeterminismTest() {
        // A row of shooters, whose shots are the game's only use of its random numbers, and a wall
        // for the ball to work on while they fire.
        StageRows rows = StageWith({{1, 1, 7}, {5, 1, 7}, {9, 1, 7}, {13, 1, 7}, {17, 1, 7}, {21, 1, 7}});
        rows[6] = "12345123451234512345123450";
        root.WriteStage(1, rows);
        std::ofstream(root.Path() + "/input.txt") << "0 A\n1 -\n2 A\n3 -\n4 A\n5 Right\n90 Left+A\n200 -\n";
    }

    std::vector<std::string> Run(std::uint32_t seed, const std::string& name) {
        ReplayOptions options;
        options.root = root.Path();
        options.seed = seed;
        options.frames = 700;
        options.inputPath = root.Path() + "/input.txt";
        options.dumpPath = root.Path() + "/" + name;
        EXPECT_EQ(RunReplay(options), 0);
        return ReadLines(options.dumpPath);
    }

    TempDataRoot root;
};

TEST_F(DeterminismTest, SameSeedAndInputGiveTheSameDumpAndAnotherSeedOtherShots) {
    const std::vector<std::string> first = Run(11, "first.jsonl");
    const std::vector<std::string> again = Run(11, "again.jsonl");
    const std::vector<std::string> other = Run(12, "other.jsonl");

    ASSERT_EQ(first.size(), 700u);
    ASSERT_EQ(again.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(first[i], again[i]) << "the runs part in frame " << i;
    }

    ASSERT_EQ(other.size(), first.size());
    int framesWithShots = 0, framesWithOtherShots = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        framesWithShots += ShotsOf(first[i]) != "\"Shots\":[]" ? 1 : 0;
        framesWithOtherShots += ShotsOf(first[i]) != ShotsOf(other[i]) ? 1 : 0;
    }
    EXPECT_GT(framesWithShots, 0);
    EXPECT_GT(framesWithOtherShots, 0);
}

} // namespace
