// The ten tunes: read from their notation files and written as MIDI files.
#pragma once

#include <string>

// Reads every NAME.txt of `tuneDir` listed in the game's tune table and writes NAME.mid into `outDir`.
bool WriteTunes(const std::string& tuneDir, const std::string& outDir, std::string& error);
