// Finds the samples of a RIFF WAVE file among its bytes and decodes them, a stretch at a time, as floats.
#pragma once

#include <cstddef>
#include <span>
#include <string>

// The samples of a WAVE file, checked but left in the file's bytes until they are read.
struct WaveSamples {
    int channels = 0; // 1 or 2
    int rate = 0;     // frames per second
    std::size_t frames = 0;
    std::span<const unsigned char> data; // in the file's bytes, which must outlive this
    int tag = 0;                         // PCM (1) or float (3)
    int bits = 0;

    // Decodes `count` frames from frame `first` into `out`, interleaved, full scale -1..1: a float that is
    // not finite as 0, one beyond full scale held at it.
    void Read(std::size_t first, std::size_t count, float* out) const;
};

// PCM of 8, 16, 24 or 32 bits, float of 32 or 64 bits, plain or WAVE_FORMAT_EXTENSIBLE, mono or stereo.
// False with a reason when the bytes are not such a file, their sizes do not add up, or the sound lasts
// longer than any of the game's should.
bool FindWaveSamples(std::span<const unsigned char> bytes, WaveSamples& samples, std::string& error);
