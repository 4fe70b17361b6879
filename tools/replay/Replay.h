// A whole headless run of the game driven by a script, with its state dump, pictures and sound saved.
#pragma once

#include "replay/ReplayOptions.h"

// Exit status for a run that could not start: bad arguments, a bad input script, a recording made
// under other rules or data, an output that cannot be created, or one that failed while being written;
// also for a recording whose replay did not end where the recorded run did.
constexpr int ReplayToolError = 2;

// Runs the game under `options` and returns its exit status, or ReplayToolError with a line on stderr.
// Output paths are taken relative to the current directory; the game itself runs in `options.root`,
// and the current directory is restored afterwards.
int RunReplay(const ReplayOptions& options);
