// The ten tunes: read from their notation files and written as MIDI files, with the soundfont they sound on.
#pragma once

#include <string>

// The file, beside the tunes, holding every instrument zone the tunes reach and nothing more.
constexpr const char* TuneSoundfontName = "tunes.sf2";

// Reads every NAME.txt of `tuneDir` listed in the game's tune table and writes NAME.mid into `outDir`, then
// the tunes' soundfont, cut from the installed General MIDI one.
bool WriteTunes(const std::string& tuneDir, const std::string& outDir, std::string& error);
