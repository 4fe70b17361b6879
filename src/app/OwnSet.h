// A set of the player's own stages, made without leaving the game: eight of the stage files they made,
// in the order they choose, copied into a set folder of their own with a set.ini naming it and each stage.
#pragma once

#include <string>

#include "game/StageTable.h"

// The folder a set of that name would be made in: FOLDER/NAME.
std::string OwnSetFolder(const std::string& setsFolder, const std::string& name);

// Makes (or makes again) the set `name` in `setsFolder` from `stages`, the files of its eight stages in
// order (one file may stand in several places), each checked as the game reads a stage first; its stages
// named by their files. Nothing is written when any stage does not read. False with one line in `error`.
bool MakeOwnSet(const std::string& setsFolder, const std::string& name,
                const std::string (&stages)[StageCount], std::string& error);
