// Opening a stage file for the editor as the game reads it, and saving one the game reads back as it
// was edited.
#pragma once

#include <string>

#include "editor/StageEdit.h"

enum class EditOpen {
    New,     // no file there yet: the edit starts empty
    Read,    // the game reads it: the edit holds what the game would play
    Refused, // the game would refuse it: `message` is its line, the edit the cells that could be read
};

// Reads `path` with the game's own stage reader. A file the game refuses still gives the digits found
// where the rows should hold them (anything else an empty cell), so that nothing of it is lost unseen.
EditOpen OpenStageForEdit(const std::string& path, EditGrid& grid, std::string& message);

// The stage file of `grid`: fifteen rows of twenty-six digits, each row ending in CR LF.
std::string StageFileText(const EditGrid& grid);

// Writes the grid to `path` whole or not at all (a temporary file renamed over it), making its folder
// first. The text is read back with the game's reader before it is written, so a file the game would
// refuse, or read otherwise, is never written. False with `error` one line.
bool SaveStage(const std::string& path, const EditGrid& grid, std::string& error);
