// The game's own soundfont: only the zones of the General MIDI soundfont that the game's tunes can sound.
#pragma once

#include <string>
#include <vector>

#include "platform/soundfont/StruckNotes.h"

// The General MIDI soundfont the subset is cut from; its Debian package never changes it, so the cut is
// reproducible.
constexpr const char* GeneralMidiSoundfont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

// Reads the SoundFont 2 file at `sourcePath` and writes into `out` its cut to the zones `notes` reach.
bool CutSoundfont(const std::string& sourcePath, const std::vector<StruckNote>& notes,
                  std::vector<unsigned char>& out, std::string& error);
