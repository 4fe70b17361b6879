// The stage editor's words as the screen draws them, with the game's own face: every kind of the
// palette named in one line, and the verdict on a crowded stage told in words within its two lines, in
// both languages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/overlay/EditorWords.h"
#include "platform/Draw.h"
#include "platform/core/DefaultFont.h"

namespace {

// A stage as a maker leaves it before the checker's word: every kind in rows of their own, a metal floor,
// and one block that overlaps its neighbour.
StageLayout BusyLayout() {
    int grid[GridColumns][GridRows] = {};
    const int kinds[] = {1, 2, 3, 4, 5, 7, 8, 9};
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < GridColumns - 1; column += 2) {
            grid[column][row] = kinds[row];
        }
    }
    for (int column = 0; column < GridColumns; column += 4) {
        grid[column][11] = 6;
    }
    grid[7][2] = 1; // between two blocks of the third row
    return AnalyseStage(grid);
}

// And every fault besides: more than two lines can hold.
StageLayout FaultyLayout() {
    int grid[GridColumns][GridRows] = {};
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < GridColumns - 1; column += 2) {
            grid[column][row] = row + 1;
        }
    }
    grid[7][2] = 1;
    grid[25][0] = 1; // past the right edge
    // A blue block closed in by metal, over a metal floor.
    for (int column = 0; column < GridColumns; column += 2) {
        grid[column][12] = 6;
    }
    for (int column = 8; column <= 12; column += 2) {
        grid[column][10] = 6;
    }
    grid[8][11] = 6;
    grid[12][11] = 6;
    grid[10][11] = 1;
    return AnalyseStage(grid);
}

class EditorWordsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(OpenDefaultFont()) << "the machine needs a Japanese Gothic face (fonts-ipafont-gothic)";
    }
    void TearDown() override { CloseDefaultFont(); }
};

TEST_F(EditorWordsTest, EveryKindIsNamedAndToldInOneLineOfThePanel) {
    for (const char* language : {"en", "ja"}) {
        for (int kind = 0; kind <= 9; ++kind) {
            const std::string line = KindLine(kind, language);
            SCOPED_TRACE(line);
            EXPECT_EQ(line.rfind(std::to_string(kind) + " ", 0), 0u); // led by its key
            EXPECT_NE(line.find(language == std::string("ja") ? "：" : ": "), std::string::npos);
            EXPECT_LE(TextLineWidth(line.c_str()), VerdictWidth);
        }
        EXPECT_EQ(KindLine(10, language), "");
    }
}

TEST_F(EditorWordsTest, TheVerdictIsToldInWordsWithinItsTwoLines) {
    const StageLayout layout = BusyLayout();
    ASSERT_EQ(layout.overlaps.size(), 2u); // the block in column 7 and its left neighbour's
    const struct {
        const char* language;
        std::vector<std::string> says;
    } cases[] = {
        {"en",
         {"105 blocks to break: 40 plain, 13 take two hits, 13 take three hits, 13 speed, 13 shooters, "
          "13 spirals; 7 metal; 2 overlaps, the first at row 3, column 7"}},
        {"ja",
         {"壊すブロック 105 個：ふつう 40、2回 13、3回 13、加速 13、砲台 13、回転砲台 13；メタル 7；"
          "重なり 2（最初は 3 行 7 列）"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VerdictLine(layout, c.language), c.says.front());
        const std::vector<std::string> lines = VerdictLines(layout, c.language);
        ASSERT_EQ(lines.size(), 2u) << c.language;
        std::string joined;
        for (const std::string& line : lines) {
            EXPECT_LE(TextLineWidth(line.c_str()), VerdictWidth) << line;
            joined += line;
        }
        EXPECT_EQ(joined.find("…"), std::string::npos) << "cut short: " << joined;
    }
    // Every fault at once is more than the two lines hold: cut short, and still within them.
    for (const char* language : {"en", "ja"}) {
        const StageLayout faulty = FaultyLayout();
        ASSERT_FALSE(faulty.walledIn.empty());
        const std::vector<std::string> lines = VerdictLines(faulty, language);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_LE(TextLineWidth(lines[1].c_str()), VerdictWidth + TextLineWidth("…")) << lines[1];
        EXPECT_EQ(lines[1].substr(lines[1].size() - std::string("…").size()), "…");
    }
    // One of a kind is told as one.
    int grid[GridColumns][GridRows] = {};
    grid[0][0] = 7;
    EXPECT_EQ(VerdictLine(AnalyseStage(grid), "en"), "1 block to break: 1 shooter");
    EXPECT_EQ(VerdictLine(AnalyseStage(grid), "ja"), "壊すブロック 1 個：砲台 1");
}

} // namespace
