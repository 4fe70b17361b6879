// The stage text checker and the loader built on it.
#include "RulesFixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

#include "game/StageFile.h"
#include "platform/DataFiles.h"

namespace {

// Fifteen rows; row 0 holds 1..9 then zeros, the others are empty.
std::string StageText(const char* lineEnd, bool lastLineEnd = true) {
    // A row takes 28 bytes with CR LF and 27 with LF alone. The tests below rely on this to reach
    // a cell by offset: row * 28 + column, both from zero.
    std::string text;
    for (int row = 0; row < GridRows; ++row) {
        text += row == 0 ? "12345678900000000000000000" : std::string(GridColumns, '0');
        if (row < GridRows - 1 || lastLineEnd) {
            text += lineEnd;
        }
    }
    return text;
}

// The grid is indexed by column, then row, the other way round from the text.
struct Parsed {
    bool ok;
    StageTextError error;
    int grid[GridColumns][GridRows];
};

Parsed Parse(const std::string& text) {
    Parsed p{};
    for (auto& column : p.grid) {
        for (int& cell : column) {
            // No digit can give 42, so a cell that still holds it was not written by the parser.
            cell = 42;
        }
    }
    // The length is passed along with the pointer, so a NUL byte inside the text is read as a
    // character and does not end it.
    p.ok = ParseStageText(text.data(), text.size(), p.grid, p.error);
    return p;
}

} // namespace

TEST(RulesStageText, WellFormedTextsLoadAsDrawn) {
    const struct {
        const char* name;
        std::string text;
    } table[] = {
        {"CR LF", StageText("\r\n")},
        {"LF alone", StageText("\n")},
        {"no line end after the last row", StageText("\r\n", false)},
        {"LF and no last line end", StageText("\n", false)},
        {"text after the fifteenth row", StageText("\r\n") + "anything at all\r\nx\r"},
        {"more digits after the fifteenth row", StageText("\n") + "9999999999999999999999999999"},
    };
    // The last two rows of the table show that reading stops after the fifteenth row: what follows
    // may be letters, a lone CR or more digits.
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        const Parsed p = Parse(c.text);
        ASSERT_TRUE(p.ok);
        for (int column = 0; column < 9; ++column) {
            // Text column c of row 0 lands in grid[c][0], so a swap of the two indexes would show
            // here.
            EXPECT_EQ(p.grid[column][0], column + 1);
        }
        EXPECT_EQ(p.grid[9][0], 0);
        EXPECT_EQ(p.grid[25][14], 0);
        // 1..9 without the unbreakable 6.
        EXPECT_EQ(CountBreakableBlocks(p.grid), 8);
    }
}

TEST(RulesStageText, FaultsNameTheirRowAndColumnAndLeaveTheGridAlone) {
    std::string notDigit = StageText("\r\n");
    // Offset 3 * 28 + 11 counts rows and columns from zero, while the errors count from one.
    notDigit[3 * 28 + 11] = 'x'; // row 4, column 12
    std::string shortRow = StageText("\n");
    // A digit taken from the middle still leaves an unbroken run of 25. The fault is therefore
    // placed at column 26, where the missing digit should have been, not where it was cut.
    shortRow.erase(2 * 27 + 20, 1); // row 3 has 25 digits
    std::string longRow = StageText("\r\n");
    // The extra digit is the 27th character of its row, so the fault points at column 27, the
    // first place where only a line end may stand.
    longRow.insert(6 * 28 + 26, "0"); // row 7 has 27 digits
    std::string loneReturn = StageText("\r\n");
    loneReturn.erase(28 + 27, 1); // row 2 ends in CR alone
    // The text may stop right after the last digit, but a CR there still needs its LF. This is the
    // fault at the very end of the text.
    std::string lastLoneReturn = StageText("\r\n", false) + "\r";
    const std::string fewRows = StageText("\r\n").substr(0, 9 * 28);
    // Four whole rows and ten digits. The text ends before the row does, so this counts as too few
    // rows, not as a short row, and points at row 5, column 11.
    const std::string cutRow = StageText("\n").substr(0, 27 * 4 + 10);
    std::string nul = StageText("\n");
    // The string keeps its length with a NUL inside. The message names such a byte in hex, because
    // it cannot be shown between quotes.
    nul[0] = '\0';
    const struct {
        const char* name;
        std::string text;
        StageProblem problem;
        int row, column;
        const char* message;
    } table[] = {
        {"not a digit", notDigit, StageNotDigit, 4, 12, "s.txt: row 4, column 12: 'x' is not a digit"},
        {"NUL byte", nul, StageNotDigit, 1, 1, "s.txt: row 1, column 1: byte 0x00 is not a digit"},
        {"short row", shortRow, StageShortRow, 3, 26,
         "s.txt: row 3, column 26: the row ends after 25 digits; it needs 26"},
        {"long row", longRow, StageLongRow, 7, 27,
         "s.txt: row 7, column 27: '0' after 26 digits; the row should end there"},
        {"lone CR", loneReturn, StageLoneReturn, 2, 27,
         "s.txt: row 2, column 27: a carriage return without a line feed after it"},
        {"lone CR after the last row", lastLoneReturn, StageLoneReturn, 15, 27, nullptr},
        {"nine rows", fewRows, StageTooFewRows, 10, 1,
         "s.txt: row 10, column 1: the file ends here; a stage needs 15 rows of 26 digits"},
        {"ends inside a row", cutRow, StageTooFewRows, 5, 11, nullptr},
        {"empty", "", StageTooFewRows, 1, 1, nullptr},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        const Parsed p = Parse(c.text);
        EXPECT_FALSE(p.ok);
        EXPECT_EQ(p.error.problem, c.problem);
        EXPECT_EQ(p.error.row, c.row);
        EXPECT_EQ(p.error.column, c.column);
        // The first and the last cell both keep their 42, even when fourteen good rows come before
        // the fault. The parser must not fill the grid as it goes and then fail.
        EXPECT_EQ(p.grid[0][0], 42);
        EXPECT_EQ(p.grid[25][14], 42);
        // Rows without a message check only the kind and place of the fault.
        if (c.message != nullptr) {
            char line[256];
            DescribeStageError("s.txt", p.error, "", line, sizeof line);
            EXPECT_STREQ(line, c.message);
        }
    }
}

