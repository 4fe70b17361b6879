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
    if (!RenderMusic(stereoOut, frames)) {
        std::fill(stereoOut, end, 0.0f);
    } else if (musicGain == 0.0f) {
        // Muted, the tune still runs on in time, and the silence is plain zeros.
        std::fill(stereoOut, end, 0.0f);
    } else if (musicGain != 1.0f) {
        for (float* sample = stereoOut; sample != end; ++sample) {
            *sample *= musicGain;
        }
    }
    MixSounds(stereoOut, frames, effectsGain);
    LimitPeaks(limiter, stereoOut, frames);
}
