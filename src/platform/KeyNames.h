// The keys a player may put the game's buttons on, and their names in the settings file. Keys are known
// by their place on the keyboard (USB usage numbers, as SDL's scancodes and OverlayKeys.h hold them) and
// named as on a US keyboard, whatever the layout prints on them. Escape, F1 and the window's own keys
// (F11, M, minus, equals and the keypad's minus and plus) are not here: they belong to the window.
#pragma once

#include <string_view>

struct KeyName {
    int key;
    std::string_view name;
};

inline constexpr KeyName KeyNames[] = {
    {4, "A"},
    {5, "B"},
    {6, "C"},
    {7, "D"},
    {8, "E"},
    {9, "F"},
    {10, "G"},
    {11, "H"},
    {12, "I"},
    {13, "J"},
    {14, "K"},
    {15, "L"},
    {17, "N"},
    {18, "O"},
    {19, "P"},
    {20, "Q"},
    {21, "R"},
    {22, "S"},
    {23, "T"},
    {24, "U"},
    {25, "V"},
    {26, "W"},
    {27, "X"},
    {28, "Y"},
    {29, "Z"},
    {30, "1"},
    {31, "2"},
    {32, "3"},
    {33, "4"},
    {34, "5"},
    {35, "6"},
    {36, "7"},
    {37, "8"},
    {38, "9"},
    {39, "0"},
    {40, "Return"},
    {42, "Backspace"},
    {43, "Tab"},
    {44, "Space"},
    {47, "["},
    {48, "]"},
    {49, "\\"},
    {51, ";"},
    {52, "'"},
    {53, "`"},
    {54, ","},
    {55, "."},
    {56, "/"},
    {57, "CapsLock"},
    {59, "F2"},
    {60, "F3"},
    {61, "F4"},
    {62, "F5"},
    {63, "F6"},
    {64, "F7"},
    {65, "F8"},
    {66, "F9"},
    {67, "F10"},
    {69, "F12"},
    {70, "PrintScreen"},
    {71, "ScrollLock"},
    {72, "Pause"},
    {73, "Insert"},
    {74, "Home"},
    {75, "PageUp"},
    {76, "Delete"},
    {77, "End"},
    {78, "PageDown"},
    {79, "Right"},
    {80, "Left"},
    {81, "Down"},
    {82, "Up"},
    {83, "Numlock"},
    {84, "Keypad /"},
    {85, "Keypad *"},
    {88, "Keypad Enter"},
    {89, "Keypad 1"},
    {90, "Keypad 2"},
    {91, "Keypad 3"},
    {92, "Keypad 4"},
    {93, "Keypad 5"},
    {94, "Keypad 6"},
    {95, "Keypad 7"},
    {96, "Keypad 8"},
    {97, "Keypad 9"},
    {98, "Keypad 0"},
    {99, "Keypad ."},
    {100, "NonUSBackslash"},
    {101, "Application"},
    {224, "Left Ctrl"},
    {225, "Left Shift"},
    {226, "Left Alt"},
    {228, "Right Ctrl"},
    {229, "Right Shift"},
    {230, "Right Alt"},
};

// The key's name, or empty for a key no button may take.
constexpr std::string_view NameOfKey(int key) {
    for (const KeyName& k : KeyNames) {
        if (k.key == key)
            return k.name;
    }
    return {};
}

// The key of a name, or 0 for none. Letters are named in either case.
constexpr int KeyOfName(std::string_view name) {
    for (const KeyName& k : KeyNames) {
        if (k.name == name)
            return k.key;
        if (name.size() == 1 && k.name.size() == 1 && name[0] >= 'a' && name[0] <= 'z' &&
            k.name[0] == name[0] - 32)
            return k.key;
    }
    return 0;
}
