// Where the last run is kept when the player asks for it: a recording under the XDG state folder.
#pragma once

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Settings.h"

// $XDG_STATE_HOME/zembrak/last.zrec, else ~/.local/state/zembrak/last.zrec; empty when neither folder is
// known. A relative XDG_STATE_HOME is ignored, as the XDG rules ask.
std::string LastRunPath(const char* xdgStateHome, const char* home);

// Makes the folder that `path` goes in. False with one line in `error`.
bool MakeFolderFor(const std::string& path, std::string& error);

// Where the run is written: the file asked for, and the last-run file when the settings keep it. A
// watched run is not a new run, so it never replaces the last one, and an edit is not a run. A state
// folder that cannot be had is told in one line, and the last run is then not kept.
std::vector<std::string> RunRecordingPaths(const CommandLine& options, const Settings& settings);
