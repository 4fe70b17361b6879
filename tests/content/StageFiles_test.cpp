// The shipped stages are well-formed and fair, and the checker's reachability fill finds walled-in blocks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "content/ContentFiles.h"
#include "stageset/StageLayout.h"

namespace {

// Whole, separate blocks that the ball can reach, in rows that end as the format asks.
void ExpectFairStage(const std::string& path, StageLayout& layout) {
    int grid[GridColumns][GridRows];
    bool lfOnly = true;
    std::string message;
    ASSERT_TRUE(ReadStageFile(path, grid, lfOnly, message)) << message;
    EXPECT_FALSE(lfOnly) << path;
    layout = AnalyseStage(grid);
    EXPECT_GT(layout.breakable, 0) << path;
    EXPECT_TRUE(layout.overlaps.empty()) << path;
    EXPECT_TRUE(layout.pastRightEdge.empty()) << path;
    EXPECT_TRUE(layout.walledIn.empty()) << path;
}

TEST(StageFiles, ShippedStagesAreWholeSeparateReachableBlocksWithCrLfRows) {
    for (int n = 1; n <= 8; ++n) {
        StageLayout layout;
        ExpectFairStage(content::DataPath("stage" + std::to_string(n) + ".txt"), layout);
        if (n == 1) {
            // The first stage teaches the game with plain blocks alone.
            EXPECT_EQ(layout.countByKind[1] + layout.countByKind[5] + layout.countByKind[8],
                      layout.breakable);
            EXPECT_EQ(layout.countByKind[6], 0);
        }
    }
}

TEST(StageFiles, TheSecondSetIsAsFairAndEachOfItsStagesHasEveryKind) {
    for (int n = 1; n <= 8; ++n) {
        const std::string path =
            std::string(ZEMBRAK_SOURCE_DIR) + "/sets/masonry/stage" + std::to_string(n) + ".txt";
        StageLayout layout;
        ExpectFairStage(path, layout);
        for (int kind = 1; kind <= 9; ++kind) {
            EXPECT_GT(layout.countByKind[kind], 0) << path << ": no block of kind " << kind;
        }
    }
}

struct WallCase {
    const char* name;
    const char* rows[5]; // rows 1 to 5; the rest are empty
    int walled;          // breakable blocks that the ball cannot reach
};

TEST(StageFiles, ReachabilityFollowsTheBallsBoxThroughGapsInMetal) {
    const WallCase cases[] = {
        {"closed metal box",
         {"00606060600000000000000000", "00600100600000000000000000", "00606060600000000000000000",
          "00000000000000000000000000", "00000000000000000000000000"},
         1},
        {"box open below",
         {"00606060600000000000000000", "00600100600000000000000000", "00600000600000000000000000",
          "00000000000000000000000000", "00000000000000000000000000"},
         0},
        // A gap of one column is 24 pixels, wide enough for the ball's 6-pixel box.
        {"box with a one-column gap below",
         {"00606060600000000000000000", "00600100600000000000000000", "00606006600000000000000000",
          "00000000000000000000000000", "00000000000000000000000000"},
         0},
        // The grid starts 8 pixels from the left wall: even a wall-to-wall row of metal leaves a lane there.
        {"metal row from wall to wall",
         {"10101010101010101010101010", "66666666666666666666666666", "00000000000000000000000000",
          "00000000000000000000000000", "00000000000000000000000000"},
         0},
    };
    for (const WallCase& c : cases) {
        int grid[GridColumns][GridRows] = {};
        for (int r = 0; r < 5; ++r) {
            for (int col = 0; col < GridColumns; ++col) {
                grid[col][r + 1] = c.rows[r][col] - '0';
            }
        }
        EXPECT_EQ(static_cast<int>(FindWalledInBlocks(grid).size()), c.walled) << c.name;
    }
}

} // namespace
