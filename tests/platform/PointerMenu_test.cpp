// The pointer on a menu, frame by frame: Up and Down pressed and let go until the cursor is on the entry
// under the pointer, a click's A only once it is there, and the keys taking over.
#include "platform/sdl/PointerMenu.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

std::string Name(unsigned int bits) {
    std::string name;
    for (const auto& [bit, text] : {std::pair{PadUp, "Up"}, {PadDown, "Down"}, {PadA, "A"}})
        if (bits & bit)
            name += name.empty() ? text : std::string("+") + text;
    return name.empty() ? "-" : name;
}

// Plays frames on a menu of `count` entries whose cursor moves as the game's does (newly pressed Up or
// Down, wrapping). Each frame is a word: the entry under the pointer (. for none), then m when the
// pointer moved, c when it clicked, and U or A for a key held. Returns the pointer's bits, one word a
// frame, then the cursor at the end after a colon.
std::string Play(int count, int cursor, const std::string& frames) {
    MenuPointerState state;
    unsigned int held = 0;
    std::string out;
    std::istringstream words(frames);
    for (std::string w; words >> w;) {
        MenuPointerInput in;
        in.entryUnder = w[0] == '.' ? -1 : w[0] - '0';
        in.moved = w.find('m') != std::string::npos;
        in.clicked = w.find('c') != std::string::npos;
        in.otherBits =
            (w.find('U') != std::string::npos ? PadUp : 0u) | (w.find('A') != std::string::npos ? PadA : 0u);
        in.cursor = cursor;
        in.count = count;
        const unsigned int pointer = MenuPointerBits(state, in);
        const unsigned int bits = pointer | in.otherBits;
        const unsigned int fresh = bits & ~held;
        if (fresh & PadUp)
            cursor = (cursor + count - 1) % count;
        else if (fresh & PadDown)
            cursor = (cursor + 1) % count;
        held = bits;
        out += Name(pointer) + " ";
    }
    return out + ": " + std::to_string(cursor);
}

TEST(PointerMenu, TheCursorFollowsThePointerAndAClickWaitsForIt) {
    struct Case {
        const char* what;
        int count, cursor;
        const char* frames;
        const char* expected;
    };
    const Case cases[] = {
        {"over Stage4 from Stage1: Down and let go, three times", 8, 0, "3m 3 3 3 3 3 3",
         "Down - Down - Down - - : 3"},
        {"a click on Stage4 at once: A only once the cursor is there", 8, 0, "3mc 3 3 3 3 3 3 3",
         "Down - Down - Down - A - : 3"},
        {"the shorter way round: Stage8 from Stage1 is one Up", 8, 0, "7m 7 7", "Up - - : 7"},
        {"a click on the entry the cursor is on chooses it", 2, 1, "1mc 1", "A - : 1"},
        {"a click off the entries does nothing", 8, 2, ".mc .", "- - : 2"},
        {"a pointer that has not moved does not take the cursor", 8, 0, "5 5", "- - : 0"},
        {"the keys take over until the pointer moves again", 8, 0, "3m 3 3U 3 3 3m", "Down - - - - Down : 1"},
        {"a waiting click goes with the keys' A", 8, 0, "3mc 3 3A 3 3", "Down - - - - : 1"},
        {"the pointer moved on the way: the cursor goes where it is now", 8, 0, "3m 3 1m 1",
         "Down - - - : 1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Play(c.count, c.cursor, c.frames), c.expected) << c.what;
}

} // namespace
