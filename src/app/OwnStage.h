// Playing a stage from the player's own file: it stands behind the first entry of the stage list, with
// an optional tune of its own, and is checked before any window opens.
#pragma once

#include <string>
#include <vector>

// Sends the game's reads of stage 1 (and of its tune, when `tunePath` is not empty) to these files.
// False, after the one line the game itself would print for that stage, when the stage does not read
// (or the tune does not play).
bool UseOwnStage(const std::string& stagePath, const std::string& tunePath);

// Where sets are looked for: the installed ones beside the data, then the player's own.
std::vector<std::string> StageSetPlaces();

// Plays the set `asked` names (a path to its folder, or a set's name: the player's set of that name, else
// the installed one) in place of the game's stages. False, after one line naming the file at fault, when any
// of its stages does not read.
bool UseStageSet(const std::string& asked);
