// The names of the stages played, kept as the set (or a stage of the player's) is chosen.
#include "stageset/StageNames.h"

#include <filesystem>

namespace {

// Holds one record, shared by the whole program, of the names now in play. Naming the game's
// stages or a set's replaces all of it, while naming the first stage changes a single entry, so
// that call has to come after the others or its name is lost.
struct PlayedNames {
    std::string set = GameSetName;
    std::string author;
    std::string stages[StageCount];
};

PlayedNames& Played() {
    // Built on the first call, so a name asked for before any set is chosen is the game's own.
    static PlayedNames names = [] {
        PlayedNames game;
        for (int stage = 0; stage < StageCount; ++stage) {
            game.stages[stage] = GameStageNames[stage];
        }
        return game;
    }();
    return names;
}

} // namespace

std::string StageNameOfFile(const std::string& path) {
    const std::filesystem::path file(path);
    // Only this exact ending is dropped: "a/my.txt" gives "my", "a/my.lvl" gives "my.lvl".
    return file.extension() == ".txt" ? file.stem().string() : file.filename().string();
}

void NameGameStages() {
    PlayedNames& names = Played();
    names.set = GameSetName;
    names.author.clear();
    for (int stage = 0; stage < StageCount; ++stage) {
        names.stages[stage] = GameStageNames[stage];
    }
}

void NameSetStages(const StageSet& set) {
    PlayedNames& names = Played();
    names.set = set.title;
    names.author = set.author;
    for (int stage = 0; stage < StageCount; ++stage) {
        names.stages[stage] = set.stageNames[stage];
    }
}

void NameFirstStage(const std::string& name) {
    Played().stages[0] = name;
}

std::string PlayedStageName(int stage) {
    return stage >= 0 && stage < StageCount ? Played().stages[stage] : "";
}

std::string PlayedSetName() {
    return Played().set;
}

std::string PlayedSetAuthor() {
    return Played().author;
}
