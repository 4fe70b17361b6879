// Writing a whole file so that an interrupted write leaves the old file, or none, but never half of one.
#pragma once

#include <string>

// Writes `text` to `path` through a file in the same folder that is flushed to the disk and then renamed
// over `path`. False with a one-line `error` naming the path when anything fails; then `path` is as it was.
bool WriteFileSafely(const std::string& path, const std::string& text, std::string& error);
