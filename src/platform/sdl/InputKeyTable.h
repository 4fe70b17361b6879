// Keys by their PC scan codes: which SDL scancode each one is, and which keys set which pad bits.
#pragma once

#include "platform/Desktop.h"
#include "platform/Input.h"
#include "platform/KeyNames.h"

#include <SDL_scancode.h>

#include <array>
#include <iterator>

// A PC keyboard scan code as DirectInput numbers it (extended keys carry 0x80), and SDL's scancode.
struct InputKeyCode {
    int keyCode;
    SDL_Scancode scancode;
};

inline constexpr InputKeyCode InputKeyCodes[] = {
    {0x01, SDL_SCANCODE_ESCAPE},      {0x02, SDL_SCANCODE_1},           {0x03, SDL_SCANCODE_2},
    {0x04, SDL_SCANCODE_3},           {0x05, SDL_SCANCODE_4},           {0x06, SDL_SCANCODE_5},
    {0x07, SDL_SCANCODE_6},           {0x08, SDL_SCANCODE_7},           {0x09, SDL_SCANCODE_8},
    {0x0A, SDL_SCANCODE_9},           {0x0B, SDL_SCANCODE_0},           {0x0C, SDL_SCANCODE_MINUS},
    {0x0D, SDL_SCANCODE_EQUALS},      {0x0E, SDL_SCANCODE_BACKSPACE},   {0x0F, SDL_SCANCODE_TAB},
    {0x10, SDL_SCANCODE_Q},           {0x11, SDL_SCANCODE_W},           {0x12, SDL_SCANCODE_E},
    {0x13, SDL_SCANCODE_R},           {0x14, SDL_SCANCODE_T},           {0x15, SDL_SCANCODE_Y},
    {0x16, SDL_SCANCODE_U},           {0x17, SDL_SCANCODE_I},           {0x18, SDL_SCANCODE_O},
    {0x19, SDL_SCANCODE_P},           {0x1A, SDL_SCANCODE_LEFTBRACKET}, {0x1B, SDL_SCANCODE_RIGHTBRACKET},
    {0x1C, SDL_SCANCODE_RETURN},      {0x1D, SDL_SCANCODE_LCTRL},       {0x1E, SDL_SCANCODE_A},
    {0x1F, SDL_SCANCODE_S},           {0x20, SDL_SCANCODE_D},           {0x21, SDL_SCANCODE_F},
    {0x22, SDL_SCANCODE_G},           {0x23, SDL_SCANCODE_H},           {0x24, SDL_SCANCODE_J},
    {0x25, SDL_SCANCODE_K},           {0x26, SDL_SCANCODE_L},           {0x27, SDL_SCANCODE_SEMICOLON},
    {0x28, SDL_SCANCODE_APOSTROPHE},  {0x29, SDL_SCANCODE_GRAVE},       {0x2A, SDL_SCANCODE_LSHIFT},
    {0x2B, SDL_SCANCODE_BACKSLASH},   {0x2C, SDL_SCANCODE_Z},           {0x2D, SDL_SCANCODE_X},
    {0x2E, SDL_SCANCODE_C},           {0x2F, SDL_SCANCODE_V},           {0x30, SDL_SCANCODE_B},
    {0x31, SDL_SCANCODE_N},           {0x32, SDL_SCANCODE_M},           {0x33, SDL_SCANCODE_COMMA},
    {0x34, SDL_SCANCODE_PERIOD},      {0x35, SDL_SCANCODE_SLASH},       {0x36, SDL_SCANCODE_RSHIFT},
    {0x37, SDL_SCANCODE_KP_MULTIPLY}, {0x38, SDL_SCANCODE_LALT},        {0x39, SDL_SCANCODE_SPACE},
    {0x3A, SDL_SCANCODE_CAPSLOCK},    {0x3B, SDL_SCANCODE_F1},          {0x3C, SDL_SCANCODE_F2},
    {0x3D, SDL_SCANCODE_F3},          {0x3E, SDL_SCANCODE_F4},          {0x3F, SDL_SCANCODE_F5},
    {0x40, SDL_SCANCODE_F6},          {0x41, SDL_SCANCODE_F7},          {0x42, SDL_SCANCODE_F8},
    {0x43, SDL_SCANCODE_F9},          {0x44, SDL_SCANCODE_F10},         {0x45, SDL_SCANCODE_NUMLOCKCLEAR},
    {0x46, SDL_SCANCODE_SCROLLLOCK},  {0x47, SDL_SCANCODE_KP_7},        {0x48, SDL_SCANCODE_KP_8},
    {0x49, SDL_SCANCODE_KP_9},        {0x4A, SDL_SCANCODE_KP_MINUS},    {0x4B, SDL_SCANCODE_KP_4},
    {0x4C, SDL_SCANCODE_KP_5},        {0x4D, SDL_SCANCODE_KP_6},        {0x4E, SDL_SCANCODE_KP_PLUS},
    {0x4F, SDL_SCANCODE_KP_1},        {0x50, SDL_SCANCODE_KP_2},        {0x51, SDL_SCANCODE_KP_3},
    {0x52, SDL_SCANCODE_KP_0},        {0x53, SDL_SCANCODE_KP_PERIOD},   {0x56, SDL_SCANCODE_NONUSBACKSLASH},
    {0x57, SDL_SCANCODE_F11},         {0x58, SDL_SCANCODE_F12},         {0x9C, SDL_SCANCODE_KP_ENTER},
    {0x9D, SDL_SCANCODE_RCTRL},       {0xB5, SDL_SCANCODE_KP_DIVIDE},   {0xB7, SDL_SCANCODE_PRINTSCREEN},
    {0xB8, SDL_SCANCODE_RALT},        {0xC5, SDL_SCANCODE_PAUSE},       {0xC7, SDL_SCANCODE_HOME},
    {0xC8, SDL_SCANCODE_UP},          {0xC9, SDL_SCANCODE_PAGEUP},      {0xCB, SDL_SCANCODE_LEFT},
    {0xCD, SDL_SCANCODE_RIGHT},       {0xCF, SDL_SCANCODE_END},         {0xD0, SDL_SCANCODE_DOWN},
    {0xD1, SDL_SCANCODE_PAGEDOWN},    {0xD2, SDL_SCANCODE_INSERT},      {0xD3, SDL_SCANCODE_DELETE},
    {0xDB, SDL_SCANCODE_LGUI},        {0xDC, SDL_SCANCODE_RGUI},        {0xDD, SDL_SCANCODE_APPLICATION},
};

