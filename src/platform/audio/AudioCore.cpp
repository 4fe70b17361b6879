// The mixer both backends share: the tune first, the sound effects on top, the sum held under full scale.
#include "platform/audio/AudioCore.h"

#include "platform/audio/AudioLock.h"
#include "platform/audio/Music.h"
#include "platform/audio/PeakLimiter.h"
#include "platform/audio/SoundBank.h"

#include <algorithm>

namespace {
// Guarded by the audio lock.
float musicGain = 1.0f;
float effectsGain = 1.0f;
PeakLimiter limiter;
} // namespace

void SetMixGains(float music, float effects) {
    {
        std::lock_guard lock(AudioMutex());
        musicGain = music;
        effectsGain = effects;
    }
    TellTuneOutletGain(music);
}

void StartAudioCore(SoundfontLoading loading) {
    BeginMusic(loading);
}

void StopAudioCore() {
    EndMusic();
    std::lock_guard lock(AudioMutex());
    ReleaseSounds();
    limiter = PeakLimiter{};
}

void MixAudio(float* stereoOut, int frames) {
    if (!stereoOut || frames <= 0) {
        return;
    }
    float* const end = stereoOut + static_cast<std::size_t>(frames) * MixChannels;
    std::lock_guard lock(AudioMutex());
    const bool tune = RenderMusic(stereoOut, frames);
    if (!tune) {
        std::fill(stereoOut, end, 0.0f);
    } else if (musicGain == 0.0f) {
        // Muted, the tune still runs on in time, and the silence is plain zeros.
        std::fill(stereoOut, end, 0.0f);
    } else if (musicGain != 1.0f) {
        for (float* sample = stereoOut; sample != end; ++sample) {
            *sample *= musicGain;
        }
    }
    const bool sounds = MixSounds(stereoOut, frames, effectsGain);
    // Nothing sounding (the title, a quiet menu): zeros through a limiter at rest come out as zeros and
    // leave it at rest, so the device's thread does no more than the fill. A limiter still coming back
    // from a loud cue goes on through the silence, as it would with the silence mixed.
    if (tune || sounds || limiter.gain < 1.0f || limiter.hold > 0)
        LimitPeaks(limiter, stereoOut, frames);
}
