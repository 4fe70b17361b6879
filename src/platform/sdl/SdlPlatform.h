// What the SDL backend holds between calls: the window and its renderer, the audio device, pad 1
// and the pacing of the frames.
#pragma once

#include "platform/sdl/PacingFramePacer.h"

#include <SDL.h>

#include <string>

struct SdlPlatform {
    // Chosen before InitPlatform and kept across runs.
    bool windowed = true;
    std::string title = "Zembrak";

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_AudioDeviceID audioDevice = 0;

    // Pad 1: a mapped game controller, or else a raw joystick; none while unplugged.
    SDL_GameController* controller = nullptr;
    SDL_Joystick* joystick = nullptr;
    SDL_JoystickID padId = -1;

    bool closed = false;
    // Focus is taken as held until the window manager says otherwise: without one (a bare X server)
    // no focus event ever comes, and the game must still run.
    bool focused = true;

    // false: a steady 60 Hz timer paces the frames; true: presents wait for a trusted 60 Hz blank.
    bool vsyncPaced = false;
    PacingClock clock;
    PacingVsyncWatch vsyncWatch;
    PacingNanos lastPresent = 0;
};

SdlPlatform& Sdl();

// The game's icon on the window (SdlWindowIcon.cpp).
void SdlSetWindowIcon(SDL_Window* window);

// The window's renderer (SdlRendererChoice.cpp), asked to wait for the blank when `wantVsync`.
SDL_Renderer* SdlCreateRenderer(SDL_Window* window, bool wantVsync);

// The monotonic clock, and an absolute wait on it that sleeps most of the way and ends precisely.
PacingNanos SdlNow();
void SdlWaitUntil(PacingNanos deadline);

// Pad 1 (SdlPad.cpp).
void SdlOpenPad(int deviceIndex);
void SdlClosePad();
unsigned int SdlPadBits();

// The audio device (SdlAudioDevice.cpp); no device leaves the game silent.
void SdlOpenAudio();
void SdlCloseAudio();
