// The names the player's screens give the set being played and its stages.
#pragma once

#include <string>

// The set played now: its title from set.ini (or its folder's name), or the game's own stages.
std::string SetDisplayName(const std::string& language);
// A stage's name as the screens show it, `stage` from 0 to 7.
std::string StageDisplayName(int stage, const std::string& language);

// Told by the choice of a set (OwnStage.cpp): its title, or empty for the game's own stages.
void NoteSetPlayed(const std::string& title);
