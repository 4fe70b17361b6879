// Sound files decoded into the mixer's format ahead of their load, while the window opens.
#pragma once

#include "platform/files/ReadAhead.h"

#include <string>
#include <vector>

struct SoundRead {
    std::vector<float> stereo; // interleaved, at MixRate
    std::string error;         // empty when read
};

ReadAheadShelf<SoundRead>& SoundsReadAhead();

// Reads, decodes and converts a RIFF WAVE file now.
SoundRead ReadSoundFile(const char* path);
// The result for `path`: the one read ahead if there is one, else read now.
SoundRead ReadSound(const char* path);

// Sounds loaded while still being read ahead come in as they are read, and at the latest as they first play
// (SoundBank.cpp). Takes in those read by now or, when `wait`, every one: on the game thread.
void TakeInReadSounds(bool wait);
