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

// The folder of the set `asked` names. A path (one that holds a '/': "./data", "/srv/sets/x", "my/set") is
// taken as it is, so that reading it says what is wrong. A bare name is a set's name: the first folder of
// that name in `places`, never a folder that happens to lie where the game runs ("data", "sets"); empty
// when there is none, or the name is "." or "..".
std::string FindStageSet(const std::string& asked, const std::vector<std::string>& places);