// Gives every test a directory of its own under the system's temporary one and removes it with all
// it holds afterwards. The test's name is part of the path, so tests in one run do not meet each
// other's files.
class RulesStageFile : public RulesTest {
  protected:
    void SetUp() override {
        RulesTest::SetUp();
        dir = std::filesystem::temp_directory_path() /
              ("zembrak-rules-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        // The base class is torn down last, in the reverse of the order in SetUp.
        RulesTest::TearDown();
    }
    std::string Write(const char* name, const std::string& text) {
        const std::filesystem::path path = dir / name;
        // Binary mode keeps CR LF and LF just as given. The unnamed stream closes at the end of
        // this statement, so the file is complete before its path is handed out.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    std::filesystem::path dir;
};

TEST_F(RulesStageFile, LoadingAddsTheBreakableBlocksToBlocksLeft) {
    const std::string path = Write("stage.txt", StageText("\r\n"));
    state.BlocksLeft = 3;
    ASSERT_TRUE(LoadStageFile(path.c_str(), state));
    // The loader adds to the count and does not set it: 3 from before plus 8 breakable blocks, the
    // nine in row 0 less the 6.
    EXPECT_EQ(state.BlocksLeft, 11);
    EXPECT_EQ(state.BlockGrid[5][0], 6);
    EXPECT_EQ(state.BlockGrid[8][0], 9);
    EXPECT_EQ(state.BlockGrid[0][1], 0);
}

TEST_F(RulesStageFile, OnlyUnbreakableBlocksCountNothing) {
    std::string text = StageText("\n");
    for (char& ch : text) {
        if (ch != '\n') {
            // Row 0 turns into nine 6s, which fill the grid but add nothing to BlocksLeft.
            ch = ch == '0' ? '0' : '6';
        }
    }
    const std::string path = Write("metal.txt", text);
    ASSERT_TRUE(LoadStageFile(path.c_str(), state));
    EXPECT_EQ(state.BlocksLeft, 0);
    EXPECT_EQ(state.BlockGrid[0][0], 6);
}

TEST_F(RulesStageFile, AnUnreadableFileChangesNothingAndSaysWhy) {
    std::string broken = StageText("\r\n");
    broken[3 * 28 + 11] = 'x';
    const std::string brokenPath = Write("broken.txt", broken);
    const std::string missingPath = (dir / "missing.txt").string();
    const std::string directoryPath = dir.string();
    const std::string fifoPath = (dir / "fifo.txt").string();
    // Nothing ever writes to this FIFO. The loader has to tell that it is not a regular file
    // without waiting on it.
    ASSERT_EQ(mkfifo(fifoPath.c_str(), 0600), 0);
    const struct {
        const std::string& path;
        const char* expected;
    } table[] = {
        {brokenPath, ": row 4, column 12: 'x' is not a digit"},
        {missingPath, ": cannot read the stage file: No such file or directory"},
        {directoryPath, ": cannot read the stage file: Is a directory"},
        // Opened the ordinary way, a FIFO would wait for a writer for ever.
        {fifoPath, ": cannot read the stage file: not a regular file"},
    };
    for (const auto& c : table) {
        // Both values are set again for each path. They differ from what the stage would load, 1
        // in this cell and 8 more blocks, so even a partial load would show.
        state.BlockGrid[0][0] = 7;
        state.BlocksLeft = 5;
        ::testing::internal::CaptureStderr();
        const bool loaded = LoadStageFile(c.path.c_str(), state);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(loaded) << c.path;
        EXPECT_EQ(state.BlockGrid[0][0], 7);
        EXPECT_EQ(state.BlocksLeft, 5);
        // One line on stderr that names the file and the fault.
        EXPECT_NE(err.find(c.path + c.expected), std::string::npos) << err;
        // The first line feed is also the last character, which means exactly one line was
        // written.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    }
}

TEST_F(RulesStageFile, ARedirectedStageIsReadFromItsOwnFileAndNamedInErrors) {
    const std::string own = Write("own.txt", StageText("\n"));
    std::string broken = StageText("\n");
    broken[0] = '#';
    const std::string ownBroken = Write("own-broken.txt", broken);
    const char* gamePath = "./data/stage1.txt";

    RedirectDataFile(gamePath, own);
    ASSERT_TRUE(LoadStageFile(gamePath, state));
    EXPECT_EQ(state.BlockGrid[8][0], 9);

    // The second redirect for the same path replaces the first. The error must name the file that
    // was really read, not the path the game asked for.
    RedirectDataFile(gamePath, ownBroken);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(LoadStageFile(gamePath, state));
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The redirect outlasts the state of a single load, so it is dealt with before the last check.
    RedirectDataFile(gamePath, "");
    EXPECT_NE(err.find(ownBroken + ": row 1, column 1: '#' is not a digit"), std::string::npos) << err;
}
