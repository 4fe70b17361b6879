// Pad 1 as pad bits: the stick with its dead zone, and the buttons numbered from 1.
#pragma once

#include "platform/Input.h"

#include <SDL_gamecontroller.h>

// The stick reads from -1000 (left, up) to 1000 (right, down).
constexpr int InputAxisFullScale = 1000;
// A deflection of up to 35 % of the way to either end reads 0.
constexpr int InputAxisDeadZone = 350;
constexpr int InputPadButtons = 24;

// An SDL axis value (-32768..32767) on the -1000..1000 scale, rounded toward the centre.
constexpr int InputScaleAxis(int sdlValue) {
    const long scaled = static_cast<long>(sdlValue) * InputAxisFullScale / 32767;
    return scaled < -InputAxisFullScale ? -InputAxisFullScale : static_cast<int>(scaled);
}

// The reading with the dead zone applied: 0 inside it, the reading itself outside.
constexpr int InputDeadZoned(int reading) {
    return (reading >= -InputAxisDeadZone && reading <= InputAxisDeadZone) ? 0 : reading;
}

// The direction bits of a stick reading on the -1000..1000 scale.
constexpr unsigned int InputStickBits(int x, int y) {
    unsigned int bits = 0;
    if (InputDeadZoned(x) < 0)
        bits |= PadLeft;
    if (InputDeadZoned(x) > 0)
        bits |= PadRight;
    if (InputDeadZoned(y) < 0)
        bits |= PadUp;
    if (InputDeadZoned(y) > 0)
        bits |= PadDown;
    return bits;
}

// Button n (from 1) sets bit n + 3; `pressed` holds button n in its bit n - 1. Buttons past 24 set nothing.
constexpr unsigned int InputButtonBits(unsigned int pressed) {
    return (pressed & ((1u << InputPadButtons) - 1)) << 4;
}

// The number a mapped game controller's button plays as, so every common pad plays alike:
// A 1, B 2, X 3, Y 4, the shoulders 5 and 6, back 7, start 8, then the rest in SDL's order.
constexpr int InputControllerButtonNumber(SDL_GameControllerButton button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return 1;
    case SDL_CONTROLLER_BUTTON_B:
        return 2;
    case SDL_CONTROLLER_BUTTON_X:
        return 3;
    case SDL_CONTROLLER_BUTTON_Y:
        return 4;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return 5;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return 6;
    case SDL_CONTROLLER_BUTTON_BACK:
        return 7;
    case SDL_CONTROLLER_BUTTON_START:
        return 8;
    case SDL_CONTROLLER_BUTTON_GUIDE:
        return 9;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return 10;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return 11;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return 12;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return 13;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return 14;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return 15;
    case SDL_CONTROLLER_BUTTON_MISC1:
        return 16;
    case SDL_CONTROLLER_BUTTON_PADDLE1:
        return 17;
    case SDL_CONTROLLER_BUTTON_PADDLE2:
        return 18;
    case SDL_CONTROLLER_BUTTON_PADDLE3:
        return 19;
    case SDL_CONTROLLER_BUTTON_PADDLE4:
        return 20;
    case SDL_CONTROLLER_BUTTON_TOUCHPAD:
        return 21;
    default:
        return 0;
    }
}
