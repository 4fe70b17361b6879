// Where the last run is kept when the player asks for it: a recording under the XDG state folder.
#pragma once

#include <string>

// $XDG_STATE_HOME/zembrak/last.zrec, else ~/.local/state/zembrak/last.zrec; empty when neither folder is
// known. A relative XDG_STATE_HOME is ignored, as the XDG rules ask.
std::string LastRunPath(const char* xdgStateHome, const char* home);

// Makes the folder that `path` goes in. False with one line in `error`.
bool MakeFolderFor(const std::string& path, std::string& error);
