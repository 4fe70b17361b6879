// Pad 1: the first controller found, read as stick directions and numbered buttons.
#include "platform/sdl/InputPadReading.h"
#include "platform/sdl/SdlPlatform.h"

// SDL's search for pads (udev, every input device, HID) takes several milliseconds the first frame need
// not wait for.
void SdlStartPads() {
    // Without pads the game plays from the keyboard alone.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (SDL_NumJoysticks() > 0)
        SdlOpenPad(0);
}

void SdlOpenPad(int deviceIndex) {
    SdlPlatform& s = Sdl();
    if (s.controller || s.joystick)
        return;
    // A pad SDL has a mapping for is read through it, so its buttons are numbered as on every other pad.
    if (SDL_IsGameController(deviceIndex)) {
        s.controller = SDL_GameControllerOpen(deviceIndex);
        if (s.controller)
            s.padId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(s.controller));
    }
    if (!s.controller) {
        s.joystick = SDL_JoystickOpen(deviceIndex);
        if (s.joystick)
            s.padId = SDL_JoystickInstanceID(s.joystick);
    }
}

void SdlClosePad() {
    SdlPlatform& s = Sdl();
    if (s.controller)
        SDL_GameControllerClose(s.controller);
    if (s.joystick)
        SDL_JoystickClose(s.joystick);
    s.controller = nullptr;
    s.joystick = nullptr;
    s.padId = -1;
}

unsigned int SdlPadBits() {
    SdlPlatform& s = Sdl();
    if (s.controller) {
        const int x = InputScaleAxis(SDL_GameControllerGetAxis(s.controller, SDL_CONTROLLER_AXIS_LEFTX));
        const int y = InputScaleAxis(SDL_GameControllerGetAxis(s.controller, SDL_CONTROLLER_AXIS_LEFTY));
        unsigned int pressed = 0;
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
            const auto button = static_cast<SDL_GameControllerButton>(b);
            const int number = InputControllerButtonNumber(button);
            if (number > 0 && !s.taken.padButtons.test(static_cast<std::size_t>(b)) &&
                SDL_GameControllerGetButton(s.controller, button))
                pressed |= 1u << (number - 1);
        }
        return InputStickBits(x, y) | InputButtonBits(pressed);
    }
    if (s.joystick) {
        const bool hasStick = SDL_JoystickNumAxes(s.joystick) >= 2;
        const int x = hasStick ? InputScaleAxis(SDL_JoystickGetAxis(s.joystick, 0)) : 0;
        const int y = hasStick ? InputScaleAxis(SDL_JoystickGetAxis(s.joystick, 1)) : 0;
        unsigned int pressed = 0;
        const int buttons = SDL_JoystickNumButtons(s.joystick);
        for (int b = 0; b < buttons && b < InputPadButtons; ++b) {
            if (SDL_JoystickGetButton(s.joystick, b))
                pressed |= 1u << b;
        }
        return InputStickBits(x, y) | InputButtonBits(pressed);
    }
    return 0;
}
