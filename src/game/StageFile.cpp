// Reading and checking stage files. Only the first fifteen rows matter, so the reader never takes more
// bytes than they can fill and a huge or endless file cannot stall the start of a stage.
#include "game/StageFile.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/DataFiles.h"
#include "platform/Window.h"

namespace {

// Row and column are stored as passed, counted from 1. The result is false so that a caller can
// record the problem and leave in one statement.
bool Fail(StageTextError& error, StageProblem problem, int row, int column, unsigned char byte) {
    error.problem = problem;
    error.row = row;
    error.column = column;
    error.byte = byte;
    return false;
}

} // namespace

// Expects 15 rows of 26 digits, each ended by a line feed or by a carriage return and line feed;
// the two may be mixed, and the last row may have no ending. The shortest valid text is therefore
// 15 * 26 + 14 = 404 bytes. On failure the caller's grid is untouched and `error` names the first
// bad place.
bool ParseStageText(const char* bytes, std::size_t size, int (&grid)[GridColumns][GridRows],
                    StageTextError& error) {
    int parsed[GridColumns][GridRows];
    std::size_t at = 0;
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column, ++at) {
            // The bound is tested before the byte is read. Empty input fails here at row 1, column
            // 1.
            if (at >= size) {
                return Fail(error, StageTooFewRows, row + 1, column + 1, 0);
            }
            // As unsigned, a byte of 0x80 or more does not turn negative and is reported with its
            // real value.
            const unsigned char byte = static_cast<unsigned char>(bytes[at]);
            // Tested before the digit check, so that an early line end is reported as a short row
            // and not as a bad character.
            if (byte == '\r' || byte == '\n') {
                return Fail(error, StageShortRow, row + 1, column + 1, byte);
            }
            if (byte < '0' || byte > '9') {
                return Fail(error, StageNotDigit, row + 1, column + 1, byte);
            }
            // The text runs along rows while the grid is indexed by column first, so the digits do
            // not land in memory in file order.
            parsed[column][row] = byte - '0';
        }
        const bool lastRow = row == GridRows - 1;
        // Here `at` stands just past the row's 26th digit. Running out of bytes is accepted only
        // after row 15.
        if (at >= size) {
            if (lastRow) {
                break;
            }
            return Fail(error, StageTooFewRows, row + 1, GridColumns + 1, 0);
        }
        const unsigned char end = static_cast<unsigned char>(bytes[at]);
        if (end == '\r') {
            if (at + 1 >= size || bytes[at + 1] != '\n') {
                return Fail(error, StageLoneReturn, row + 1, GridColumns + 1, end);
            }
            at += 2;
        } else if (end == '\n') {
            at += 1;
        } else {
            return Fail(error, StageLongRow, row + 1, GridColumns + 1, end);
        }
    }
    // Every cell of `parsed` has been filled once the loops end without a failure, so the whole
    // array can be copied.
    std::memcpy(grid, parsed, sizeof parsed);
    error = StageTextError{};
    return true;
}

void DescribeStageError(const char* path, const StageTextError& error, const char* systemError, char* out,
                        std::size_t outSize) {
    if (outSize == 0) {
        return;
    }
    // A file that could not be read has no row or column to report, so it gets its own form of
    // message.
    if (error.problem == StageCannotOpen) {
        std::snprintf(out, outSize, "%s: cannot read the stage file: %s", path,
                      systemError != nullptr ? systemError : "");
        return;
    }
    char byteText[16];
    // Visible ASCII characters are quoted; a space, a control byte or a byte above 0x7e is given
    // in hex, so a space reads as byte 0x20.
    if (error.byte >= 0x21 && error.byte <= 0x7e) {
        std::snprintf(byteText, sizeof byteText, "'%c'", error.byte);
    } else {
        std::snprintf(byteText, sizeof byteText, "byte 0x%02X", error.byte);
    }
    char what[96];
    switch (error.problem) {
    case StageNotDigit:
        std::snprintf(what, sizeof what, "%s is not a digit", byteText);
        break;
    case StageShortRow:
        // The column is that of the line end itself: a row that stops after 20 digits fails at
        // column 21, and 21 - 1 gives the 20.
        std::snprintf(what, sizeof what, "the row ends after %d digits; it needs %d", error.column - 1,
                      GridColumns);
        break;
    case StageLongRow:
        std::snprintf(what, sizeof what, "%s after %d digits; the row should end there", byteText,
                      GridColumns);
        break;
    case StageLoneReturn:
        std::snprintf(what, sizeof what, "a carriage return without a line feed after it");
        break;
    case StageTooFewRows:
        std::snprintf(what, sizeof what, "the file ends here; a stage needs %d rows of %d digits", GridRows,
                      GridColumns);
        break;
    default:
        std::snprintf(what, sizeof what, "unreadable");
        break;
    }
    std::snprintf(out, outSize, "%s: row %d, column %d: %s", path, error.row, error.column, what);
}

int CountBreakableBlocks(const int (&grid)[GridColumns][GridRows]) {
    int count = 0;
    for (const auto& column : grid) {
        for (int kind : column) {
            // Kind 6 never breaks, so counting it would keep BlocksLeft from reaching 0. A kind 3
            // block counts once, because its hits go 3, 2, 1, 0 and only the last one lowers
            // BlocksLeft.
            if (kind != 0 && kind != 6) {
                ++count;
            }
        }
    }
    return count;
}

bool ReadStageGrid(const char* path, int (&grid)[GridColumns][GridRows], std::vector<unsigned char>& text,
                   std::string& message) {
    std::string systemError;
    StageTextError error;
    // When the read fails nothing is parsed, and systemError supplies the reason in the message.
    if (!ReadDataFileHead(path, StageTextRead, LargestStageFile, text, systemError)) {
        error.problem = StageCannotOpen;
    } else if (ParseStageText(reinterpret_cast<const char*>(text.data()), text.size(), grid, error)) {
        return true;
    }
    // A very long path is cut to fit these 512 bytes, which can also cut off the reason after it.
    char line[512];
    DescribeStageError(DataFilePath(path), error, systemError.c_str(), line, sizeof line);
    message = line;
    return false;
}

bool LoadStageFile(const char* path, GameState& state) {
    // The file is read into a local grid, so a failure leaves the state's blocks and their count
    // as they were.
    int grid[GridColumns][GridRows];
    std::vector<unsigned char> text;
    std::string message;
    if (!ReadStageGrid(path, grid, text, message)) {
        ReportError(message.c_str());
        return false;
    }
    std::memcpy(state.BlockGrid, grid, sizeof grid);
    // This adds to the old value, so it relies on StartStage having set BlocksLeft to 0. A stage
    // holding only kinds 0 and 6 adds nothing, and ApplyClearRule then treats it as cleared.
    state.BlocksLeft += CountBreakableBlocks(grid);
    return true;
}
