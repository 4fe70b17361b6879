// A set made of the player's own stages: their files copied byte for byte in the order chosen, named by
// them in set.ini, and read back as the game reads a set; a stage that does not read, or a set without a
// name, leaves nothing written.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/OwnSet.h"
#include "game/StageFile.h"
#include "stageset/StageNames.h"
#include "stageset/StageSet.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A stage whose one block stands in `row`, with a note after the grid.
std::string StageText(int row) {
    std::string text;
    for (int r = 0; r < GridRows; ++r) {
        text += r == row ? "10000000000000000000000000\r\n" : "00000000000000000000000000\r\n";
    }
    return text + "made in the editor\r\n";
}

class OwnSetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/zembrak-ownset-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        fs::create_directories(root / "stages");
        std::ofstream(root / "stages" / "gate.txt", std::ios::binary) << StageText(2);
        std::ofstream(root / "stages" / "keep.txt", std::ios::binary) << StageText(5);
        for (int place = 0; place < StageCount; ++place) {
            stages[place] = (root / "stages" / (place % 3 == 0 ? "keep.txt" : "gate.txt")).string();
        }
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
    std::string stages[StageCount];
};

TEST_F(OwnSetTest, TheStagesGoInTheirPlacesNamedByTheirFilesAndTheSetReadsAsTheGameReadsIt) {
    std::string error;
    ASSERT_TRUE(MakeOwnSet((root / "sets").string(), "my-set", stages, error)) << error;
    const fs::path folder = OwnSetFolder((root / "sets").string(), "my-set");
    for (int place = 0; place < StageCount; ++place) {
        EXPECT_EQ(Slurp(folder / ("stage" + std::to_string(place + 1) + ".txt")), Slurp(stages[place]))
            << place;
    }
    StageSet set;
    ASSERT_TRUE(ReadStageSet(folder.string(), set, error)) << error;
    EXPECT_EQ(set.title, "my-set");
    EXPECT_EQ(set.stageNames[0], "keep");
    EXPECT_EQ(set.stageNames[1], "gate");
    EXPECT_EQ(set.stageNames[3], "keep");

    // Made again in another order, the set is the new one.
    std::swap(stages[0], stages[1]);
    ASSERT_TRUE(MakeOwnSet((root / "sets").string(), "my-set", stages, error)) << error;
    ASSERT_TRUE(ReadStageSet(folder.string(), set, error)) << error;
    EXPECT_EQ(set.stageNames[0], "gate");
    EXPECT_EQ(Slurp(folder / "stage1.txt"), StageText(2));
}

TEST_F(OwnSetTest, NothingIsWrittenForAStageThatDoesNotReadOrASetWithoutAName) {
    std::ofstream(root / "stages" / "broken.txt", std::ios::binary) << "12x\r\n";
    stages[6] = (root / "stages" / "broken.txt").string();
    const std::string sets = (root / "sets").string();
    std::string error;
    EXPECT_FALSE(MakeOwnSet(sets, "broken", stages, error));
    EXPECT_NE(error.find("broken.txt"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(root / "sets"));
    for (const char* name : {"", "..", "a/b"}) {
        error.clear();
        EXPECT_FALSE(MakeOwnSet(sets, name, stages, error)) << name;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_FALSE(MakeOwnSet("", "my-set", stages, error));
    EXPECT_FALSE(fs::exists(root / "sets"));
}

} // namespace
