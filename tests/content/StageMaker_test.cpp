// The generator makes the same fair stages on every machine, and the stage of the day is one stage a
// date, cleared by the autoplayer within its band.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "content/ContentFiles.h"
#include "stagecheck/PlayCheck.h"
#include "stagecheck/StageMaker.h"
#include "stageset/StageGenerator.h"
#include "stageset/StageLayout.h"

namespace {

using Grid = int[GridColumns][GridRows];

// Makes stages from seeds and checks that they repeat, mirror and can be cleared. Generated gives
// the text of a raw candidate straight from GenerateStage, while DayStage turns a date into a seed
// and a difficulty and goes through MakeCheckedStage, whose result also carries whether it was
// made and the frames each check took. Stages are mostly compared as StageText, the same form that
// is written to a file for PlayStage.
std::string Generated(std::uint64_t seed, int difficulty) {
    Grid grid;
    GenerateStage(seed, difficulty, grid);
    return StageText(grid);
}

MadeStage DayStage(const std::string& date) {
    int year, month, day;
    // EXPECT rather than ASSERT, since ASSERT returns without a value and this function has to
    // return a stage.
    EXPECT_TRUE(ParseDate(date, year, month, day));
    return MakeCheckedStage(DaySeed(year, month, day), DayDifficulty(year, month, day), ZEMBRAK_SOURCE_DIR,
                            400);
}

TEST(StageMaker, CandidatesAreWholeMirroredBlocksAndRepeatForTheirSeed) {
    for (int difficulty = LowestDifficulty; difficulty <= HighestDifficulty; ++difficulty) {
        for (std::uint64_t seed : {1ull, 2ull, 977ull, 0xFFFFFFFFFFFFFFFFull}) {
            Grid grid;
            GenerateStage(seed, difficulty, grid);
            const StageLayout layout = AnalyseStage(grid);
            EXPECT_TRUE(layout.overlaps.empty()) << seed << " at " << difficulty;
            EXPECT_TRUE(layout.pastRightEdge.empty()) << seed << " at " << difficulty;
            for (int row = 0; row < GridRows; ++row) {
                // A block is two columns wide, so its mirror is found from its left column: 0
                // pairs with 24, 2 with 22, and 12 with itself.
                for (int column = 0; column <= 24; column += 2) {
                    EXPECT_EQ(grid[column][row], grid[24 - column][row])
                        << "row " << row << " column " << column;
                }
            }
            EXPECT_EQ(StageText(grid), Generated(seed, difficulty));
        }
    }
    // Without this, a generator that ignored its seed would pass all the checks above.
    EXPECT_NE(Generated(1, 3), Generated(2, 3));
}

TEST(StageMaker, TheDaysStageIsTheSameForADateAndAnotherTheNextDay) {
    const MadeStage first = DayStage("2027-01-03");
    const MadeStage again = DayStage("2027-01-03");
    const MadeStage next = DayStage("2027-01-04");
    ASSERT_TRUE(first.made) << first.problem;
    ASSERT_TRUE(next.made) << next.problem;
    EXPECT_EQ(StageText(first.grid), StageText(again.grid));
    EXPECT_NE(StageText(first.grid), StageText(next.grid));
    // Every player's game, of any version since, must make this same stage for this date.
    const std::vector<unsigned char> pinned =
        content::ReadBytes(std::string(ZEMBRAK_SOURCE_DIR) + "/tests/fixtures/stagemaker/day-2027-01-03.txt");
    // Two equal results in one run show only that the generator repeats itself; the fixture also
    // catches a change in its rules between builds.
    EXPECT_EQ(StageText(first.grid), std::string(pinned.begin(), pinned.end()));
}

TEST(StageMaker, AKeptStagePassesTheCheckerOnEverySeedWithinItsBand) {
    const MadeStage made = MakeCheckedStage(40, 5, ZEMBRAK_SOURCE_DIR, 400);
    ASSERT_TRUE(made.made) << made.problem;
    const StageLayout layout = AnalyseStage(made.grid);
    EXPECT_GT(layout.breakable, 0);
    EXPECT_TRUE(layout.walledIn.empty());
    const std::string path = testing::TempDir() + "kept-stage.txt";
    // Binary mode keeps the row endings just as StageText wrote them.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    const std::string text = StageText(made.grid);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    // The band must be that of the difficulty given to MakeCheckedStage above, here 5.
    const DifficultyBand band = BandOf(5);
    for (int seed = 1; seed <= CheckSeeds; ++seed) {
        const PlayResult r = PlayStage(path, ZEMBRAK_SOURCE_DIR, static_cast<std::uint32_t>(seed), 40000);
        EXPECT_TRUE(r.cleared) << "seed " << seed;
        // Equal frame counts, not just a clear, show that the stage read back from its file plays
        // exactly as it did when it was made. Seeds start at 1 and the array at 0, hence seed - 1.
        EXPECT_EQ(r.frames, made.frames[seed - 1]);
        EXPECT_GE(r.frames, band.fewestFrames);
        EXPECT_LE(r.frames, band.mostFrames);
    }
}

TEST(StageMaker, DatesAreReadOnlyAsRealCalendarDays) {
    struct Case {
        const char* text;
        bool real;
    } cases[] = {
        {"2027-01-03", true},   {"2024-02-29", true},  {"2023-02-29", false}, {"2100-02-29", false},
        {"2000-02-29", true},   {"2027-13-01", false}, {"2027-04-31", false}, {"2027-1-3", false},
        {"2027-01-03x", false}, {"", false},           {"abcd-ef-gh", false},
    };
    for (const Case& c : cases) {
        int year, month, day;
        // Century years are leap years only when 400 divides them, so 29 February is real in 2000
        // but not in 2100. The form is strict too: 2027-1-3 lacks its zeros and is refused.
        EXPECT_EQ(ParseDate(c.text, year, month, day), c.real) << c.text;
    }
    // A week runs from the gentle Monday to the hard Saturday.
    EXPECT_EQ(DayDifficulty(2027, 1, 4), 1);
    // 9 January 2027 is the Saturday of the week that began on Monday the 4th.
    EXPECT_EQ(DayDifficulty(2027, 1, 9), 5);
}

} // namespace
