// Putting a button on a new key.
#include "app/overlay/KeyChoice.h"

#include "app/overlay/Words.h"
#include "platform/KeyNames.h"
#include "platform/OverlayKeys.h"

namespace {

// Keys the window answers itself, before and whatever the game's buttons are.
bool WindowsOwn(int key) {
    // ChooseKey asks this before it changes anything, so none of these keys can be put on a button
    // through it.
    switch (key) {
    case OverlayKeyEscape:
    case OverlayKeyF1:
    case OverlayKeyF2:
    case OverlayKeyF11:
    case OverlayKeyM:
    case OverlayKeyMinus:
    case OverlayKeyEquals:
    case OverlayKeyPadMinus:
    case OverlayKeyPadPlus:
    case OverlayKeyLeftGui:
    case OverlayKeyRightGui:
        return true;
    default:
        return false;
    }
}

// The keys in this text are written by hand, not drawn from the switch above, so a change there
// has to be made here as well.
constexpr Words WindowKey{"That key belongs to the window (Esc, F1, F2, F11, M, -, +)",
                          "そのキーはウィンドウ用です（Esc, F1, F2, F11, M, -, +）"};
constexpr Words UnnamedKey{"That key cannot be kept in the settings; choose another",
                           "そのキーは設定に保存できません。ほかのキーを選んでください"};

// The buttons as a line names them, in the order of PlayButton.
constexpr Words ButtonWords[PlayButtonCount] = {
    {"Left", "左"},      {"Right", "右"},           {"Up", "上"}, {"Down", "下"}, {"Launch", "発射"},
    {"Pause", "ポーズ"}, {"Self-destruct", "自爆"},
};

} // namespace

// All refusals come before the first write, so a refused key leaves `keys` untouched. A button out
// of range also changes nothing, but answers None, the same as success.
KeyRefusal ChooseKey(PlayKeys& keys, int button, int key) {
    if (button < 0 || button >= PlayButtonCount)
        return KeyRefusal::None;
    // Asked before the name, so a key of the window is refused as such whether or not it has a
    // name.
    if (WindowsOwn(key))
        return KeyRefusal::Window;
    if (NameOfKey(key).empty())
        return KeyRefusal::Unnamed;
    // The other button gets this button's old key, so this must run before the new key is written
    // below. With Left on A and Right on D, choosing D for Left first gives Right the A, then Left
    // the D. Were the order reversed, both would end on D.
    for (int other = 0; other < PlayButtonCount; ++other) {
        if (other != button && keys.key[other] == key)
            keys.key[other] = keys.key[button];
    }
    keys.key[button] = key;
    return KeyRefusal::None;
}

// None gives an empty text, so a caller can show the result without a case for success.
std::string RefusalText(KeyRefusal refusal, const std::string& language) {
    switch (refusal) {
    case KeyRefusal::Window:
        return WindowKey.In(language);
    case KeyRefusal::Unnamed:
        return UnnamedKey.In(language);
    case KeyRefusal::None:
        break;
    }
    return {};
}

// The button itself is skipped, so pressing the key it already has is no clash and gives -1.
int ButtonWithKey(const PlayKeys& keys, int button, int key) {
    for (int other = 0; other < PlayButtonCount; ++other) {
        if (other != button && keys.key[other] == key)
            return other;
    }
    return -1;
}

// Changes nothing: it only words what ChooseKey would do with the same arguments. The text is
// empty when no other button has the key, as there is nothing to swap.
std::string SwapText(const PlayKeys& keys, int button, int key, const std::string& language,
                     std::string (*keyName)(int key)) {
    const int other = ButtonWithKey(keys, button, key);
    if (other < 0 || button < 0 || button >= PlayButtonCount)
        return {};
    const std::string what = ButtonWords[other].In(language);
    const std::string from = keyName(key);
    // The key this button has now, which is where the other button would go.
    const std::string to = keyName(keys.key[button]);
    if (language == "ja")
        return from + " は" + what + "のキーです。もう一度押すと入れ替え（" + what + "は " + to + " に）";
    return from + " is on " + what + ": press it again to swap (" + what + " goes to " + to + ")";
}
