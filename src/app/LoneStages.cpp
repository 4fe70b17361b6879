// Finding the player's stage files and their records by the stage's key, the hash of its file.
#include "app/LoneStages.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "besttimes/RecordBook.h"
#include "besttimes/RecordsFolder.h"
#include "game/RulesVersion.h"
#include "recording/DataIdentity.h"
#include "stageset/StageNames.h"

namespace fs = std::filesystem;

// Looks only at the top level of `folder`, and lists a stage whether or not it has a record. An
// empty or unopenable folder gives an empty list.
std::vector<LoneStage> ListLoneStages(const std::string& folder, const std::string& recordsFolder) {
    std::vector<LoneStage> stages;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !folder.empty() && !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        // The type check has its own error code, so one unreadable entry is skipped without ending
        // the loop.
        if (!it->is_regular_file(typeError) || it->path().extension() != ".txt") {
            continue;
        }
        LoneStage stage;
        stage.path = it->path().string();
        stage.name = StageNameOfFile(stage.path);
        const std::string key = HashDataFile(stage.path);
        // A hash of "-" is no key, so that stage is listed without a record.
        if (key != "-" && ReadLoneStageRecord(recordsFolder, key, stage.record)) {
            stage.hasRecord = true;
            stage.recordPath = recordsFolder + "/" + RecordFileName(RecordKind::Stage, key, RulesVersion);
        }
        stages.push_back(stage);
    }
    // Directory order is unspecified. Paths compare as text: "stage10.txt" comes before
    // "stage2.txt".
    std::sort(stages.begin(), stages.end(),
              [](const LoneStage& a, const LoneStage& b) { return a.path < b.path; });
    return stages;
}
