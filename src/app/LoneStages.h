// The player's stage files played on their own (those made in the editor, the stages of the day): each
// with the name it goes by and its record, for the records screen, apart from the sets' stages.
#pragma once

#include <string>
#include <vector>

#include "besttimes/RecordEntry.h"

struct LoneStage {
    std::string name; // the file's name without ".txt"
    std::string path;
    bool hasRecord = false;
    RecordEntry record;
    std::string recordPath;
};

// The .txt files in `folder`, by name, each with its record in `recordsFolder` when it has one.
std::vector<LoneStage> ListLoneStages(const std::string& folder, const std::string& recordsFolder);
