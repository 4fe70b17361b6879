// Opening the stage just checked in the real game: zembrak --stage FILE, found beside this program.
#pragma once

#include <string>

// Replaces this process with the game playing `stage` as its first stage (with `tune` when not empty, on
// the data in `dataFolder` when not empty). Returns only when no game could be started, after a line on
// stderr.
void OpenStageInGame(const std::string& stage, const std::string& tune, const std::string& dataFolder);
