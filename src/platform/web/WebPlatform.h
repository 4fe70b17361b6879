// What the browser backend keeps between calls: the canvas, the audio device, this frame's input, the
// executable's layer and the settings around the game.
#pragma once

#include <SDL.h>

#include "platform/Desktop.h"
#include "platform/FrameInput.h"
#include "platform/Overlay.h"
#include "platform/core/OverlayFrame.h"
#include "platform/sdl/DisplayScaling.h"
#include "platform/sdl/InputKeyTable.h"
#include "platform/sdl/InputTap.h"
#include "platform/sdl/OverlayEvents.h"
#include "platform/sdl/PointerReading.h"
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

    // The settings the executable hands over, and whether a platform key changed them since asked.
    DesktopSettings desktop;
    bool desktopChanged = false;
    InputKeyAssignment keyAssignment = InputKeyAssignmentFor({});

    // The frame's place on the canvas: alone, or inside the surround, which the canvas grows to.
    FramePlacement placement;
    bool surroundFresh = true;

    // The executable's layer, the game's frame kept under it, and what it took of the input.
    OverlayLayer* overlay = nullptr;
    OverlayFrame overlayFrame;
    OverlayTakes taken;

    // What the game last told of itself and the menu on the frame, and the pointer's part in them.
    PointerReading pointer;
};

WebPlatform& Web();

// The keyboard's pad bits (on the player's keys, less those the layer took), pad 1's and Escape, as SDL's
// state holds them now, with the pointer's.
FrameInput ReadWebKeyboard();
// The pointer's pad bits given the keys' (WebPointer.cpp); the frame pixel under a canvas point.
unsigned int WebPointerBits(unsigned int keyBits);
FramePoint WebFramePoint(int canvasX, int canvasY);
void WebPointerMoved();
void WebPointerClicked(const SDL_MouseButtonEvent& button);

// Every event the browser has sent since: to the layer first, then to the platform's own keys and the
// pointer (WebEvents.cpp). Whether the layer holds the game; the held frame drawn and shown again.
void WebTakeEvents();
bool WebOverlayHolds();
void WebRedrawHeld();

// The canvas at the size the surround setting asks (WebWindow.cpp), and the back buffer shown on it.
void WebPlaceFrame();
void WebShowFrame();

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
