// Pad 1 unplugged and plugged in again while the game runs, with SDL's virtual joystick standing in for a
// real pad: its buttons stop counting the moment it goes, and count again once it is back.
#include "platform/Input.h"
#include "platform/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// A frame's worth of the loop: the events, the pad as the game reads it, then the frame shown.
unsigned int NextFrameBits() {
    EXPECT_EQ(PumpMessages(), 0);
    const unsigned int bits = ReadPadState(InputKeyboardAndPad1);
    EXPECT_EQ(PresentFrame(), 0);
    return bits;
}

class PadHotplug : public ::testing::Test {
  protected:
    void SetUp() override {
        // The dummy video driver never gives the window the focus, and SDL holds back pad input from an
        // application in the background.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(InitPlatform(), 0);
    }
    void TearDown() override {
        for (int device : {first, second}) {
            if (device >= 0) {
                SDL_JoystickDetachVirtual(device);
            }
        }
        ShutdownPlatform();
    }
    // Plugs in a two-axis, eight-button pad and presses its first button (the game's A).
    int PlugInWithAHeld() {
        const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 8, 0);
        EXPECT_GE(device, 0) << SDL_GetError();
        SDL_Joystick* pad = SDL_JoystickOpen(device);
        EXPECT_NE(pad, nullptr) << SDL_GetError();
        SDL_JoystickSetVirtualButton(pad, 0, SDL_PRESSED);
        SDL_JoystickClose(pad); // the game holds its own reference
        return device;
    }
    int first = -1;
    int second = -1;
};

TEST_F(PadHotplug, ButtonsCountOnlyWhileThePadIsPluggedIn) {
    EXPECT_EQ(NextFrameBits() & PadA, 0u); // the first frame: SDL looks for pads once it is shown
    EXPECT_EQ(NextFrameBits() & PadA, 0u);

    first = PlugInWithAHeld();
    NextFrameBits(); // the frame in which the pad arrives
    EXPECT_NE(NextFrameBits() & PadA, 0u);

    ASSERT_EQ(SDL_JoystickDetachVirtual(first), 0);
    first = -1;
    // Gone at once: no button stays held from the pad that left.
    EXPECT_EQ(NextFrameBits() & PadA, 0u);
    EXPECT_EQ(NextFrameBits() & PadA, 0u);

    second = PlugInWithAHeld();
    NextFrameBits();
    EXPECT_NE(NextFrameBits() & PadA, 0u);
}

} // namespace
