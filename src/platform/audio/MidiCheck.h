// Checks a Standard MIDI File before the synthesizer's player sees it, and puts it in the form the player
// reads.
#pragma once

#include <span>
#include <string>
#include <vector>

struct PreparedTune {
    std::vector<unsigned char> bytes; // the file with a plain 6-byte header and ticks per quarter note
    double externalBpm = 0.0;         // for SMPTE timing: the fixed tempo that gives the file's frame rate
    std::string name;                 // the file, for a line about it
};

// False with a reason when the file is not a well-formed Standard MIDI File the player can read whole.
bool PrepareTune(std::span<const unsigned char> file, PreparedTune& tune, std::string& error);
