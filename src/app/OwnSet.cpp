// Writing a set folder from the player's stage files, each file through the game's safe writer.
#include "app/OwnSet.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "game/StageFile.h"
#include "recording/SafeFile.h"
#include "stageset/StageNames.h"

namespace fs = std::filesystem;

std::string OwnSetFolder(const std::string& setsFolder, const std::string& name) {
    return (fs::path(setsFolder) / name).string();
}

bool MakeOwnSet(const std::string& setsFolder, const std::string& name,
                const std::string (&stages)[StageCount], std::string& error) {
    if (setsFolder.empty()) {
        error = "no folder for your sets: neither XDG_DATA_HOME nor HOME is set";
        return false;
    }
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
        error = "a set needs a name of its own";
        return false;
    }
    // Every stage read as the game reads it before anything is written.
    std::string texts[StageCount];
    for (int stage = 0; stage < StageCount; ++stage) {
        int grid[GridColumns][GridRows];
        std::vector<unsigned char> bytes;
        if (!ReadStageGrid(stages[stage].c_str(), grid, bytes, error)) {
            return false;
        }
        // The whole file, notes after the grid too: the stage is the same stage, with the same records.
        std::ifstream in(stages[stage], std::ios::binary);
        texts[stage].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const fs::path folder = OwnSetFolder(setsFolder, name);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot make " + folder.string() + ": " + ec.message();
        return false;
    }
    std::string ini = "title = " + name + "\n";
    for (int stage = 0; stage < StageCount; ++stage) {
        const std::string file = (folder / ("stage" + std::to_string(stage + 1) + ".txt")).string();
        if (!WriteFileSafely(file, texts[stage], error)) {
            return false;
        }
        std::string named = StageNameOfFile(stages[stage]).substr(0, 60);
        std::erase_if(named, [](char c) { return c == '\n' || c == '\r'; });
        ini += "stage" + std::to_string(stage + 1) + " = " + named + "\n";
    }
    return WriteFileSafely((folder / "set.ini").string(), ini, error);
}
