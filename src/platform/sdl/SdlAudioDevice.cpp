// The audio device: 48 kHz stereo floats pulled from the mixer in small buffers. No device, no sound.
#include "platform/audio/AudioCore.h"
#include "platform/sdl/SdlPlatform.h"

#include <cstdio>

static void FillDeviceBuffer(void*, Uint8* stream, int bytes) {
    MixAudio(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * MixChannels));
}

void SdlOpenAudio() {
    SdlPlatform& s = Sdl();
    s.audioDevice = 0;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec want{};
        want.freq = MixRate;
        want.format = AUDIO_F32SYS;
        want.channels = MixChannels;
        want.samples = 256; // about 5 ms: a cue starts in the frame that asked for it
        want.callback = FillDeviceBuffer;
        SDL_AudioSpec have{};
        // Rate, format and channels are the mixer's; SDL converts if the device wants others.
        s.audioDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    }
    if (s.audioDevice == 0) {
        // Said once, like the other parts the platform does without; the game itself never asks.
        std::fprintf(stderr, "zembrak: no audio device (%s); the game stays silent\n", SDL_GetError());
    }
    // The mixer runs with or without a device, so sounds still load and the game never waits on them.
    StartAudioCore(SoundfontLoading::Background);
    if (s.audioDevice != 0)
        SDL_PauseAudioDevice(s.audioDevice, 0);
}

void SdlCloseAudio() {
    SdlPlatform& s = Sdl();
    // The device's thread stops before the mixer it calls goes away.
    if (s.audioDevice != 0)
        SDL_CloseAudioDevice(s.audioDevice);
    s.audioDevice = 0;
    StopAudioCore();
}
