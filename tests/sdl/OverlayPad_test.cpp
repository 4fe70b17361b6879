// The pad on the executable's layer, with SDL's virtual game controller standing in for a real pad: its
// buttons and its stick reach the layer before the game, a button the layer takes is hidden from the game
// until let go, and the stick pushed past its dead zone is a press of the cross that way.
#include "platform/Input.h"
#include "platform/Overlay.h"
#include "platform/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// A layer that keeps the pad's presses and takes Start, as the options do.
class PadLayer : public OverlayLayer {
  public:
    bool TakeEvent(const OverlayEvent& event) override {
        if (event.kind != OverlayEvent::PadButtonDown)
            return false;
        pressed.push_back(event.padButton);
        return event.padButton == OverlayPadStart;
    }
    bool HoldsGame() const override { return false; }
    bool Shows(std::uint64_t) const override { return false; }
    std::uint64_t Draw(std::uint64_t) override { return UINT64_MAX; }
    unsigned int PadBits(unsigned int real) override { return real; }
    bool EscapeDown(bool real) override { return real; }
    void DesktopChanged(const DesktopSettings&, const DesktopSettings&) override {}
    std::vector<int> pressed;
};

class OverlayPad : public ::testing::Test {
  protected:
    void SetUp() override {
        // The dummy video driver never gives the window the focus, and SDL holds back pad input from an
        // application in the background.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(InitPlatform(), 0);
        SetOverlayLayer(&layer);
        Frame(); // the first frame: SDL looks for pads once it is shown
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device, 0) << SDL_GetError();
        pad = SDL_JoystickOpen(device);
        ASSERT_NE(pad, nullptr) << SDL_GetError();
        Frame(); // the frame in which the pad arrives
    }
    void TearDown() override {
        if (pad)
            SDL_JoystickClose(pad);
        if (device >= 0)
            SDL_JoystickDetachVirtual(device);
        SetOverlayLayer(nullptr);
        ShutdownPlatform();
    }
    // A frame's worth of the loop: the events, the pad as the game reads it, then the frame shown.
    unsigned int Frame() {
        EXPECT_EQ(PumpMessages(), 0);
        const unsigned int bits = ReadPadState(InputKeyboardAndPad1);
        EXPECT_EQ(PresentFrame(), 0);
        return bits;
    }
    PadLayer layer;
    int device = -1;
    SDL_Joystick* pad = nullptr;
};

// Start is the game's button 8, bit 11; B is button 2.
constexpr unsigned int StartBit = 1u << 11;

TEST_F(OverlayPad, ButtonsReachTheLayerFirstAndATakenOneStaysFromTheGame) {
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, SDL_PRESSED);
    Frame(); // SDL turns the joystick's change into the controller's events as it pumps
    const unsigned int held = Frame();
    EXPECT_EQ(layer.pressed, (std::vector<int>{OverlayPadB, OverlayPadStart}));
    EXPECT_EQ(held & StartBit, 0u) << "the layer took Start";
    EXPECT_NE(held & PadB, 0u) << "the layer left B to the game";
    // Let go and pressed again, Start is the layer's again; once let go for good, nothing is held back.
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, SDL_RELEASED);
    Frame();
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, SDL_PRESSED);
    Frame();
    EXPECT_EQ(Frame() & StartBit, 0u);
    EXPECT_EQ(layer.pressed.size(), 3u);
}

TEST_F(OverlayPad, TheStickPastItsDeadZoneIsAPressOfTheCross) {
    // Within the dead zone (35 %): nothing. Past it: one press, not one per motion. Back and out again:
    // another.
    for (Sint16 y : {-8000, -20000, -30000, -32768, 0, 30000})
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, y), Frame();
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    Frame();
    const unsigned int bits = Frame();
    EXPECT_EQ(layer.pressed, (std::vector<int>{OverlayPadUp, OverlayPadDown, OverlayPadLeft}));
    // The stick is never held back from the game.
    EXPECT_NE(bits & PadLeft, 0u);
    EXPECT_NE(bits & PadDown, 0u);
}

} // namespace
