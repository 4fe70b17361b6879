// The keyboard's part of the pad bits: which key sets which bit, and key codes read through the same table.
#include "platform/sdl/InputKeyTable.h"
#include "platform/sdl/InputSources.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <array>
#include <set>

namespace {

// Builds fake keyboard states, one byte per SDL scancode, and checks the pad bits and key-code
// answers read from them. A Keyboard starts with each key up, presses chain onto it, and Bits()
// hands the array and its length to the usual key assignment. The test of the player's keys passes
// an assignment built from PlayKeys as a third argument instead. The last test needs no keyboard:
// it merges two ready-made sets of bits under a source selector.
struct Keyboard {
    std::array<unsigned char, SDL_NUM_SCANCODES> state{};
    // Returns the object itself so that presses chain, even on a temporary. The scancode indexes
    // the array directly, so it must be below SDL_NUM_SCANCODES.
    Keyboard& Press(SDL_Scancode key) {
        state[key] = 1;
        return *this;
    }
    unsigned int Bits() const { return InputKeyboardBits(state.data(), SDL_NUM_SCANCODES); }
};

struct KeyCase {
    SDL_Scancode key;
    unsigned int bit;
};

TEST(InputKeyTable, EachKeyAloneSetsItsOwnBit) {
    const KeyCase cases[] = {
        {SDL_SCANCODE_DOWN, PadDown},
        {SDL_SCANCODE_KP_2, PadDown},
        {SDL_SCANCODE_LEFT, PadLeft},
        {SDL_SCANCODE_KP_4, PadLeft},
        {SDL_SCANCODE_RIGHT, PadRight},
        {SDL_SCANCODE_KP_6, PadRight},
        {SDL_SCANCODE_UP, PadUp},
        {SDL_SCANCODE_KP_8, PadUp},
        {SDL_SCANCODE_Z, PadA},
        {SDL_SCANCODE_X, PadB},
        {SDL_SCANCODE_Q, PadL},
        {SDL_SCANCODE_C, 1u << 6},
        {SDL_SCANCODE_A, 1u << 7},
        {SDL_SCANCODE_S, 1u << 8},
        {SDL_SCANCODE_D, 1u << 9},
        {SDL_SCANCODE_W, 1u << 11},
        {SDL_SCANCODE_ESCAPE, 1u << 12},
        {SDL_SCANCODE_SPACE, 1u << 13},
        // Keys outside the table, some of them neighbours of keys inside it.
        {SDL_SCANCODE_E, 0},
        {SDL_SCANCODE_KP_5, 0},
        {SDL_SCANCODE_RETURN, 0},
        {SDL_SCANCODE_2, 0},
        {SDL_SCANCODE_LSHIFT, 0},
    };
    // Each case gets a fresh Keyboard, so no earlier key is still down, and the exact comparison
    // also fails on an extra bit.
    for (const KeyCase& c : cases) {
        EXPECT_EQ(Keyboard().Press(c.key).Bits(), c.bit) << SDL_GetScancodeName(c.key);
    }
}

TEST(InputKeyTable, KeysHeldTogetherMergeByOr) {
    // Both keys give PadLeft. Adding the two would carry into the next bit up, while OR leaves
    // PadLeft as it is.
    EXPECT_EQ(Keyboard().Press(SDL_SCANCODE_LEFT).Press(SDL_SCANCODE_KP_4).Bits(), unsigned(PadLeft));
    // Opposite directions are both reported; neither cancels the other here.
    EXPECT_EQ(Keyboard().Press(SDL_SCANCODE_LEFT).Press(SDL_SCANCODE_KP_6).Bits(),
              unsigned(PadLeft | PadRight));
    EXPECT_EQ(Keyboard().Press(SDL_SCANCODE_UP).Press(SDL_SCANCODE_Z).Press(SDL_SCANCODE_Q).Bits(),
              unsigned(PadUp | PadA | PadL));
}

TEST(InputKeyTable, KeyCodesReadTheKeyTheyName) {
    Keyboard keys;
    keys.Press(SDL_SCANCODE_ESCAPE).Press(SDL_SCANCODE_LEFT).Press(SDL_SCANCODE_KP_2);
    const int n = SDL_NUM_SCANCODES;
    EXPECT_EQ(InputKeyDown(keys.state.data(), n, KeyEscape), 1);
    EXPECT_EQ(InputKeyDown(keys.state.data(), n, 0xCB), 1); // Left arrow
    EXPECT_EQ(InputKeyDown(keys.state.data(), n, 0x50), 1); // keypad 2
    // 0xD0 is 0x50 plus 0x80, so a lookup that dropped the top bit would take the held keypad 2
    // for Down. 0xCB and 0x4B are the same kind of pair.
    EXPECT_EQ(InputKeyDown(keys.state.data(), n, 0xD0), 0); // Down arrow: the keypad key is another key
    EXPECT_EQ(InputKeyDown(keys.state.data(), n, 0x4B), 0); // keypad 4
}

TEST(InputKeyTable, UnknownCodesAndShortStatesReadUp) {
    Keyboard all;
    // With each key down, a 0 below can only come from the code or the length, not from a key that
    // is up.
    all.state.fill(1);
    for (int code : {0x00, 0x54, 0xFF, -1, 0x1000}) {
        EXPECT_EQ(InputKeyDown(all.state.data(), SDL_NUM_SCANCODES, code), 0) << code;
    }
    // A keyboard state shorter than the scancode of a key cannot hold that key.
    EXPECT_EQ(InputKeyDown(all.state.data(), SDL_SCANCODE_ESCAPE, KeyEscape), 0);
    EXPECT_EQ(InputKeyboardBits(all.state.data(), 0), 0u);
}

TEST(InputKeyTable, EveryCodeNamesOneKeyAndEveryKeyOneCode) {
    std::set<int> codes;
    std::set<int> scancodes;
    for (const InputKeyCode& k : InputKeyCodes) {
        // insert().second is false when the value is already in the set, so a repeated code, or a
        // repeated scancode below, fails and is named.
        EXPECT_TRUE(codes.insert(k.keyCode).second) << "code " << k.keyCode << " listed twice";
        EXPECT_TRUE(scancodes.insert(k.scancode).second)
            << SDL_GetScancodeName(k.scancode) << " listed twice";
    }
}

TEST(InputKeyTable, ThePlayersKeysSetTheButtonsInPlaceOfTheUsualOnes) {
    PlayKeys keys;
    keys.key[PlayLeft] = SDL_SCANCODE_A;
    keys.key[PlayRight] = SDL_SCANCODE_D;
    keys.key[PlayA] = SDL_SCANCODE_SPACE;
    keys.key[PlayB] = SDL_SCANCODE_Z;              // Z, once A's, now B's
    keys.key[PlaySelfDestruct] = SDL_SCANCODE_F11; // the window's: Q stays
    const InputKeyAssignment assignment = InputKeyAssignmentFor(keys);
    // Reads one key alone through the player's assignment, so each result below belongs to that
    // key only.
    const auto bits = [&](SDL_Scancode key) {
        Keyboard k;
        k.Press(key);
        return InputKeyboardBits(k.state.data(), SDL_NUM_SCANCODES, assignment);
    };
    // Two sources add up here: PadLeft from the player's choice and bit 7 from the fixed table.
    EXPECT_EQ(bits(SDL_SCANCODE_A), unsigned(PadLeft | 1u << 7)); // the letter A keeps its unread bit
    EXPECT_EQ(bits(SDL_SCANCODE_LEFT), 0u);
    EXPECT_EQ(bits(SDL_SCANCODE_KP_4), unsigned(PadLeft)); // the keypad stays on the directions
    EXPECT_EQ(bits(SDL_SCANCODE_D), unsigned(PadRight | 1u << 9));
    EXPECT_EQ(bits(SDL_SCANCODE_SPACE), unsigned(PadA | 1u << 13));
    // Z gives PadB without PadA: a new assignment replaces the old one, and A has moved to Space.
    EXPECT_EQ(bits(SDL_SCANCODE_Z), unsigned(PadB));
    EXPECT_EQ(bits(SDL_SCANCODE_X), 0u);
    EXPECT_EQ(bits(SDL_SCANCODE_Q), unsigned(PadL));
    EXPECT_EQ(bits(SDL_SCANCODE_F11), 0u);
    EXPECT_EQ(bits(SDL_SCANCODE_UP), unsigned(PadUp));
    // The usual keys, given as such, are the usual assignment.
    Keyboard all;
    all.state.fill(1);
    EXPECT_EQ(InputKeyboardBits(all.state.data(), SDL_NUM_SCANCODES, InputKeyAssignmentFor(PlayKeys{})),
              InputKeyboardBits(all.state.data(), SDL_NUM_SCANCODES));
}

TEST(InputKeyTable, EveryKeyAButtonMayTakeHasAScanCodeAndNoWindowKeyIsOne) {
    for (const KeyName& k : KeyNames) {
        EXPECT_NE(InputKeyCodeOf(k.key), 0) << k.name;
        // The name must lead back to the same key, so two keys sharing one name would fail here.
        EXPECT_EQ(KeyOfName(k.name), k.key) << k.name;
    }
    for (SDL_Scancode key :
         {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_F1, SDL_SCANCODE_F11, SDL_SCANCODE_M, SDL_SCANCODE_MINUS,
          SDL_SCANCODE_EQUALS, SDL_SCANCODE_KP_MINUS, SDL_SCANCODE_KP_PLUS})
        EXPECT_TRUE(NameOfKey(key).empty()) << SDL_GetScancodeName(key);
}

TEST(InputSources, KeyboardAndPadMergeOnlyWhenAskedFor) {
    const unsigned int keyboard = PadLeft | PadA;
    const unsigned int pad = PadLeft | PadRight | PadL;
    // 0x1000 asks for the keyboard and 0x0001 for the pad. With both set the bits are ORed, so the
    // PadLeft they share appears once.
    EXPECT_EQ(InputMergeSources(0x1001, keyboard, pad), unsigned(PadLeft | PadRight | PadA | PadL));
    EXPECT_EQ(InputMergeSources(0x1000, keyboard, pad), keyboard);
    EXPECT_EQ(InputMergeSources(0x0001, keyboard, pad), pad);
    EXPECT_EQ(InputMergeSources(0x1002, keyboard, pad), keyboard); // pad 2 does not exist
}

} // namespace
