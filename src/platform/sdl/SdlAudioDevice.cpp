// The audio device: 48 kHz stereo floats pulled from the mixer in small buffers, opened beside the window
// rather than before it. No device, no sound.
#include "platform/audio/AudioCore.h"
#include "platform/sdl/SdlPlatform.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace {

// How long the sound server gets to give a device before the game goes on silent for good. PulseAudio and
// PipeWire open one in tens of milliseconds; a PipeWire with no output or no session manager never does.
constexpr auto OpenTimeLimit = std::chrono::seconds(3);
// How long the end waits for an opening still under way, before it leaves SDL's audio to the process's end.
constexpr auto CloseWaitLimit = std::chrono::milliseconds(500);

// One opening of the device, shared by the thread that opens it, the watch on its time and the game.
struct Opening {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;    // SDL has answered, with a device or without
    bool givenUp = false; // too late, or the game ended first: a device that still comes is closed again
    SDL_AudioDeviceID device = 0;
};

std::shared_ptr<Opening> current;

void FillDeviceBuffer(void*, Uint8* stream, int bytes) {
    MixAudio(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * MixChannels));
}

// On its own thread: some sound servers hold SDL_OpenAudioDevice for ever, and the window, its first frame
// and a SIGTERM must not wait with it.
void OpenDevice(const std::shared_ptr<Opening>& opening) {
    SDL_AudioDeviceID device = 0;
    std::string error;
    // FluidSynth looks at SDL's audio, once started, as the soundfont's loader makes its settings.
    WaitForSynthesizerSettings(std::chrono::seconds(1));
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec want{};
        want.freq = MixRate;
        want.format = AUDIO_F32SYS;
        want.channels = MixChannels;
        // About 11 ms: at half that PulseAudio ran dry now and then on a quiet machine, cutting silence into
        // the tune; a cue still sounds some 6 ms later than it did, well inside a frame.
        want.samples = 512;
        want.callback = FillDeviceBuffer;
        SDL_AudioSpec have{};
        // Rate, format and channels are the mixer's; SDL converts if the device wants others.
        device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    }
    if (device == 0)
        error = SDL_GetError();
    std::unique_lock lock(opening->mutex);
    const bool late = opening->givenUp;
    opening->done = true;
    if (!late) {
        opening->device = device;
        // Under the lock, so the game's end cannot close the device in between.
        if (device != 0)
            SDL_PauseAudioDevice(device, 0);
    }
    lock.unlock();
    opening->finished.notify_all();
    if (late && device != 0)
        SDL_CloseAudioDevice(device);
    else if (!late && device == 0)
        // Said once, like the other parts the platform does without; the game itself never asks.
        std::fprintf(stderr, "zembrak: no audio device (%s); the game stays silent\n", error.c_str());
}

// Tells of a sound server that has not answered in time, and makes the silence final.
void WatchOpening(const std::shared_ptr<Opening>& opening) {
    std::unique_lock lock(opening->mutex);
    if (opening->finished.wait_for(lock, OpenTimeLimit, [&] { return opening->done || opening->givenUp; }))
        return;
    opening->givenUp = true;
    lock.unlock();
    std::fputs("zembrak: no audio device (the sound server gave none in 3 s); the game stays silent\n",
               stderr);
}

} // namespace

void SdlOpenAudio() {
    // The mixer runs with or without a device, so sounds still load and the game never waits on them.
    StartAudioCore(SoundfontLoading::Background);
    current = std::make_shared<Opening>();
    // An SDL thread, not a std::thread: SDL frees the error text it keeps for each thread only for its own.
    auto* handed = new std::shared_ptr<Opening>(current);
    SDL_Thread* opener = SDL_CreateThread(
        [](void* data) {
            std::unique_ptr<std::shared_ptr<Opening>> opening(static_cast<std::shared_ptr<Opening>*>(data));
            OpenDevice(*opening);
            return 0;
        },
        "zembrak-audio-open", handed);
    if (opener == nullptr) {
        delete handed;
        std::thread(OpenDevice, current).detach();
    } else {
        SDL_DetachThread(opener);
    }
    std::thread(WatchOpening, current).detach();
}

bool SdlCloseAudio() {
    bool held = false;
    if (current) {
        std::unique_lock lock(current->mutex);
        if (!current->done && !current->givenUp)
            current->finished.wait_for(lock, CloseWaitLimit, [&] { return current->done; });
        held = !current->done;
        current->givenUp = true;
        const SDL_AudioDeviceID device = current->device;
        current->device = 0;
        lock.unlock();
        current->finished.notify_all();
        // The device's thread stops before the mixer it calls goes away.
        if (device != 0)
            SDL_CloseAudioDevice(device);
        current.reset();
    }
    StopAudioCore();
    return held;
}
