// The set's name as set.ini gives it and a stage's by its number: the one place a stage's display name is
// made, so that names a stage file may one day carry change nothing else.
#include "app/StageNames.h"

#include "app/overlay/Words.h"

namespace {

constexpr Words OwnStages{"Zembrak", "Zembrak"};
constexpr Words StageWord{"Stage ", "ステージ"};

std::string& PlayedTitle() {
    static std::string title;
    return title;
}

} // namespace

void NoteSetPlayed(const std::string& title) {
    PlayedTitle() = title;
}

std::string SetDisplayName(const std::string& language) {
    return PlayedTitle().empty() ? OwnStages.In(language) : PlayedTitle();
}

std::string StageDisplayName(int stage, const std::string& language) {
    return StageWord.In(language) + std::to_string(stage + 1);
}
