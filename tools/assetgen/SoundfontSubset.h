// The game's own soundfont: only the zones of the General MIDI soundfont that the game's tunes can sound.
#pragma once

#include <string>
#include <vector>

// The General MIDI soundfont the subset is cut from; its Debian package never changes it, so the cut is
// reproducible.
constexpr const char* GeneralMidiSoundfont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

// Every note a tune strikes, as the synthesizer picks zones for it: the preset (bank 128 on channel 10)
// and the key and velocity of the note-on.
struct StruckNote {
    int bank = 0;
    int program = 0;
    int key = 0;
    int velocity = 0;
};

// Appends the notes of a Standard MIDI File to `notes`; false when the file cannot be parsed.
bool CollectStruckNotes(const std::vector<unsigned char>& midi, std::vector<StruckNote>& notes);

// Reads the SoundFont 2 file at `sourcePath` and keeps, of each preset the notes use, the preset and
// instrument zones some note falls in and the samples those zones play, byte for byte. Every kept zone
// renders as in the source; the rest is never reached by these notes.
bool CutSoundfont(const std::string& sourcePath, const std::vector<StruckNote>& notes,
                  std::vector<unsigned char>& out, std::string& error);
