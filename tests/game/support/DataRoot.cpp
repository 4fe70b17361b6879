// Building and cleaning up the per-test data roots.
#include "game/support/DataRoot.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <unistd.h>

namespace fs = std::filesystem;

StageRows StageWith(const std::vector<PlacedBlock>& blocks) {
    StageRows rows;
    // Every cell starts as '0', so a stage with no placed blocks is 26 zeros in each row.
    rows.fill(std::string(26, '0'));
    for (const PlacedBlock& b : blocks) {
        // Row comes first, then column: {10, 5, 1} puts '1' at character 10 of row 5. A place
        // outside the grid throws, a repeated cell keeps its last kind, and a kind must be one
        // digit.
        rows.at(b.row).at(b.column) = static_cast<char>('0' + b.kind);
    }
    return rows;
}

std::string GameFixtureDir() {
    return std::string(ZEMBRAK_SOURCE_DIR) + "/tests/fixtures/game";
}

TempDataRoot::TempDataRoot() {
    std::string pattern = (fs::temp_directory_path() / "zembrak-root-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so the path is taken from pattern only afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary directory");
    }
    path_ = pattern;
    // Tests change this copy, never the shared fixtures.
    fs::copy(GameFixtureDir() + "/root/data", path_ + "/data", fs::copy_options::recursive);
}

TempDataRoot::~TempDataRoot() {
    std::error_code ignored;
    // The error code overload reports failure without throwing, which a destructor must not do.
    fs::remove_all(path_, ignored);
}

void TempDataRoot::WriteStage(int number, const StageRows& rows) const {
    std::string text;
    for (const std::string& row : rows) {
        text += row + "\r\n";
    }
    WriteDataFile("stage" + std::to_string(number) + ".txt", text);
}

void TempDataRoot::WriteDataFile(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path_ + "/data/" + name, std::ios::binary | std::ios::trunc);
    out << bytes;
    // A failed open also ends up here, since the stream stays in its failed state through the
    // write.
    if (!out) {
        throw std::runtime_error("cannot write " + name);
    }
}

void TempDataRoot::RemoveDataFile(const std::string& name) const {
    fs::remove(path_ + "/data/" + name);
}
