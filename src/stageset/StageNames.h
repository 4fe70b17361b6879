// What the stages now played are called: the set's name and each stage's, kept as a set or a stage file
// is chosen, for the screens (app/StageNames) to show. The game's own eight have names of their own, a set's
// come from its set.ini, and a stage played from a file alone is named by the file.
#pragma once

#include <string>

#include "stageset/StageSet.h"

// The game's own stages and the set they make.
inline constexpr const char* GameSetName = "Zembrak";
inline constexpr const char* GameStageNames[StageCount] = {
    "First Light", "Terraces", "Lattice", "Watchtowers", "Crown", "Colonnade", "Twin Lanterns", "Bastion",
};

// The name a stage file alone goes by: its file's name without the folder or ".txt".
std::string StageNameOfFile(const std::string& path);

// From now on the stages are the game's own, or `set`'s.
void NameGameStages();
void NameSetStages(const StageSet& set);
// Stage 1 is played from a file of its own, named `name`; the others keep theirs.
void NameFirstStage(const std::string& name);

// The stage's own name ("Citadel"); empty for one its set.ini leaves unnamed, and for no stage.
std::string PlayedStageName(int stage);
// The name of the set played ("Zembrak", "Masonry"), and its author (empty when none is known).
std::string PlayedSetName();
std::string PlayedSetAuthor();
