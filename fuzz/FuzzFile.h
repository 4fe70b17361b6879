// The loaders under fuzzing take paths: each input is written to one scratch file that the target reads back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The scratch file's path, made once per process in the temporary folder with the given ending
// (".png", ".wav"), since some loaders are told a file's kind by its name.
const std::string& ScratchPath(const char* ending);
// Replaces the scratch file's content with the input; aborts when the file cannot be written, as a fuzz
// run that silently tests nothing is worse than one that stops.
void WriteScratch(const std::string& path, const std::uint8_t* data, std::size_t size);
