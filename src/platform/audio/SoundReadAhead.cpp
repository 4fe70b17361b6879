// Sound files decoded into the mixer's format, ahead of their load or at it.
#include "platform/audio/SoundReadAhead.h"

#include "platform/DataFiles.h"
#include "platform/audio/MixFormat.h"
#include "platform/audio/WaveDecoder.h"

namespace {
constexpr std::size_t MaxWaveFileBytes = 64u << 20;
} // namespace

// The shelf is built on the first call and shared by every caller, so a sound taken here by one
// load is looked up in the same place by the next.
ReadAheadShelf<SoundRead>& SoundsReadAhead() {
    static ReadAheadShelf<SoundRead> shelf;
    return shelf;
}

SoundRead ReadSoundFile(const char* path) {
    SoundRead read;
    std::vector<unsigned char> bytes;
    WaveSamples samples;
    // A failed step skips those after it, so `read.error` keeps the reason of the step that
    // failed.
    if (ReadDataFile(path, MaxWaveFileBytes, bytes, read.error) &&
        FindWaveSamples(bytes, samples, read.error)) {
        ConvertToMixFormat(samples, read.stereo, read.error);
    }
    return read;
}

SoundRead ReadSound(const char* path) {
    if (path != nullptr) {
        // Unlike `TakeIfRead`, this may wait for a read still under way.
        if (std::optional<SoundRead> ahead = SoundsReadAhead().Take(path)) {
            return std::move(*ahead);
        }
    }
    return ReadSoundFile(path);
}
