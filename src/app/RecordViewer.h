// Watching a record: the game's own --watch viewer started on the record's file, in a window of its own,
// beside this game, which waits under the records screen until it ends.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Starts `zembrak --watch PATH` with `options` (the data and stages this game plays). The viewer's pid,
// or -1 with one line in `error`.
pid_t StartRecordViewer(const std::string& path, const std::vector<std::string>& options, std::string& error);
// True once the viewer has ended; `ok` says whether it ended without a fault.
bool RecordViewerEnded(pid_t viewer, bool& ok);
