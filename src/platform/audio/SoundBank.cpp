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
#include <optional>
#include <string>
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
    // Still being read on another thread when loaded: its file's path, until its samples are taken in.
    std::string pendingPath;
    // Its file, once read, could not be: a handle nothing can be done with.
    bool unusable = false;
};

// Indexed by handle. Only the game thread adds or removes entries, always under the audio lock.
std::vector<std::unique_ptr<LoadedSound>> sounds;
int pendingSounds = 0; // game thread only

LoadedSound* FindSound(int handle) {
    if (handle < 0 || static_cast<std::size_t>(handle) >= sounds.size()) {
        return nullptr;
    }
    LoadedSound* sound = sounds[handle].get();
    return sound != nullptr && !sound->unusable ? sound : nullptr;
}

void ReportUnloadedSound(const char* path, const std::string& error) {
    std::fprintf(stderr, "zembrak: cannot load the sound %s: %s\n", path ? DataFilePath(path) : "(null)",
                 error.c_str());
}

// Takes in the samples of a sound loaded while still being read: waited for when `wait`, else only if read
// by now. The wait is outside the audio lock, so the mixer goes on meanwhile.
void TakeIn(int handle, bool wait) {
    std::string path;
    {
        std::lock_guard lock(AudioMutex());
        const LoadedSound* sound = FindSound(handle);
        if (sound == nullptr || sound->pendingPath.empty()) {
            return;
        }
        path = sound->pendingPath;
    }
    std::optional<SoundRead> read;
    if (wait) {
        read = ReadSound(path.c_str());
    } else {
        read = SoundsReadAhead().TakeIfRead(path);
    }
    if (!read) {
        return;
    }
    if (!read->error.empty()) {
        ReportUnloadedSound(path.c_str(), read->error);
    }
    std::lock_guard lock(AudioMutex());
    LoadedSound& sound = *sounds[handle];
    sound.pendingPath.clear();
    --pendingSounds;
    sound.unusable = !read->error.empty();
    sound.stereo = std::move(read->stereo);
    sound.frames = static_cast<int>(sound.stereo.size() / MixChannels);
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

bool MixSounds(float* stereoOut, int frames, float outputGain) {
    bool any = false;
    for (auto& sound : sounds) {
        if (!sound) {
            continue;
        }
        for (int b = 0; b < sound->bufferCount; ++b) {
            if (sound->buffers[b].sounding) {
                MixBuffer(*sound, sound->buffers[b], stereoOut, frames, outputGain);
                any = true;
            }
        }
    }
    return any;
}

void ReleaseSounds() {
    sounds.clear();
    pendingSounds = 0;
}

void TakeInReadSounds(bool wait) {
    for (int handle = 0; pendingSounds > 0 && handle < static_cast<int>(sounds.size()); ++handle) {
        TakeIn(handle, wait);
    }
}

int LoadSoundMemBase(const char* path, int buffers, int /*unused*/) {
    if (buffers < 1 || buffers > MaxPlayBuffers) {
        ReportUnloadedSound(path, "a sound takes 1 to " + std::to_string(MaxPlayBuffers) +
                                      " play buffers, not " + std::to_string(buffers));
        return -1;
    }
    // A sound being read on another thread is not waited for: its handle is given now, its samples are
    // taken in once read, and at the latest as it first plays.
    std::optional<SoundRead> read;
    if (path != nullptr && SoundsReadAhead().Expects(path)) {
        read = SoundsReadAhead().TakeIfRead(path);
    } else {
        read = ReadSound(path);
    }
    if (read && !read->error.empty()) {
        ReportUnloadedSound(path, read->error);
        return -1;
    }
    auto sound = std::make_unique<LoadedSound>();
    if (read) {
        sound->stereo = std::move(read->stereo);
        sound->frames = static_cast<int>(sound->stereo.size() / MixChannels);
    } else {
        sound->pendingPath = path;
        ++pendingSounds;
    }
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
    TakeIn(handle, true);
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
