// Turns a sound file's samples into the mixer's format, once, when a sound is loaded.
#include "platform/audio/MixFormat.h"

#include "platform/audio/AudioCore.h"
#include "platform/core/PageFaults.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The converter is fed this much output's worth of input at a time, so that its work buffer stays small
// whatever the ratio of the rates (a 1 Hz file grows 48000-fold).
constexpr std::size_t ConvertedFramesPerStep = 1 << 14;
// More than SDL's resampler keeps back at any ratio.
constexpr std::size_t ResamplerTailFrames = 4096;

struct StreamFreer {
    void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
};

// Appends what the stream holds converted, straight into `stereo`, up to `wanted` samples in all; the rest is
// only the resampler's tail of silence.
bool Drain(SDL_AudioStream* stream, std::vector<float>& stereo, std::size_t wanted) {
    const int available = SDL_AudioStreamAvailable(stream);
    if (available <= 0) {
        return available == 0;
    }
    // Whole stereo frames either way, as the stream hands out no less.
    const std::size_t at = stereo.size();
    stereo.resize(at + std::min(static_cast<std::size_t>(available) / sizeof(float), wanted - at));
    const int got = SDL_AudioStreamGet(stream, stereo.data() + at,
                                       static_cast<int>((stereo.size() - at) * sizeof(float)));
    if (got < 0) {
        return false;
    }
    stereo.resize(at + static_cast<std::size_t>(got) / sizeof(float));
    return true;
}

} // namespace

bool ConvertToMixFormat(const WaveSamples& sound, std::vector<float>& stereo, std::string& error) {
    stereo.clear();
    const std::size_t frames = sound.frames;
    if (frames == 0) {
        return true;
    }
    if (sound.channels == MixChannels && sound.rate == MixRate) {
        ReserveMapped(stereo, frames * MixChannels);
        stereo.resize(frames * MixChannels);
        sound.Read(0, frames, stereo.data());
        return true;
    }
    std::unique_ptr<SDL_AudioStream, StreamFreer> stream(SDL_NewAudioStream(
        AUDIO_F32SYS, static_cast<Uint8>(sound.channels), sound.rate, AUDIO_F32SYS, MixChannels, MixRate));
    if (!stream) {
        error = std::string("cannot convert it: ") + SDL_GetError();
        return false;
    }
    const auto wanted =
        static_cast<std::size_t>(std::llround(static_cast<double>(frames) * MixRate / sound.rate)) *
        MixChannels;
    ReserveMapped(stereo, wanted);
    const std::size_t framesPerStep = std::max<std::size_t>(
        1, static_cast<std::size_t>(static_cast<double>(ConvertedFramesPerStep) * sound.rate / MixRate));
    // The resampler holds back the last frames until more input follows; silence after the sound lets
    // them out, and its own output is then cut away.
    std::vector<float> input(framesPerStep * sound.channels, 0.0f);
    const std::size_t silentSteps = 1 + ResamplerTailFrames / ConvertedFramesPerStep;
    for (std::size_t frame = 0; frame < frames + silentSteps * framesPerStep && stereo.size() < wanted;
         frame += framesPerStep) {
        const std::size_t count = frame < frames ? std::min(framesPerStep, frames - frame) : framesPerStep;
        if (frame < frames) {
            sound.Read(frame, count, input.data());
        } else {
            std::fill(input.begin(), input.end(), 0.0f);
        }
        const int bytes = static_cast<int>(count * sound.channels * sizeof(float));
        if (SDL_AudioStreamPut(stream.get(), input.data(), bytes) < 0 ||
            !Drain(stream.get(), stereo, wanted)) {
            error = std::string("cannot convert it: ") + SDL_GetError();
            stereo.clear();
            return false;
        }
    }
    for (float& sample : stereo) {
        if (!std::isfinite(sample)) {
            sample = 0.0f;
        }
    }
    return true;
}
