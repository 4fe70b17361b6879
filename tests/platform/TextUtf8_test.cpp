// Reading UTF-8: valid characters of every length, and broken bytes skipped without reading past the end.
#include "platform/core/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Decodes from a buffer exactly as long as the text and its terminator, so that a read past the
// terminator is caught by the address sanitizer.
std::u32string Decode(const std::string& bytes) {
    std::vector<char> buffer(bytes.begin(), bytes.end());
    buffer.push_back('\0');
    const char* cursor = buffer.data();
    std::u32string out;
    for (char32_t c = NextCharacter(cursor); c != 0; c = NextCharacter(cursor)) {
        out.push_back(c);
    }
    EXPECT_EQ(cursor, buffer.data() + bytes.size()) << "stops on the terminator";
    EXPECT_EQ(NextCharacter(cursor), 0u) << "and stays there";
    return out;
}

TEST(TextUtf8, DecodesValidTextAndSkipsEveryBrokenByte) {
    struct Case {
        const char* what;
        std::string bytes;
        std::u32string characters;
    };
    const Case cases[] = {
        {"ASCII", "Stage1", U"Stage1"},
        {"two, three and four bytes", "\xc3\xa9\xe6\x93\x8d\xf0\x9f\x98\x80", U"\u00e9\u64cd\U0001F600"},
        {"menu line", "Ｚ＋←→：", U"\uff3a\uff0b\u2190\u2192\uff1a"},
        {"stray continuation",
         "a\x80\xbf"
         "b",
         U"ab"},
        {"bytes never used",
         "a\xc0\xc1\xf5\xff"
         "b",
         U"ab"},
        {"overlong forms",
         "\xc0\xaf\xe0\x80\xaf\xf0\x80\x80\xaf"
         "x",
         U"x"},
        {"surrogates",
         "\xed\xa0\x80\xed\xbf\xbf"
         "x",
         U"x"},
        {"past U+10FFFF",
         "\xf4\x90\x80\x80"
         "x",
         U"x"},
        {"cut by another character",
         "\xe6\x93"
         "A\xf0\x9f\x98"
         "B",
         U"AB"},
        {"cut by the terminator, 2 bytes", "A\xc3", U"A"},
        {"cut by the terminator, 3 bytes", "A\xe6\x93", U"A"},
        {"cut by the terminator, 4 bytes", "A\xf0\x9f\x98", U"A"},
        {"empty", "", U""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Decode(c.bytes), c.characters);
    }
}

} // namespace
