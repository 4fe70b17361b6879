// The names the player's screens give the set being played and its stages: the one place a display name
// is made, from the names kept as the set (or a stage file of the player's) was chosen.
#pragma once

#include <string>

// The set played now: its title from set.ini (or its folder's name), or the game's own stages' set.
std::string SetDisplayName(const std::string& language);
// A stage's name as the screens show it, `stage` from 0 to 7: its own ("Citadel", "my-first"), else
// "Stage 3" for a stage of a set whose set.ini names none.
std::string StageDisplayName(int stage, const std::string& language);
