// Reads the bytes of a RIFF WAVE file into float samples at the file's own rate and channel count.
#pragma once

#include <span>
#include <string>
#include <vector>

struct PcmSound {
    int channels = 0;           // 1 or 2
    int rate = 0;               // frames per second
    std::vector<float> samples; // interleaved, full scale -1..1
};

// PCM of 8, 16, 24 or 32 bits, float of 32 or 64 bits, plain or WAVE_FORMAT_EXTENSIBLE, mono or stereo.
// False with a reason when the bytes are not such a file or their sizes do not add up.
bool DecodeWave(std::span<const unsigned char> bytes, PcmSound& sound, std::string& error);
