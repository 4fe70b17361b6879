// Pad 1 in the browser: SDL reads the Gamepad API as it reads a pad on the desktop, and the page reads it
// as the desktop does, a mapped pad by its named buttons, any other by their numbers.
#include "platform/sdl/InputPadReading.h"
#include "platform/web/WebPlatform.h"

namespace {

SDL_GameController* controller = nullptr;
SDL_Joystick* joystick = nullptr;
SDL_JoystickID padId = -1;

void OpenPad(int deviceIndex) {
    if (controller != nullptr || joystick != nullptr)
        return;
    // A pad in the browser's standard layout has SDL's mapping, so its buttons are numbered as the desktop's.
    if (SDL_IsGameController(deviceIndex)) {
        controller = SDL_GameControllerOpen(deviceIndex);
        if (controller != nullptr)
            padId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    }
    if (controller == nullptr) {
        joystick = SDL_JoystickOpen(deviceIndex);
        if (joystick != nullptr)
            padId = SDL_JoystickInstanceID(joystick);
    }
}

} // namespace

void WebStopPads() {
    if (controller != nullptr)
        SDL_GameControllerClose(controller);
    if (joystick != nullptr)
        SDL_JoystickClose(joystick);
    controller = nullptr;
    joystick = nullptr;
    padId = -1;
}

void WebStartPads() {
    // Without pads the game plays from the keyboard alone.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (SDL_NumJoysticks() > 0)
        OpenPad(0);
}

void WebPadEvent(const SDL_Event& event) {
    if (event.type == SDL_JOYDEVICEADDED)
        OpenPad(event.jdevice.which); // becomes pad 1 only while none is attached
    else if (event.type == SDL_JOYDEVICEREMOVED && event.jdevice.which == padId)
        WebStopPads();
}

unsigned int WebPadBits() {
    if (controller != nullptr) {
        const int x = InputScaleAxis(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX));
        const int y = InputScaleAxis(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY));
        unsigned int pressed = 0;
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
            const auto button = static_cast<SDL_GameControllerButton>(b);
            const int number = InputControllerButtonNumber(button);
            // A button the executable's layer took is not held for the game until it is let go.
            if (number > 0 && !Web().taken.padButtons.test(static_cast<std::size_t>(b)) &&
                SDL_GameControllerGetButton(controller, button))
                pressed |= 1u << (number - 1);
        }
        return InputStickBits(x, y) | InputButtonBits(pressed);
    }
    if (joystick != nullptr) {
        const bool hasStick = SDL_JoystickNumAxes(joystick) >= 2;
        const int x = hasStick ? InputScaleAxis(SDL_JoystickGetAxis(joystick, 0)) : 0;
        const int y = hasStick ? InputScaleAxis(SDL_JoystickGetAxis(joystick, 1)) : 0;
        unsigned int pressed = 0;
        const int buttons = SDL_JoystickNumButtons(joystick);
        for (int b = 0; b < buttons && b < InputPadButtons; ++b) {
            if (SDL_JoystickGetButton(joystick, b))
                pressed |= 1u << b;
        }
        return InputStickBits(x, y) | InputButtonBits(pressed);
    }
    return 0;
}
