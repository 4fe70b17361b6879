// The editor's reading and writing of stage files, through the game's own parser.
#include "editor/EditFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "game/StageFile.h"
#include "recording/SafeFile.h"

namespace fs = std::filesystem;

namespace {

// Row by row, the first 26 bytes of each of the first 15 lines; a digit is its kind, anything else 0.
void ReadWhatCanBeRead(const std::vector<unsigned char>& bytes, EditGrid& grid) {
    grid = EditGrid{};
    std::size_t at = 0;
    for (int row = 0; row < GridRows && at < bytes.size(); ++row) {
        // Every byte up to the line feed moves the column on, but only the first 26 can fill a
        // cell: a line of 30 digits loses its last four, a short one leaves its other cells 0, and
        // a CR is passed over like any non-digit.
        for (int column = 0; at < bytes.size() && bytes[at] != '\n'; ++at, ++column) {
            if (column < GridColumns && bytes[at] >= '0' && bytes[at] <= '9') {
                grid.cells[column][row] = bytes[at] - '0';
            }
        }
        ++at; // past the line feed
    }
}

} // namespace

EditOpen OpenStageForEdit(const std::string& path, EditGrid& grid, std::string& message) {
    std::error_code ec;
    grid = EditGrid{};
    message.clear();
    // The link itself is looked at, so a link to nowhere is not taken for a new file. Any failure
    // other than "not found" goes on to the reader, whose message then tells of it.
    if (fs::symlink_status(path, ec).type() == fs::file_type::not_found) {
        return EditOpen::New;
    }
    int read[GridColumns][GridRows];
    std::vector<unsigned char> bytes;
    if (ReadStageGrid(path.c_str(), read, bytes, message)) {
        std::memcpy(grid.cells, read, sizeof read);
        return EditOpen::Read;
    }
    // When the reader got no bytes at all, this leaves the grid empty.
    ReadWhatCanBeRead(bytes, grid);
    return EditOpen::Refused;
}

std::string StageFileText(const EditGrid& grid) {
    std::string text;
    // 26 digits and CR LF make 28 bytes a row, 420 for the fifteen rows.
    text.reserve(GridRows * (GridColumns + 2));
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            // One character a cell holds only for kinds 0 to 9; a 10 would come out as a colon.
            text += static_cast<char>('0' + grid.cells[column][row]);
        }
        text += "\r\n";
    }
    return text;
}

bool SaveStage(const std::string& path, const EditGrid& grid, std::string& error) {
    const std::string text = StageFileText(grid);
    int readBack[GridColumns][GridRows];
    StageTextError fault;
    if (!ParseStageText(text.data(), text.size(), readBack, fault) ||
        std::memcmp(readBack, grid.cells, sizeof readBack) != 0) {
        error = "not saved: the game would not read " + path + " as edited";
        return false;
    }
    const fs::path folder = fs::path(path).parent_path();
    std::error_code ec;
    // A bare file name has no parent, and there is no folder to make for it. A folder already
    // there leaves `ec` clear.
    if (!folder.empty()) {
        fs::create_directories(folder, ec);
        if (ec) {
            error = "cannot make the folder " + folder.string() + ": " + ec.message();
            return false;
        }
    }
    return WriteFileSafely(path, text, error);
}
