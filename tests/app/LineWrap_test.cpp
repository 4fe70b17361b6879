// A note too long for the editor's status line, broken into lines that fit: at spaces, between Japanese
// letters, inside a long path when it must, never inside a letter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/overlay/LineWrap.h"

namespace {

// Eight pixels a letter, whatever its bytes.
int Measure(const char* text) {
    int letters = 0;
    for (const char* c = text; *c; ++c) {
        letters += (static_cast<unsigned char>(*c) & 0xC0) != 0x80;
    }
    return 8 * letters;
}

TEST(LineWrap, BreaksAtSpacesThenBetweenLettersAndEveryLineFits) {
    using Lines = std::vector<std::string>;
    const struct {
        std::string text;
        int letters;
        Lines lines;
    } cases[] = {
        {"fits", 10, {"fits"}},
        {"", 10, {}},
        {"cannot write mine.txt: it is read-only", 16, {"cannot write", "mine.txt: it is", "read-only"}},
        {"a /very/long/path/to/a/stage.txt", 10, {"a", "/very/long", "/path/to/a", "/stage.txt"}},
        {"保存されなかった編集", 4, {"保存され", "なかった", "編集"}},
        {"two  spaces", 4, {"two", "spac", "es"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Lines lines = WrapLine(c.text, 8 * c.letters, Measure);
        EXPECT_EQ(lines, c.lines);
        std::string joined;
        for (const std::string& line : lines) {
            EXPECT_LE(Measure(line.c_str()), 8 * c.letters);
            joined += line;
        }
        // Nothing but the spaces broken at is lost.
        std::string letters = c.text;
        std::erase(letters, ' ');
        std::erase(joined, ' ');
        EXPECT_EQ(joined, letters);
    }
}

} // namespace
