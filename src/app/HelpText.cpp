// Writing the help lines, their colons kept in one column as the game's own are.
#include "app/HelpText.h"

#include <string_view>

#include "pictures/ScreenArt.h"

namespace {

// The English lines with the usual keys, their colons in one column as in the Japanese.
constexpr const char* EnglishHelp[HelpLineCount] = {
    "- Controls",
    "Arrows     : move the bar",
    "Z          : launch the ball",
    "Z + arrows : move the bar fast",
    "X          : pause",
    "Q          : self-destruct",
};

constexpr const char* JapaneseWhat[HelpLineCount] = {"",           "バーの移動", "玉の発射", "バーの高速移動",
                                                     "ポーズ画面", "自爆"};
constexpr const char* EnglishWhat[HelpLineCount] = {
    "", "move the bar", "launch the ball", "move the bar fast", "pause", "self-destruct"};

// Columns a text takes in the fixed-pitch font: two for each character of the Japanese range, one for
// the rest.
int Columns(std::string_view text) {
    int columns = 0;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        columns += length >= 3 ? 2 : 1;
        i += length;
    }
    return columns;
}

// The key column of a Japanese line: eight columns wide, padded with ideographic spaces after full-width
// keys, as the game's own lines are, and with plain ones after a key's plain name.
std::string JapaneseKeyColumn(const std::string& keys) {
    std::string column = keys;
    int columns = Columns(keys);
    const bool plain = columns == static_cast<int>(keys.size());
    for (; !plain && columns + 2 <= 8; columns += 2)
        column += "　";
    for (; columns < 8; ++columns)
        column += " ";
    return column;
}

std::string EnglishKeyColumn(const std::string& keys) {
    return keys.size() < 11 ? keys + std::string(11 - keys.size(), ' ') : keys + " ";
}

} // namespace

HelpTexts HelpFor(const std::string& language, const PlayKeys& keys, std::string (*keyName)(int key)) {
    HelpTexts lines;
    const bool english = language == "en";
    for (int i = 0; i < HelpLineCount; ++i)
        lines[static_cast<std::size_t>(i)] = english ? EnglishHelp[i] : HelpLines[i].text;
    const PlayKeys usual;
    const auto key = [&](PlayButton button) {
        const std::string name = keyName(keys.key[button]);
        return english ? name : FullWidthKey(name);
    };
    const bool usualArrows =
        keys.key[PlayLeft] == usual.key[PlayLeft] && keys.key[PlayRight] == usual.key[PlayRight];
    const std::string arrows =
        usualArrows ? (english ? "arrows" : "←→") : key(PlayLeft) + (english ? "/" : "") + key(PlayRight);
    const auto write = [&](int line, const std::string& keysText) {
        const std::size_t at = static_cast<std::size_t>(line);
        lines[at] = english ? EnglishKeyColumn(keysText) + ": " + EnglishWhat[line]
                            : JapaneseKeyColumn(keysText) + "：" + JapaneseWhat[line];
    };
    if (!usualArrows)
        write(1, arrows);
    if (keys.key[PlayA] != usual.key[PlayA] || !usualArrows) {
        if (keys.key[PlayA] != usual.key[PlayA])
            write(2, key(PlayA));
        write(3, key(PlayA) + (english ? " + " : "＋") + arrows);
    }
    if (keys.key[PlayB] != usual.key[PlayB])
        write(4, key(PlayB));
    if (keys.key[PlaySelfDestruct] != usual.key[PlaySelfDestruct])
        write(5, key(PlaySelfDestruct));
    return lines;
}
