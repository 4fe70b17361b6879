// Checking a stage set file by file, and standing it behind the game's stage and tune names.
#include "stageset/StageSet.h"

#include <filesystem>
#include <system_error>

#include "game/StageFile.h"
#include "game/StageTable.h"
#include "platform/DataFiles.h"
#include "platform/audio/Music.h"
#include "stageset/SetIni.h"
#include "stageset/StageNames.h"

namespace fs = std::filesystem;

namespace {

// Far more than a title and an author take; a larger file is not a set.ini.
constexpr std::size_t LargestSetIni = 4096;

// Every tune the game plays, each named once.
std::vector<std::string> GameTunes() {
    std::vector<std::string> tunes;
    for (const StageEntry& stage : StageTable) {
        tunes.emplace_back(stage.tune);
    }
    tunes.emplace_back(GameOverTune);
    tunes.emplace_back(ClearTune);
    return tunes;
}

// A set without a set.ini is accepted and left as it was. The caller must already have put the
// folder's name in the title, since that is what stays when the file or its title is missing.
bool ReadIni(const std::string& path, StageSet& set, std::string& message) {
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        return true;
    }
    std::vector<unsigned char> bytes;
    std::string error;
    if (!ReadDataFile(path.c_str(), LargestSetIni, bytes, error)) {
        message = path + ": cannot read it: " + error;
        return false;
    }
    SetIni ini;
    if (!ParseSetIni(std::string(bytes.begin(), bytes.end()), ini, error)) {
        message = path + ": " + error;
        return false;
    }
    if (!ini.title.empty()) {
        set.title = ini.title;
    }
    set.author = ini.author;
    // Copied even when empty, unlike the title: a stage without a name has no fallback here.
    for (int stage = 0; stage < StageCount; ++stage) {
        set.stageNames[stage] = ini.stageNames[stage];
    }
    return true;
}

} // namespace

std::string SetFileFor(const std::string& folder, const std::string& gamePath) {
    return (fs::path(folder) / fs::path(gamePath).filename()).string();
}

// Everything is gathered in a local set and handed over only at the end, so a refusal leaves the
// caller's `set` untouched.
bool ReadStageSet(const std::string& folder, StageSet& set, std::string& message) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        message = folder + ": no such folder; a stage set is a folder of stage1.txt to stage8.txt";
        return false;
    }
    StageSet read;
    read.folder = folder;
    // "./sets/x/" normalises to "sets/x/", which has no file name; its parent path "sets/x" then
    // gives the title "x".
    fs::path name = fs::path(folder).lexically_normal();
    if (!name.has_filename()) { // a folder given with its trailing slash
        name = name.parent_path();
    }
    read.title = name.filename().string();
    for (const StageEntry& stage : StageTable) {
        const std::string path = SetFileFor(folder, stage.file);
        int grid[GridColumns][GridRows];
        std::vector<unsigned char> text;
        // The grid and text are thrown away, as reading them is the check. No stage is skipped:
        // one that fails refuses the whole set.
        if (!ReadStageGrid(path.c_str(), grid, text, message)) {
            return false;
        }
        // Kept under the game's name, not the set's path, because redirection looks files up by
        // that name.
        read.files.emplace_back(stage.file);
    }
    for (const std::string& tune : GameTunes()) {
        const std::string path = SetFileFor(folder, tune);
        // Tunes are optional: one the set lacks stays out of `files`, so the game's own goes on
        // playing.
        if (!fs::exists(path, ec)) {
            continue;
        }
        PreparedTune prepared;
        std::string error;
        if (!ReadTuneFile(path.c_str(), prepared, error)) {
            message = path + ": cannot play the tune: " + error;
            return false;
        }
        read.files.push_back(tune);
    }
    if (!ReadIni((fs::path(folder) / "set.ini").string(), read, message)) {
        return false;
    }
    set = read;
    return true;
}

void PlayStageSet(const StageSet& set) {
    // Must come first: it clears what an earlier set redirected and this one may not bring, and it
    // resets the names that the last step then fills in.
    PlayGameStages();
    for (const std::string& file : set.files) {
        RedirectDataFile(file, SetFileFor(set.folder, file));
    }
    NameSetStages(set);
}

// Goes through the same stage and tune names that reading a set draws on, so no file a set can
// list is left out.
void PlayGameStages() {
    for (const StageEntry& stage : StageTable) {
        RedirectDataFile(stage.file, "");
    }
    for (const std::string& tune : GameTunes()) {
        RedirectDataFile(tune, "");
    }
    NameGameStages();
}
