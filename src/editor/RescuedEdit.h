// An edit kept beside its file when the game ends before it was saved, and found again when the file is
// opened: FILE.unsaved, or FILE.unsaved-2, -3 and on when that name is taken, never overwritten.
#pragma once

#include <string>
#include <vector>

#include "editor/StageEdit.h"

// As many rescued edits as one file may gather; past them the edit is not kept.
constexpr int MostRescuedEdits = 99;

// Writes the grid to the first of the names that is free. Each file is made anew, exclusively
// (O_CREAT | O_EXCL | O_NOFOLLOW): a name taken by anything (an earlier rescued edit, a link, a FIFO) is
// passed over, and nothing is written through a link or into what is not a new regular file. `kept` is
// the name written; false with a one-line `error` when none could be.
bool RescueEdit(const std::string& path, const EditGrid& grid, std::string& kept, std::string& error);

// The rescued edits of `path` that are there as regular files (not links), the newest first.
std::vector<std::string> FindRescuedEdits(const std::string& path);

// The name a rescued edit of `path` takes: the first is FILE.unsaved, then FILE.unsaved-2 and on.
std::string RescuedEditName(const std::string& path, int number);
