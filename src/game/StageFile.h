// Stage files: fifteen rows of twenty-six digits, checked whole before they reach the block grid.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "game/GameState.h"

enum StageProblem : int {
    StageFine = 0,
    StageCannotOpen, // the file is missing or unreadable
    StageNotDigit,   // a byte other than 0-9 inside a row
    StageShortRow,   // a line end before the 26th digit
    StageLongRow,    // something other than a line end after the 26th digit
    StageLoneReturn, // a carriage return not followed by a line feed
    StageTooFewRows, // the text ends before the 15th row is complete
};

// The bytes of a stage file the game reads: fifteen rows of 26 digits with two-byte line ends.
inline constexpr std::size_t StageTextRead = GridRows * (GridColumns + 2);
// A stage is 420 bytes, and notes after its rows take a few lines more; a file of more than 64 KiB, 150
// stages' worth, is no stage file (a sparse 2 GB file, a disk image) and is refused before a byte is read,
// by every reader of stages. Reading that much, were it a stage, costs no time a frame would notice.
inline constexpr std::size_t LargestStageFile = 64u << 10;

struct StageTextError {
    StageProblem problem = StageFine;
    int row = 0;    // 1-based
    int column = 0; // 1-based: the byte at fault
    unsigned char byte = 0;
};

// Checks the text and, only when all of it is well-formed, writes every cell of `grid`.
// Rows end in CR LF or LF; the last row's line end is optional; bytes after the 15th row are ignored.
bool ParseStageText(const char* bytes, std::size_t size, int (&grid)[GridColumns][GridRows],
                    StageTextError& error);

// One line naming the file, the row, the column and the fault, e.g.
// "./data/stage3.txt: row 4, column 12: 'x' is not a digit". `systemError` says why for StageCannotOpen.
void DescribeStageError(const char* path, const StageTextError& error, const char* systemError, char* out,
                        std::size_t outSize);

// The number of cells that count towards BlocksLeft: every kind other than 0 and 6.
int CountBreakableBlocks(const int (&grid)[GridColumns][GridRows]);

// Reads and checks a stage file (its first fifteen rows at most) into `grid`, leaving the bytes read in
// `text`; or false with the one line that names the file and the fault in `message`.
bool ReadStageGrid(const char* path, int (&grid)[GridColumns][GridRows], std::vector<unsigned char>& text,
                   std::string& message);

// Reads the stage file into BlockGrid and adds its blocks to BlocksLeft. On any fault the grid and
// BlocksLeft are left as they were, one line goes to stderr, and the result is false.
bool LoadStageFile(const char* path, GameState& state);
