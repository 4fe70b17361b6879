// What the headless backend remembers between calls: the scripted source, the hooks and this frame's input.
#pragma once

#include "platform/headless/Headless.h"

struct HeadlessState {
    HeadlessInputSource source = nullptr;
    void* sourceUser = nullptr;
    HeadlessPresentHook presentHook = nullptr;
    void* presentUser = nullptr;
    HeadlessAudioSink audioSink = nullptr;
    void* audioUser = nullptr;

    int frame = 0;            // the frame the last PumpMessages asked for
    bool framePumped = false; // false until the first PumpMessages of this run
    bool closed = false;
    bool heard = false;       // a sound sink was set when the platform started: the run is mixed
    HeadlessInput input; // the source's answer for `frame`
};

HeadlessState& Headless();
