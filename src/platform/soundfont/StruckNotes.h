// The notes a Standard MIDI File strikes, as the synthesizer picks soundfont zones for them.
#pragma once

#include <vector>

// One note-on: the preset (bank 128 on channel 10) and the key and velocity it strikes.
struct StruckNote {
    int bank = 0;
    int program = 0;
    int key = 0;
    int velocity = 0;
};

// Appends the notes of a Standard MIDI File to `notes`; false when the file cannot be parsed.
bool CollectStruckNotes(const std::vector<unsigned char>& midi, std::vector<StruckNote>& notes);
