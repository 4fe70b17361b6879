// Writes every generated asset (pictures, sounds, tunes) into one folder.
#pragma once

#include <string>

// False with `error` set on the first failure; tunes are read from tuneDir.
bool GenerateAssets(const std::string& outDir, const std::string& tuneDir, std::string& error);
