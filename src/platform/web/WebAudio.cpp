// The browser's audio device: SDL's Web Audio output pulling 48 kHz stereo floats from the game's mixer;
// the tunes play beside it on the page's synthesizer.
#include <cstdio>

#include "platform/audio/AudioCore.h"
#include "platform/web/WebPlatform.h"

namespace {

void FillDeviceBuffer(void*, Uint8* stream, int bytes) {
    MixAudio(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * MixChannels));
}

} // namespace

void WebOpenAudio() {
    WebPlatform& s = Web();
    s.audioDevice = 0;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec want{};
        want.freq = MixRate;
        want.format = AUDIO_F32SYS;
        want.channels = MixChannels;
        // The browser calls back on the page's own thread between frames: enough to cover a late frame.
        want.samples = 2048;
        want.callback = FillDeviceBuffer;
        SDL_AudioSpec have{};
        s.audioDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    }
    if (s.audioDevice == 0)
        std::fprintf(stderr, "zembrak: no audio device (%s); the game stays silent\n", SDL_GetError());
    // Tunes are not the mixer's in the browser: they are read and checked as ever, and the page plays them.
    WebStartTunes();
    StartAudioCore(SoundfontLoading::Unheard);
    WebApplyVolumes();
    if (s.audioDevice != 0)
        SDL_PauseAudioDevice(s.audioDevice, 0);
}

void WebCloseAudio() {
    WebPlatform& s = Web();
    if (s.audioDevice != 0)
        SDL_CloseAudioDevice(s.audioDevice);
    s.audioDevice = 0;
    StopAudioCore();
    WebStopTunes();
}
