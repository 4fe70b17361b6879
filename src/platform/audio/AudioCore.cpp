// The mixer both backends share: the tune first, the sound effects on top, clipped to full scale.
#include "platform/audio/AudioCore.h"

#include "platform/audio/AudioLock.h"
#include "platform/audio/Music.h"
#include "platform/audio/SoundBank.h"

#include <algorithm>

void StartAudioCore(SoundfontLoading loading) {
    BeginMusic(loading);
}

void StopAudioCore() {
    EndMusic();
    std::lock_guard lock(AudioMutex());
    ReleaseSounds();
}

void MixAudio(float* stereoOut, int frames) {
    if (!stereoOut || frames <= 0) {
        return;
    }
    float* const end = stereoOut + static_cast<std::size_t>(frames) * MixChannels;
    std::lock_guard lock(AudioMutex());
    if (!RenderMusic(stereoOut, frames)) {
        std::fill(stereoOut, end, 0.0f);
    }
    MixSounds(stereoOut, frames);
    for (float* sample = stereoOut; sample != end; ++sample) {
        *sample = std::clamp(*sample, -1.0f, 1.0f);
    }
}
