// Fuzzes the sound loader: the WAVE decoder and the conversion to the mixer's format, then a play and a mix.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "FuzzFile.h"
#include "platform/Sound.h"
#include "platform/audio/AudioCore.h"
#include "platform/audio/AudioLock.h"
#include "platform/audio/SoundBank.h"

namespace {

void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stdout, "sound loader: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = ScratchPath(".wav");
    WriteScratch(path, data, size);
    const int handle = LoadSoundMemBase(path.c_str(), 3, -1);
    if (handle != -1) {
        Require(SetSoundVolume(size % 256, handle) == 0, "a loaded sound takes no volume");
        Require(StartSound(handle, size % 2 ? PlayLoop : PlayOnce, 1) == 0, "a loaded sound does not start");
        // Two game frames' worth, as the headless backend mixes them, so a short sound also runs past its
        // end.
        static float mixed[800 * MixChannels];
        for (int frame = 0; frame < 2; ++frame) {
            MixAudio(mixed, 800);
            for (float sample : mixed) {
                Require(std::isfinite(sample) && sample >= -1.0f && sample <= 1.0f,
                        "a mixed sample is out of range");
            }
        }
    }
    std::lock_guard lock(AudioMutex());
    ReleaseSounds();
    return 0;
}