// The key that sets each bit of the keyboard's part of the pad mask; two keys share each direction.
struct InputKeyBit {
    int keyCode;
    unsigned int bit;
};

inline constexpr InputKeyBit InputKeyBits[] = {
    {0xD0, PadDown},  // Down arrow
    {0x50, PadDown},  // keypad 2
    {0xCB, PadLeft},  // Left arrow
    {0x4B, PadLeft},  // keypad 4
    {0xCD, PadRight}, // Right arrow
    {0x4D, PadRight}, // keypad 6
    {0xC8, PadUp},    // Up arrow
    {0x48, PadUp},    // keypad 8
    {0x2C, PadA},     // Z
    {0x2D, PadB},     // X
    {0x10, PadL},     // Q
    // Bits the game never reads, kept so the mask is whole.
    {0x2E, 1u << 6},  // C
    {0x1E, 1u << 7},  // A
    {0x1F, 1u << 8},  // S
    {0x20, 1u << 9},  // D
    {0x11, 1u << 11}, // W
    {0x01, 1u << 12}, // Escape
    {0x39, 1u << 13}, // Space
};

// The assignment the keyboard follows, the usual one (InputKeyBits) until the player changes it.
using InputKeyAssignment = std::array<InputKeyBit, std::size(InputKeyBits)>;

// The scan code of a key by its place on the keyboard (SDL's scancode), or 0 for none.
constexpr int InputKeyCodeOf(int scancode) {
    for (const InputKeyCode& k : InputKeyCodes) {
        if (k.scancode == scancode)
            return k.keyCode;
    }
    return 0;
}

// The usual assignment with the player's keys on the arrows', Z's, X's and Q's places; a key no button
// may take leaves its button on its usual key.
constexpr InputKeyAssignment InputKeyAssignmentFor(const PlayKeys& keys) {
    InputKeyAssignment assignment{};
    constexpr PlayKeys usual;
    for (std::size_t i = 0; i < assignment.size(); ++i) {
        assignment[i] = InputKeyBits[i];
        for (int button = 0; button < PlayButtonCount; ++button) {
            const int chosen = keys.key[button];
            if (InputKeyBits[i].keyCode == InputKeyCodeOf(usual.key[button]) && !NameOfKey(chosen).empty() &&
                InputKeyCodeOf(chosen) != 0)
                assignment[i].keyCode = InputKeyCodeOf(chosen);
        }
    }
    return assignment;
}

// SDL's scancode of a scan code, or SDL_SCANCODE_UNKNOWN for a code outside the table.
constexpr SDL_Scancode InputScancodeOf(int keyCode) {
    for (const InputKeyCode& k : InputKeyCodes) {
        if (k.keyCode == keyCode)
            return k.scancode;
    }
    return SDL_SCANCODE_UNKNOWN;
}

// 1 while the key is down in a keyboard state indexed by SDL scancode (as SDL_GetKeyboardState gives it).
inline int InputKeyDown(const unsigned char* keyState, int keyCount, int keyCode) {
    const int scancode = InputScancodeOf(keyCode);
    if (scancode <= SDL_SCANCODE_UNKNOWN || scancode >= keyCount)
        return 0;
    return keyState[scancode] ? 1 : 0;
}

// The keyboard's part of the pad mask, under an assignment of keys (the usual one by default).
inline unsigned int InputKeyboardBits(const unsigned char* keyState, int keyCount,
                                      const InputKeyAssignment& assignment = InputKeyAssignmentFor({})) {
    unsigned int bits = 0;
    for (const InputKeyBit& k : assignment) {
        if (InputKeyDown(keyState, keyCount, k.keyCode))
            bits |= k.bit;
    }
    return bits;
}
