// Writing a whole file so that an interrupted write leaves the old file, or none, but never half of one.
#pragma once

#include <string>

// The file a write to `path` replaces: `path` itself, or, where `path` is a symbolic link (as dotfile
// managers keep files), the file it leads to, so that the link stays. False with a one-line `error` naming
// `path` when that is something other than a regular file or nothing yet in a folder that is there: a
// folder, a device, a FIFO or a socket, which a rename would replace, or links that go round.
bool FindWriteTarget(const std::string& path, std::string& target, std::string& error);

// Writes `text` to the file FindWriteTarget names, through a file in the same folder that is flushed to the
// disk and then renamed over it. False with a one-line `error` naming `path` when anything fails; then the
// file is as it was.
bool WriteFileSafely(const std::string& path, const std::string& text, std::string& error);
