// The platform's own keys: which key does what to the settings, and that none of them reaches the game.
#include "platform/sdl/InputKeyTable.h"
#include "platform/sdl/PlatformKeys.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Checks a platform key in two steps: a scancode and its modifiers become an action, and the
// action turns the current settings into new ones. The settings test is one continuous run, each
// step starting from the last result, so its order matters. The final test reads the platform's
// keys through the game's key table and expects nothing from them.
TEST(PlatformKeys, KeysAndModifiersChooseTheAction) {
    struct Case {
        SDL_Scancode key;
        Uint16 modifiers;
        PlatformKey expected;
    };
    // The modifiers cannot simply be compared with KMOD_NONE: Num Lock must be ignored and Shift
    // allowed with Equals, while Ctrl or Alt blocks M and the GUI key blocks F11. Enter needs Alt,
    // and either side's will do.
    const Case cases[] = {
        {SDL_SCANCODE_F11, KMOD_NONE, PlatformKey::ToggleFullscreen},
        {SDL_SCANCODE_RETURN, KMOD_LALT, PlatformKey::ToggleFullscreen},
        {SDL_SCANCODE_KP_ENTER, KMOD_RALT, PlatformKey::ToggleFullscreen},
        {SDL_SCANCODE_RETURN, KMOD_NONE, PlatformKey::None},
        {SDL_SCANCODE_M, KMOD_NONE, PlatformKey::ToggleMute},
        {SDL_SCANCODE_M, KMOD_NUM, PlatformKey::ToggleMute}, // Num Lock changes nothing
        {SDL_SCANCODE_M, KMOD_LCTRL, PlatformKey::None},
        {SDL_SCANCODE_M, KMOD_LALT, PlatformKey::None},
        {SDL_SCANCODE_MINUS, KMOD_NONE, PlatformKey::VolumeDown},
        {SDL_SCANCODE_KP_MINUS, KMOD_NONE, PlatformKey::VolumeDown},
        {SDL_SCANCODE_EQUALS, KMOD_LSHIFT, PlatformKey::VolumeUp}, // "+" on most layouts
        {SDL_SCANCODE_KP_PLUS, KMOD_NONE, PlatformKey::VolumeUp},
        {SDL_SCANCODE_F11, KMOD_LGUI, PlatformKey::None},
        {SDL_SCANCODE_Z, KMOD_NONE, PlatformKey::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlatformKeyOf(c.key, c.modifiers), c.expected) << "scancode " << c.key;
}

TEST(PlatformKeys, SettingsAfterEachKey) {
    DesktopSettings s;
    s = AfterPlatformKey(s, PlatformKey::ToggleFullscreen);
    EXPECT_TRUE(s.fullscreen);
    s = AfterPlatformKey(s, PlatformKey::ToggleFullscreen);
    EXPECT_FALSE(s.fullscreen);

    s = AfterPlatformKey(s, PlatformKey::ToggleMute);
    EXPECT_TRUE(s.muted);
    // Turning the sound down (or up) is wanting to hear it.
    s = AfterPlatformKey(s, PlatformKey::VolumeDown);
    EXPECT_FALSE(s.muted);
    // One step is 10, so both volumes started at 100.
    EXPECT_EQ(s.musicVolume, 90);
    EXPECT_EQ(s.effectsVolume, 90);

    // Both volumes step together and stop at the ends, each keeping its place in the balance.
    s.musicVolume = 5;
    s.effectsVolume = 95;
    s = AfterPlatformKey(s, PlatformKey::VolumeUp);
    EXPECT_EQ(s.musicVolume, 15);
    // 95 + 10 would be 105, so the effects stop at VolumeMax while the music still takes its full
    // step from 5 to 15.
    EXPECT_EQ(s.effectsVolume, VolumeMax);
    // The music goes 15, 5, 0 rather than to -5; the effects go 100, 90, 80. Each volume is
    // limited on its own.
    s = AfterPlatformKey(AfterPlatformKey(s, PlatformKey::VolumeDown), PlatformKey::VolumeDown);
    EXPECT_EQ(s.musicVolume, 0);
    EXPECT_EQ(s.effectsVolume, 80);
}

TEST(PlatformKeys, NoneSetsAPadBit) {
    const SDL_Scancode keys[] = {SDL_SCANCODE_F11,    SDL_SCANCODE_RETURN,   SDL_SCANCODE_KP_ENTER,
                                 SDL_SCANCODE_LALT,   SDL_SCANCODE_RALT,     SDL_SCANCODE_M,
                                 SDL_SCANCODE_MINUS,  SDL_SCANCODE_KP_MINUS, SDL_SCANCODE_EQUALS,
                                 SDL_SCANCODE_KP_PLUS};
    std::array<unsigned char, SDL_NUM_SCANCODES> state{};
    for (SDL_Scancode key : keys)
        state[key] = 1;
    // One reading covers all the keys held: their bits merge by OR, so a bit from any one of them
    // would make the result nonzero.
    EXPECT_EQ(InputKeyboardBits(state.data(), SDL_NUM_SCANCODES), 0u);
}

} // namespace
