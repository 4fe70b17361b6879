// Turns decoded samples into the mixer's format, once, when a sound is loaded.
#pragma once

#include "platform/audio/WaveDecoder.h"

#include <string>
#include <vector>

// Interleaved stereo float at MixRate. False with a reason when the conversion cannot be made.
bool ConvertToMixFormat(const PcmSound& sound, std::vector<float>& stereo, std::string& error);
