// A WAVE file written a block at a time while the run plays: 48 kHz stereo, 16-bit PCM.
#pragma once

#include <cstdint>
#include <string>

#include "recording/SafeFile.h"

class WavWriter {
  public:
    WavWriter() = default;
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;
    ~WavWriter();

    // Starts the file (as SafeWrite does: it takes its place only once closed whole) with a header whose
    // sizes are filled in by Close. False with `error` set.
    bool Open(const std::string& path, int sampleRate, int channels, std::string& error);
    // Interleaved floats in -1..1, clipped, `frames` frames of `channels` samples each.
    void Append(const float* samples, int frames);
    // Writes the final sizes into the header and closes the file. False when any write failed.
    bool Close(std::string& error);

    // Forgets the file: what was there stays.
    void Abandon() { file_.Abandon(); }

    bool IsOpen() const { return file_.IsOpen(); }

  private:
    SafeWrite file_;
    int channels_ = 0;
    std::uint32_t dataBytes_ = 0;
};
