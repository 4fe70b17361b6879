// A stage or a stage set the page was opened on (a link's files, written into the page's files), played
// as the desktop plays `zembrak --stage FILE` and `zembrak --stages FOLDER`.
#pragma once

#include <string>

// Checks the set in `setFolder` whole and the stage at `stagePath` as the game reads them, then plays the
// set's stages, and that stage as stage 1; either may be empty. False with the reader's one line in `error`.
bool PlayLinkedStages(const std::string& stagePath, const std::string& setFolder, std::string& error);
