// The stage select's help with the player's keys: the game's own lines with the usual keys, the new keys
// in the colons' column otherwise, in Japanese and in English.
#include <gtest/gtest.h>

#include "app/HelpText.h"
#include "platform/OverlayKeys.h"

namespace {

// Checks the help lines built for a player's keys against exact text, spaces included. HelpFor
// takes the function that names a key as an argument, so this small table stands in for the
// platform's names and the tests need no keyboard layout. A key missing from it comes out as "?",
// which shows up in the compared line. Keys builds the bindings for each case from the usual ones.
std::string Name(int key) {
    switch (key) {
    case OverlayKeyA:
        return "A";
    case 7:
        return "D";
    case OverlayKeyZ:
        return "Z";
    case OverlayKeySpace:
        return "Space";
    case OverlayKeyLeftShift:
        return "Left Shift";
    default:
        return "?";
    }
}

// Buttons not listed keep their usual key, so each case states only what differs.
PlayKeys Keys(std::initializer_list<std::pair<PlayButton, int>> changes) {
    PlayKeys keys;
    for (const auto& [button, key] : changes)
        keys.key[button] = key;
    return keys;
}

TEST(HelpText, TheUsualKeysGiveTheGamesOwnLines) {
    const HelpTexts ja = HelpFor("ja", PlayKeys{}, Name);
    // The Japanese lines must equal the game's table entry by entry; for English a single line is
    // sampled.
    for (int i = 0; i < HelpLineCount; ++i)
        EXPECT_EQ(ja[static_cast<std::size_t>(i)], HelpLines[i].text);
    EXPECT_EQ(HelpFor("en", PlayKeys{}, Name)[2], "Z          : launch the ball");
}

TEST(HelpText, ThePlayersKeysTakeTheUsualOnesPlace) {
    struct Case {
        const char* what;
        const char* language;
        PlayKeys keys;
        int line;
        const char* expected;
    };
    // The colon's column is 8 half-width places in Japanese: a full-width letter and three
    // full-width spaces fill it, as do "Space" and three plain ones. In English it is 11, so "A/D"
    // gets eight spaces. A longer name such as "Left Shift", ten places, is not cut but pushes the
    // colon along. Line numbers count from 0.
    const Case cases[] = {
        {"a letter, full width among Japanese", "ja", Keys({{PlayA, OverlayKeyA}}), 2, "Ａ　　　：玉の発射"},
        {"and with the arrows", "ja", Keys({{PlayA, OverlayKeyA}}), 3, "Ａ＋←→：バーの高速移動"},
        {"a longer name, padded to the column", "ja", Keys({{PlayB, OverlayKeySpace}}), 4,
         "Space   ：ポーズ画面"},
        {"a name past the column", "ja", Keys({{PlaySelfDestruct, OverlayKeyLeftShift}}), 5,
         "Left Shift：自爆"},
        {"other arrows", "ja", Keys({{PlayLeft, OverlayKeyA}, {PlayRight, 7}}), 1, "ＡＤ　　：バーの移動"},
        {"other arrows with A", "ja", Keys({{PlayLeft, OverlayKeyA}, {PlayRight, 7}}), 3,
         "Ｚ＋ＡＤ：バーの高速移動"},
        {"English", "en", Keys({{PlayA, OverlayKeySpace}}), 3, "Space + arrows : move the bar fast"},
        {"English arrows", "en", Keys({{PlayLeft, OverlayKeyA}, {PlayRight, 7}}), 1,
         "A/D        : move the bar"},
        {"a button left alone keeps its line", "en", Keys({{PlayA, OverlayKeySpace}}), 4,
         "X          : pause"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HelpFor(c.language, c.keys, Name)[static_cast<std::size_t>(c.line)], c.expected) << c.what;
}

} // namespace
