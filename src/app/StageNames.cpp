// A stage's and its set's display names, from the names kept for the stages played.
#include "app/StageNames.h"

#include "app/overlay/Words.h"
#include "stageset/StageNames.h"

namespace {

constexpr Words StageWord{"Stage ", "ステージ"};

} // namespace

std::string SetDisplayName(const std::string&) {
    return PlayedSetName();
}

std::string StageDisplayName(int stage, const std::string& language) {
    if (stage < 0 || stage >= StageCount) {
        return "";
    }
    const std::string name = PlayedStageName(stage);
    return name.empty() ? StageWord.In(language) + std::to_string(stage + 1) : name;
}
