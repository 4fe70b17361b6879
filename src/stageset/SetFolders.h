// Where stage sets are found: those installed with the game beside its data, and the player's own; and
// where the player's own stage files are kept.
#pragma once

#include <string>
#include <vector>

#include "stageset/StageSet.h"

// The installed sets, seen from the folder the game runs in (the one that holds data/).
inline constexpr const char* InstalledSetsFolder = "./sets";

// $XDG_DATA_HOME/zembrak, else ~/.local/share/zembrak; empty when neither folder is known. A relative
// XDG_DATA_HOME is ignored, as the XDG rules ask.
std::string PlayerDataFolder(const char* xdgDataHome, const char* home);
// The player's sets and stage files under it; empty when it is.
std::string PlayerSetsFolder(const char* xdgDataHome, const char* home);
std::string PlayerStagesFolder(const char* xdgDataHome, const char* home);

struct SetChoice {
    std::string name; // the folder's own name
    StageSet set;     // read when `refusal` is empty
    std::string refusal;
};

// Every folder in each of `places` (missing places are skipped), read and checked as a set; by name
// within a place, the places in the order given.
std::vector<SetChoice> ListStageSets(const std::vector<std::string>& places);

// What `--stages` names: a folder, or else, given as a bare name, the first set of that name in `places`.
// The folder as given when it names none, so that reading it says what is wrong.
std::string FindStageSet(const std::string& asked, const std::vector<std::string>& places);
