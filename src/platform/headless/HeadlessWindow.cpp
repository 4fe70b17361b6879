// The headless window: scripted frames instead of events, frames and sound handed to hooks, no pacing.
#include "platform/Window.h"
#include "platform/audio/AudioCore.h"
#include "platform/core/DrawingCore.h"
#include "platform/headless/HeadlessState.h"

HeadlessState& Headless() {
    static HeadlessState state;
    return state;
}

void SetHeadlessInputSource(HeadlessInputSource source, void* user) {
    Headless().source = source;
    Headless().sourceUser = user;
}

void SetHeadlessPresentHook(HeadlessPresentHook hook, void* user) {
    Headless().presentHook = hook;
    Headless().presentUser = user;
}

void SetHeadlessAudioSink(HeadlessAudioSink sink, void* user) {
    Headless().audioSink = sink;
    Headless().audioUser = user;
}

int ChangeWindowMode(int) {
    return 0;
}
int SetWindowTitle(const char*) {
    return 0;
}

int InitPlatform() {
    HeadlessState& s = Headless();
    // A fresh run in the same process starts from frame 0 with nothing pressed; the hooks stay as set.
    s.frame = 0;
    s.framePumped = false;
    s.closed = false;
    s.input = HeadlessInput{};
    if (!StartDrawingCore()) {
        ReportError("cannot start drawing");
        return -1;
    }
    // Waiting for the soundfont here makes every run sound the same from its first frame. A run with no
    // sink set now is never heard, so it skips the synthesizer and the mixer: nothing the game sees changes.
    s.heard = s.audioSink != nullptr;
    StartAudioCore(s.heard ? SoundfontLoading::BeforeReturn : SoundfontLoading::Unheard);
    return 0;
}

int ShutdownPlatform() {
    StopAudioCore();
    StopDrawingCore();
    return 0;
}

int PumpMessages() {
    HeadlessState& s = Headless();
    if (s.closed)
        return -1;
    if (s.framePumped)
        ++s.frame;
    s.framePumped = true;
    s.input = s.source ? s.source(s.frame, s.sourceUser) : HeadlessInput{};
    if (s.input.close) {
        s.closed = true;
        return -1;
    }
    return 0;
}

int PresentFrame() {
    HeadlessState& s = Headless();
    if (s.presentHook)
        s.presentHook(s.frame, BackBufferPixels(), s.presentUser);
    if (!s.heard)
        return 0;
    static float mixed[HeadlessAudioFramesPerFrame * MixChannels];
    MixAudio(mixed, HeadlessAudioFramesPerFrame);
    if (s.audioSink)
        s.audioSink(mixed, HeadlessAudioFramesPerFrame, s.audioUser);
    return 0;
}
