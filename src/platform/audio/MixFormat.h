// Turns a sound file's samples into the mixer's format, once, when a sound is loaded.
#pragma once

#include "platform/audio/WaveDecoder.h"

#include <string>
#include <vector>

// Interleaved stereo float at MixRate, decoded from the file's bytes as it is converted, so that nothing
// but the result grows with the sound. False with a reason when the conversion cannot be made.
bool ConvertToMixFormat(const WaveSamples& sound, std::vector<float>& stereo, std::string& error);
