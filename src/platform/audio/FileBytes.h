// Reads a whole file into memory, refusing anything that is not a regular file or is larger than a limit.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

bool ReadFileBytes(const char* path, std::size_t maxBytes, std::vector<unsigned char>& bytes,
                   std::string& error);
