// Sound effects: loading into memory, volumes, and the rotation of each sound's play buffers.
#include "platform/audio/SoundBank.h"

#include "platform/DataFiles.h"
#include "platform/QuietPlay.h"
#include "platform/Sound.h"
#include "platform/audio/AudioCore.h"
#include "platform/audio/AudioLock.h"
#include "platform/audio/CallRecording.h"
#include "platform/audio/MixFormat.h"
#include "platform/audio/SoundLevel.h"
#include "platform/audio/SoundReadAhead.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int MaxPlayBuffers = 10;

struct PlayBuffer {
    int position = 0; // next frame to play
    bool sounding = false;
    bool looping = false;
    float gain = 1.0f;
};

struct LoadedSound {
    std::vector<float> stereo; // interleaved, at MixRate
    int frames = 0;
    std::array<PlayBuffer, MaxPlayBuffers> buffers;
    int bufferCount = 1;
    int current = -1; // the buffer started last; the first start takes buffer 0
    int level = 0;
    float gain = 1.0f;
};

// Indexed by handle. Only the game thread adds or removes entries, always under the audio lock.
std::vector<std::unique_ptr<LoadedSound>> sounds;

LoadedSound* FindSound(int handle) {
    if (handle < 0 || static_cast<std::size_t>(handle) >= sounds.size()) {
        return nullptr;
    }
    return sounds[handle].get();
}

void MixBuffer(const LoadedSound& sound, PlayBuffer& buffer, float* out, int frames, float outputGain) {
    const float gain = buffer.gain * outputGain;
    int written = 0;
    while (written < frames && buffer.sounding) {
        const int run = std::min(frames - written, sound.frames - buffer.position);
        const float* in = sound.stereo.data() + static_cast<std::size_t>(buffer.position) * MixChannels;
        float* to = out + static_cast<std::size_t>(written) * MixChannels;
        for (int i = 0; i < run * MixChannels; ++i) {
            to[i] += in[i] * gain;
        }
        written += run;
        buffer.position += run;
        if (buffer.position >= sound.frames) {
            buffer.position = 0;
            buffer.sounding = buffer.looping && sound.frames > 0;
        }
    }
}

} // namespace

void MixSounds(float* stereoOut, int frames, float outputGain) {
    for (auto& sound : sounds) {
        if (!sound) {
            continue;
        }
        for (int b = 0; b < sound->bufferCount; ++b) {
            if (sound->buffers[b].sounding) {
                MixBuffer(*sound, sound->buffers[b], stereoOut, frames, outputGain);
            }
        }
    }
}

void ReleaseSounds() {
    sounds.clear();
}

int LoadSoundMemBase(const char* path, int buffers, int /*unused*/) {
    const char* name = path ? DataFilePath(path) : "(null)";
    std::string error;
    auto sound = std::make_unique<LoadedSound>();
    if (buffers < 1 || buffers > MaxPlayBuffers) {
        error = "a sound takes 1 to " + std::to_string(MaxPlayBuffers) + " play buffers, not " +
                std::to_string(buffers);
    } else {
        SoundRead read = ReadSound(path);
        sound->stereo = std::move(read.stereo);
        error = std::move(read.error);
    }
    if (!error.empty()) {
        std::fprintf(stderr, "zembrak: cannot load the sound %s: %s\n", name, error.c_str());
        return -1;
    }
    sound->frames = static_cast<int>(sound->stereo.size() / MixChannels);
    sound->bufferCount = buffers;
    std::lock_guard lock(AudioMutex());
    sounds.push_back(std::move(sound));
    return static_cast<int>(sounds.size() - 1);
}

int SetSoundVolume(int volume, int handle) {
    const int level = LevelFromVolume(volume);
    const float gain = GainFromLevel(level);
    std::lock_guard lock(AudioMutex());
    LoadedSound* sound = FindSound(handle);
    if (!sound) {
        return -1;
    }
    sound->level = level;
    sound->gain = gain;
    for (PlayBuffer& buffer : sound->buffers) {
        buffer.gain = gain;
    }
    return 0;
}

int StartSound(int handle, int playType, int fromStart) {
    if (IsQuiet()) {
        return 0;
    }
    RecordSoundCall(handle);
    if (playType != PlayOnce && playType != PlayLoop) {
        return -1;
    }
    std::lock_guard lock(AudioMutex());
    LoadedSound* sound = FindSound(handle);
    if (!sound) {
        return -1;
    }
    sound->current = (sound->current + 1) % sound->bufferCount;
    PlayBuffer& buffer = sound->buffers[sound->current];
    // A buffer that is still sounding is simply taken over: stopping and restarting it is the same stores.
    if (fromStart != 0 || !buffer.sounding) {
        buffer.position = 0;
    }
    buffer.gain = sound->gain;
    buffer.looping = playType == PlayLoop;
    buffer.sounding = sound->frames > 0;
    return 0;
}
