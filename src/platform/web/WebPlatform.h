// What the browser backend keeps between calls: the window, the audio device and this frame's input.
#pragma once

#include <SDL.h>

#include "platform/FrameInput.h"
#include "platform/sdl/InputTap.h"
#include "platform/web/Web.h"

struct WebPlatform {
    SDL_Window* window = nullptr;
    SDL_AudioDeviceID audioDevice = 0;
    int frame = 0;            // the frame the last PumpMessages latched
    bool framePumped = false; // false until the first PumpMessages of this run
    FrameInput input;         // latched once a frame: nothing can press a key while a frame runs
    bool closed = false;
    WebInputSource source = nullptr;
    void* sourceUser = nullptr;
    InputObserver observer = nullptr;
    void* observerUser = nullptr;
};

WebPlatform& Web();

// The keyboard's and pad 1's bits and Escape as SDL's state holds them now.
FrameInput ReadWebKeyboard();

// Pad 1 (WebPad.cpp): the first pad the browser has, opened as the desktop opens one; pads coming and going
// (SDL's events); its bits as the desktop reads a pad's.
void WebStartPads();
void WebStopPads();
void WebPadEvent(const SDL_Event& event);
unsigned int WebPadBits();

// The audio device pulling from the mixer; the game goes on silent without one.
void WebOpenAudio();
void WebCloseAudio();
// Tunes go to the page's own synthesizer from WebStartTunes on, until WebStopTunes stops the one playing.
void WebStartTunes();
void WebStopTunes();
// Sets the mixer's and the tunes' gains from the player's settings, the pause and the page's visibility.
void WebApplyVolumes();
