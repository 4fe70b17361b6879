// The editor's model: undo and redo over many steps and strokes, files saved exactly as the game reads
// them (a table of edits, each saved and read back by the game's own loader, cell for cell), files
// opened as the game reads them, and the autoplayer's run through the real checker.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "editor/AutoplayRun.h"
#include "editor/EditFile.h"
#include "editor/StageEdit.h"
#include "game/StageFile.h"

namespace fs = std::filesystem;

namespace {

// Drives the stage editor's parts from the edit in memory to the file and on to the checker.
// StageEdit holds a grid with its undo history, SaveStage and OpenStageForEdit carry a grid to and
// from disk, and LoadStageFile, the game's loader, judges what was saved. AutoplayRun hands a grid
// to the checker program and gives back its report as results per seed. Files made here live in a
// TempFolder that removes itself.
struct Placed {
    int column;
    int row;
    int kind;
};

class TempFolder {
  public:
    TempFolder() {
        char pattern[] = "/tmp/zembrak-editor-XXXXXX";
        path_ = mkdtemp(pattern) ? pattern : "";
    }
    ~TempFolder() {
        // The overload taking an error code reports failure through it, so a failed clean-up does
        // not throw out of a destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // file is complete before the next call opens it.
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(StageEdit, UndoesAndRedoesEveryStepOfAHundredAndMore) {
    StageEdit edit;
    std::vector<EditGrid> after;
    for (int step = 0; step < 150; ++step) {
        // Each step paints a cell not touched before, going along the rows, with a kind from 1 to
        // 9. None repeats what the empty cell held, so all 150 count as steps; step 81, for
        // example, puts kind 1 at column 3, row 3.
        ASSERT_TRUE(edit.Set(step % GridColumns, (step / GridColumns) % GridRows, 1 + step % 9));
        after.push_back(edit.Grid());
    }
    EXPECT_FALSE(edit.Set(0, 0, edit.At(0, 0))) << "a cell set to what it holds is no step";
    EXPECT_EQ(edit.UndoSteps(), 150u);
    for (int step = 149; step >= 0; --step) {
        ASSERT_TRUE(edit.Undo());
        // Undoing step n must leave the grid as it stood after step n - 1, and undoing step 0
        // leaves the empty grid.
        EXPECT_EQ(edit.Grid(), step > 0 ? after[step - 1] : EditGrid{}) << step;
    }
    EXPECT_FALSE(edit.Undo());
    // Nothing has been saved yet, so the empty grid an edit begins with is what counts as
    // unchanged.
    EXPECT_FALSE(edit.Changed());
    for (int step = 0; step < 150; ++step) {
        ASSERT_TRUE(edit.Redo());
        EXPECT_EQ(edit.Grid(), after[step]) << step;
    }
    EXPECT_FALSE(edit.Redo());

    // A new step after an undo drops what could have been done again.
    edit.Undo();
    // This cell holds kind 1 from step 81. The new kind has to differ, since setting the same one
    // would be no step and would not show that redo is dropped.
    edit.Set(3, 3, 6);
    EXPECT_FALSE(edit.CanRedo());

    // The history keeps its depth, the oldest steps falling away.
    StageEdit deep;
    for (std::size_t step = 0; step < StageEdit::UndoDepth + 5; ++step) {
        // The kind alternates between 1 and 2, so each pass changes the cell and adds a step to
        // the history.
        deep.Set(0, 0, 1 + step % 2);
    }
    std::size_t undone = 0;
    while (deep.Undo()) {
        ++undone;
    }
    EXPECT_EQ(undone, StageEdit::UndoDepth);
}

TEST(StageEdit, ADragIsOneStepAndSavingMarksTheEditUnchanged) {
    StageEdit edit;
    edit.Set(0, 0, 5);
    edit.BeginStroke();
    for (int column = 0; column < 10; column += 2) {
        edit.Set(column, 4, 8);
    }
    // This changes a cell from 8 to 3 within the stroke. The undo below must still bring it back
    // to 0, its value before the drag, and not to the 8 painted on the way.
    edit.Set(4, 4, 3); // the drag crosses a cell it has painted
    edit.EndStroke();
    // The lone block is one step, and the six calls of the stroke together are the other.
    EXPECT_EQ(edit.UndoSteps(), 2u);
    EXPECT_EQ(edit.At(4, 4), 3);
    edit.Undo();
    for (int column = 0; column < 10; ++column) {
        EXPECT_EQ(edit.At(column, 4), 0) << column;
    }
    EXPECT_EQ(edit.At(0, 0), 5);
    EXPECT_TRUE(edit.Changed());
    // The saved point lies in the middle of the history, with the stroke undone but still
    // redoable. Moving off it by redo counts as changed, and coming back by undo does not.
    edit.MarkSaved();
    EXPECT_FALSE(edit.Changed());
    edit.Redo();
    EXPECT_TRUE(edit.Changed());
    edit.Undo();
    EXPECT_FALSE(edit.Changed()) << "back where it was saved";
    // Nothing outside the grid or the kinds.
    EXPECT_FALSE(edit.Set(GridColumns, 0, 1));
    EXPECT_FALSE(edit.Set(0, GridRows, 1));
    // Kinds run from 0, an empty cell, to 9, the largest that fits the single digit a cell has in
    // the file.
    EXPECT_FALSE(edit.Set(0, 0, 10));
}

TEST(EditFile, EachEditSavedIsReadBackByTheGameCellForCell) {
    std::vector<Placed> everyCell;
    for (int column = 0; column < GridColumns; ++column) {
        for (int row = 0; row < GridRows; ++row) {
            // Neighbouring cells get different kinds, so a cell read one place off would show as a
            // mismatch.
            everyCell.push_back({column, row, 1 + (column + row) % 9});
        }
    }
    const struct {
        const char* name;
        std::vector<Placed> cells;
    } edits[] = {
        {"empty", {}},
        {"the nine kinds in a row",
         {{0, 0, 1},
          {2, 0, 2},
          {4, 0, 3},
          {6, 0, 4},
          {8, 0, 5},
          {10, 0, 6},
          {12, 0, 7},
          {14, 0, 8},
          {16, 0, 9}}},
        {"the last column and row", {{25, 14, 9}, {25, 0, 3}, {0, 14, 7}}},
        {"blocks side by side", {{3, 5, 1}, {4, 5, 2}, {5, 5, 3}}},
        {"metal alone", {{10, 7, 6}, {12, 7, 6}}},
        {"every cell", everyCell},
    };
    TempFolder folder;
    for (const auto& edit : edits) {
        StageEdit stage;
        for (const Placed& p : edit.cells) {
            stage.Set(p.column, p.row, p.kind);
        }
        // The stages folder does not exist before the first save, so SaveStage has to create it.
        const std::string path = folder / ("stages/" + std::string(edit.name) + ".txt");
        std::string error;
        ASSERT_TRUE(SaveStage(path, stage.Grid(), error)) << edit.name << ": " << error;
        // Each row is written in full and ends in CR LF, even on an empty stage: 15 * (26 + 2) =
        // 420 bytes.
        EXPECT_EQ(ReadBytes(path).size(), static_cast<std::size_t>(GridRows * (GridColumns + 2)))
            << edit.name;

        GameState state;
        state.BlocksLeft = 0;
        ASSERT_TRUE(LoadStageFile(path.c_str(), state)) << edit.name;
        int breakable = 0;
        for (int column = 0; column < GridColumns; ++column) {
            for (int row = 0; row < GridRows; ++row) {
                EXPECT_EQ(state.BlockGrid[column][row], stage.At(column, row))
                    << edit.name << " at column " << column << ", row " << row;
                // Kind 6 is metal and is left out of the count: the row of nine kinds gives 8, and
                // metal alone gives 0.
                breakable += stage.At(column, row) != 0 && stage.At(column, row) != 6;
            }
        }
        EXPECT_EQ(state.BlocksLeft, breakable) << edit.name;

        EditGrid reopened;
        std::string message;
        EXPECT_EQ(OpenStageForEdit(path, reopened, message), EditOpen::Read) << message;
        EXPECT_EQ(reopened, stage.Grid()) << edit.name;
    }
}

TEST(EditFile, AGridTheGameWouldNotReadIsNeverWritten) {
    TempFolder folder;
    const std::string path = folder / "kept.txt";
    // A refused save must leave the old file as it was, so there has to be one to compare
    // afterwards.
    WriteBytes(path, "the player's own file\n");
    EditGrid odd;
    odd.cells[3][3] = 12;
    std::string error;
    EXPECT_FALSE(SaveStage(path, odd, error));
    EXPECT_EQ(error, "not saved: the game would not read " + path + " as edited");
    EXPECT_EQ(ReadBytes(path), "the player's own file\n");

    // New files cannot be created under /proc, even by root, so this write fails whoever runs the
    // test. The message must name the path and stay on one line.
    EXPECT_FALSE(SaveStage("/proc/zembrak-stage.txt", EditGrid{}, error));
    EXPECT_NE(error.find("/proc/zembrak-stage.txt"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST(EditFile, OpensAsTheGameReadsAndKeepsWhatARefusedFileHolds) {
    TempFolder folder;
    EditGrid grid;
    std::string message;
    // A path with no file is a new stage, told apart from a refused one, and it gives an empty
    // grid.
    EXPECT_EQ(OpenStageForEdit(folder / "new.txt", grid, message), EditOpen::New);
    EXPECT_EQ(grid, EditGrid{});

    // Rows ending in LF alone: the game reads them, so the editor does.
    std::string lfOnly;
    for (int row = 0; row < GridRows; ++row) {
        lfOnly += row == 2 ? "00000000000000000000000090\n" : "00000000000000000000000000\n";
    }
    WriteBytes(folder / "lf.txt", lfOnly);
    EXPECT_EQ(OpenStageForEdit(folder / "lf.txt", grid, message), EditOpen::Read);
    EXPECT_EQ(grid.cells[24][2], 9);

    // A stray letter: the game's own line, and every digit around it kept.
    std::string broken = StageFileText(grid);
    // A row takes 28 characters with its CR LF, so this is row 1, column 2 counted from 0; the
    // message counts from 1 and says row 2, column 3.
    broken[1 * 28 + 2] = 'x';
    broken[1 * 28 + 4] = '7';
    WriteBytes(folder / "broken.txt", broken);
    EXPECT_EQ(OpenStageForEdit(folder / "broken.txt", grid, message), EditOpen::Refused);
    EXPECT_EQ(message, folder / "broken.txt" + ": row 2, column 3: 'x' is not a digit");
    // The stray letter becomes an empty cell, while the 7 after it in the same row and the 9 in
    // the next row survive.
    EXPECT_EQ(grid.cells[2][1], 0);
    EXPECT_EQ(grid.cells[4][1], 7);
    EXPECT_EQ(grid.cells[24][2], 9);

    // Too few rows.
    WriteBytes(folder / "short.txt", "00300000000000000000000000\r\n");
    EXPECT_EQ(OpenStageForEdit(folder / "short.txt", grid, message), EditOpen::Refused);
    // Refused for its missing rows, the file still hands over the one row it has.
    EXPECT_EQ(grid.cells[2][0], 3);
}

TEST(AutoplayRun, ReadsEachSeedOfTheCheckersReport) {
    // The three seeds cover the three endings. Running out of frames sets neither cleared nor
    // gameOver, and the last line also checks the singular "1 ball lost".
    const AutoplayResult result =
        ReadCheckerReport("x.txt:\n  blocks: 2 to break, kind 1: 2\n"
                          "  seed 1: cleared after 2917 frames, 0 balls lost\n"
                          "  seed 2: GAME OVER after 812 frames, 3 balls lost\n"
                          "  seed 3: NOT CLEARED (frame budget) after 40000 frames, 1 ball lost\n"
                          "  FAIL\n");
    ASSERT_EQ(result.seeds.size(), 3u);
    EXPECT_TRUE(result.seeds[0].cleared);
    EXPECT_EQ(result.seeds[0].frames, 2917);
    EXPECT_TRUE(result.seeds[1].gameOver);
    EXPECT_EQ(result.seeds[1].ballsLost, 3);
    EXPECT_FALSE(result.seeds[2].cleared || result.seeds[2].gameOver);
    EXPECT_EQ(result.seeds[2].frames, 40000);
    EXPECT_EQ(result.seeds[2].ballsLost, 1);
    // One cleared seed among three is not enough for the run to count as cleared.
    EXPECT_FALSE(result.Cleared());
    EXPECT_EQ(ReadCheckerReport("").problem, "the checker gave no result");
}

TEST(AutoplayRun, PlaysTheEditWithTheRealCheckerOnItsOwnThread) {
    const std::string checker = std::string(ZEMBRAK_BINARY_DIR) + "/tools/stagecheck/zembrak-stagecheck";
    // The checker is a separate program that may not have been built, in which case the test is
    // skipped and does not fail.
    if (access(checker.c_str(), X_OK) != 0) {
        GTEST_SKIP() << "no checker built at " << checker;
    }
    StageEdit edit;
    for (int column = 2; column < 24; column += 4) {
        edit.Set(column, 5, 1);
    }
    AutoplayRun run;
    std::string error;
    ASSERT_TRUE(run.Start(checker, ZEMBRAK_SOURCE_DIR, edit.Grid(), error)) << error;
    // Polls every 50 ms for at most 1200 rounds, about a minute, so a hung checker fails the
    // assertion below and does not block the suite.
    for (int waited = 0; !run.Finished() && waited < 1200; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(run.Finished());
    EXPECT_FALSE(run.Running());
    const AutoplayResult result = run.Result();
    EXPECT_EQ(result.problem, "");
    ASSERT_EQ(result.seeds.size(), static_cast<std::size_t>(AutoplayRun::Seeds));
    for (const SeedResult& seed : result.seeds) {
        EXPECT_TRUE(seed.cleared) << "seed " << seed.seed;
        EXPECT_GT(seed.frames, 0);
    }

    // Stopped halfway, the run ends at once and says so.
    edit.Set(12, 2, 3);
    // The same object is started a second time, so a finished run must leave it ready for another.
    ASSERT_TRUE(run.Start(checker, ZEMBRAK_SOURCE_DIR, edit.Grid(), error)) << error;
    run.Stop();
    // There is no waiting loop here: the run must already be over when Stop returns.
    EXPECT_FALSE(run.Running());
}

} // namespace
