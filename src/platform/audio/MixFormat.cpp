// Turns decoded samples into the mixer's format, once, when a sound is loaded.
#include "platform/audio/MixFormat.h"

#include "platform/audio/AudioCore.h"

#include <SDL.h>

#include <climits>
#include <cmath>
#include <cstring>

bool ConvertToMixFormat(const PcmSound& sound, std::vector<float>& stereo, std::string& error) {
    stereo.clear();
    if (sound.samples.empty()) {
        return true;
    }
    // SDL's converter works on the whole buffer at once, so the resampler sees every frame and drops none.
    SDL_AudioCVT cvt;
    const int built = SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(sound.channels), sound.rate,
                                        AUDIO_F32SYS, MixChannels, MixRate);
    if (built < 0) {
        error = std::string("cannot convert it: ") + SDL_GetError();
        return false;
    }
    const std::size_t inBytes = sound.samples.size() * sizeof(float);
    if (built == 0) {
        stereo = sound.samples;
        return true;
    }
    if (inBytes > INT_MAX / static_cast<std::size_t>(cvt.len_mult)) {
        error = "it is too long to convert";
        return false;
    }
    cvt.len = static_cast<int>(inBytes);
    std::vector<Uint8> work(inBytes * cvt.len_mult);
    std::memcpy(work.data(), sound.samples.data(), inBytes);
    cvt.buf = work.data();
    if (SDL_ConvertAudio(&cvt) < 0) {
        error = std::string("cannot convert it: ") + SDL_GetError();
        return false;
    }
    const std::size_t outFrames = static_cast<std::size_t>(cvt.len_cvt) / (sizeof(float) * MixChannels);
    stereo.resize(outFrames * MixChannels);
    std::memcpy(stereo.data(), work.data(), stereo.size() * sizeof(float));
    for (float& sample : stereo) {
        if (!std::isfinite(sample)) {
            sample = 0.0f;
        }
    }
    return true;
}
