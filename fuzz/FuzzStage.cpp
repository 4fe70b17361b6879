// Fuzzes the stage reader: the text check in memory and the game's own load from a file must agree.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "FuzzFile.h"
#include "game/GameState.h"
#include "game/StageFile.h"

namespace {

void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stdout, "stage reader: %s\n", what);
        std::abort();
    }
}

// Both parameters are references to whole arrays, so sizeof covers every cell; with pointer
// parameters it would cover only a pointer.
bool SameGrid(const int (&a)[GridColumns][GridRows], const int (&b)[GridColumns][GridRows]) {
    return std::memcmp(a, b, sizeof a) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Lies outside 0-9, so a cell the parser leaves unwritten in an accepted text fails the range
    // check below, and a write during a refused one shows up at the corners.
    constexpr int Untouched = -7;
    int grid[GridColumns][GridRows];
    for (auto& column : grid) {
        for (int& cell : column) {
            cell = Untouched;
        }
    }
    StageTextError error;
    const bool parsed = ParseStageText(reinterpret_cast<const char*>(data), size, grid, error);
    if (parsed) {
        for (const auto& column : grid) {
            for (int cell : column) {
                Require(cell >= 0 && cell <= 9, "a cell outside 0-9 was accepted");
            }
        }
    } else {
        Require(error.problem != StageFine, "a refusal names no fault");
        Require(grid[0][0] == Untouched && grid[GridColumns - 1][GridRows - 1] == Untouched,
                "a refused text changed the grid");
        char line[256];
        // With no zero byte in the buffer beforehand, a terminator found afterwards must have been
        // written by DescribeStageError.
        std::memset(line, 'x', sizeof line);
        DescribeStageError("./data/stage1.txt", error, "", line, sizeof line);
        Require(std::memchr(line, '\0', sizeof line) != nullptr, "the error line is not terminated");
    }

    const std::string& path = ScratchPath(".txt");
    WriteScratch(path, data, size);
    static GameState state; // large: kept off the stack
    // The static object outlives the call, so it is reset to keep one input's blocks out of the
    // next.
    state = GameState{};
    // A start other than zero tells adding from overwriting: with 12 breakable blocks the load
    // must give 17, not 12.
    state.BlocksLeft = 5;
    const bool loaded = LoadStageFile(path.c_str(), state);
    if (loaded) {
        // When `parsed` is false the grid still holds the filler, so it is compared only after an
        // accepted text.
        Require(parsed && SameGrid(state.BlockGrid, grid), "the file load and the text check disagree");
        Require(state.BlocksLeft == 5 + CountBreakableBlocks(grid),
                "BlocksLeft was not raised by the blocks");
    } else {
        Require(state.BlocksLeft == 5, "a refused file changed BlocksLeft");
        Require(!parsed, "a well-formed stage file was refused");
    }
    return 0;
}
