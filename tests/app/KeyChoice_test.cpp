// A button put on a new key: a key another button holds is swapped, once named with what moves, every
// button keeps a key, and the window's keys and keys the settings file cannot name are refused with a
// reason.
#include <gtest/gtest.h>

#include "app/Settings.h"
#include "app/overlay/KeyChoice.h"
#include "platform/OverlayKeys.h"

namespace {

// Checks how a button's key is chosen, with no window or settings file on disk. A PlayKeys holds
// one key for each button. ChooseKey either changes it in place or returns a refusal and leaves it
// alone, while ButtonWithKey and SwapText tell beforehand what a choice would move. The last test
// takes keys through ParseSettings and FormatSettings, where Escape and F11 are refused as well.
TEST(KeyChoice, ANewKeyTakesTheButtonAndSwapsWithTheButtonThatHadIt) {
    PlayKeys keys;
    EXPECT_EQ(ChooseKey(keys, PlayA, OverlayKeySpace), KeyRefusal::None);
    EXPECT_EQ(keys.key[PlayA], OverlayKeySpace);
    // X is B's: B takes A's old key, Space.
    EXPECT_EQ(ChooseKey(keys, PlayA, OverlayKeyX), KeyRefusal::None);
    EXPECT_EQ(keys.key[PlayA], OverlayKeyX);
    // B gets Space, the key A held at that moment, not Z, the key A started with.
    EXPECT_EQ(keys.key[PlayB], OverlayKeySpace);
    // Its own key again changes nothing.
    const PlayKeys before = keys;
    EXPECT_EQ(ChooseKey(keys, PlayB, OverlayKeySpace), KeyRefusal::None);
    EXPECT_EQ(keys, before);
}

// A key outside these three would show as "?" in the text and fail the comparison.
std::string UsName(int key) {
    return key == OverlayKeySpace ? "Space" : key == OverlayKeyX ? "X" : key == OverlayKeyZ ? "Z" : "?";
}

TEST(KeyChoice, AKeyAnotherButtonHasIsNamedWithWhatItWouldMove) {
    PlayKeys keys;
    // Set directly rather than through ChooseKey, so nothing is swapped and A keeps Z, the key the
    // text says Pause would go to.
    keys.key[PlayB] = OverlayKeySpace;
    EXPECT_EQ(ButtonWithKey(keys, PlayA, OverlayKeySpace), PlayB);
    EXPECT_EQ(ButtonWithKey(keys, PlayA, OverlayKeyZ), -1) << "A's own key moves nothing";
    // OverlayKeyA is the letter key, PlayA the button. No button starts on that letter, so nothing
    // would move.
    EXPECT_EQ(ButtonWithKey(keys, PlayA, OverlayKeyA), -1);
    EXPECT_EQ(SwapText(keys, PlayA, OverlayKeySpace, "en", UsName),
              "Space is on Pause: press it again to swap (Pause goes to Z)");
    EXPECT_EQ(SwapText(keys, PlayA, OverlayKeySpace, "ja", UsName),
              "Space はポーズのキーです。もう一度押すと入れ替え（ポーズは Z に）");
    EXPECT_EQ(SwapText(keys, PlayA, OverlayKeyA, "en", UsName), "") << "nothing moves";
}

TEST(KeyChoice, TheWindowsKeysAndUnnamedKeysAreRefused) {
    struct Case {
        int key;
        KeyRefusal refusal;
    };
    const Case cases[] = {
        {OverlayKeyEscape, KeyRefusal::Window},
        {OverlayKeyF1, KeyRefusal::Window},
        {OverlayKeyF11, KeyRefusal::Window},
        {OverlayKeyM, KeyRefusal::Window},
        {OverlayKeyMinus, KeyRefusal::Window},
        {OverlayKeyEquals, KeyRefusal::Window},
        {OverlayKeyPadPlus, KeyRefusal::Window},
        {OverlayKeyLeftGui, KeyRefusal::Window},
        {0, KeyRefusal::Unnamed},
        {129 /* volume down */, KeyRefusal::Unnamed},
        {500, KeyRefusal::Unnamed},
    };
    for (const Case& c : cases) {
        // Fresh defaults for each case, so the comparison below shows that this refusal alone
        // changed no button.
        PlayKeys keys;
        EXPECT_EQ(ChooseKey(keys, PlayLeft, c.key), c.refusal) << c.key;
        EXPECT_EQ(keys, PlayKeys{}) << c.key;
        const std::string told = RefusalText(c.refusal, "en");
        EXPECT_FALSE(told.empty());
        EXPECT_EQ(told.find('\n'), std::string::npos);
    }
}

TEST(KeyChoice, EveryKeyABindingTakesReadsBackFromTheSettingsFile) {
    Settings s;
    std::string error;
    // Key names are read in either case, as 'a' and 'D' show, and may hold a space.
    ASSERT_TRUE(ParseSettings(
        "key_left = a\nkey_right = D\nkey_a = Keypad 0\nkey_self_destruct = Right Shift\n", s, error))
        << error;
    EXPECT_EQ(s.keys.key[PlayLeft], OverlayKeyA);
    // Starts from the defaults, so the changed keys can only have come through the written text.
    Settings again;
    ASSERT_TRUE(ParseSettings(FormatSettings(s), again, error)) << error;
    EXPECT_EQ(again.keys, s.keys);
    EXPECT_NE(FormatSettings(s).find("key_a = Keypad 0\n"), std::string::npos);

    EXPECT_FALSE(ParseSettings("key_b = Escape\n", s, error));
    EXPECT_EQ(error,
              "line 1: key_b takes the name of a key a button may take (as Z, Left, Space or Keypad 0), "
              "not 'Escape'");
    EXPECT_FALSE(ParseSettings("key_up = F11\n", s, error));
}

} // namespace
