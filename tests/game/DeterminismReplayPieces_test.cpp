// The two halves of a replay's record: the input script read back exactly, and a dump that tells states
// apart down to the last bit of a double.
#include <charconv>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Input.h"
#include "recording/InputScript.h"
#include "recording/StateDump.h"

namespace {

// EXPECT and not ASSERT, since ASSERT returns without a value and cannot stand in a function that
// returns one. After a failed parse the test therefore goes on with whatever the script holds.
InputScript Parse(const std::string& text) {
    std::istringstream in(text);
    InputScript script;
    std::string error;
    EXPECT_TRUE(ParseInputScript(in, "in.txt", script, error)) << error;
    return script;
}

TEST(ReplayInputScript, ButtonsHoldFromTheirFrameUntilTheNextLine) {
    const InputScript script =
        Parse("# warm-up\n\n2 A+Left   # launch\n5 -\n7 Up+Down+Right+B+L+Esc\n9 Close\n"
              "12 A\n");
    const struct {
        int frame;
        unsigned int padBits;
        bool escape, close;
    } expected[] = {
        {0, 0, false, false},
        {2, PadA | PadLeft, false, false},
        {4, PadA | PadLeft, false, false},
        {5, 0, false, false},
        {8, PadUp | PadDown | PadRight | PadB | PadL, true, false},
        {9, 0, false, true},
        {12, PadA, false, true}, // a closed window stays closed
    };
    for (const auto& e : expected) {
        const FrameInput input = InputAt(script, e.frame);
        EXPECT_EQ(input.padBits, e.padBits) << "frame " << e.frame;
        EXPECT_EQ(input.escape, e.escape) << "frame " << e.frame;
        EXPECT_EQ(input.close, e.close) << "frame " << e.frame;
    }
}

TEST(ReplayInputScript, WrittenStepsReadBackAsTheSameButtons) {
    const unsigned int buttons[] = {PadA, PadB, PadUp, PadDown, PadLeft, PadRight, PadL};
    // Each number from 0 to 511 is one set of buttons: bits 0 to 6 pick from `buttons`, bit 7 is
    // escape and bit 8 close. So 130, which is 128 + 2, holds PadB and escape.
    for (unsigned int combination = 0; combination < (1u << 9); ++combination) {
        FrameInput held;
        for (int b = 0; b < 7; ++b) {
            held.padBits |= (combination >> b & 1) ? buttons[b] : 0;
        }
        held.escape = combination >> 7 & 1;
        held.close = combination >> 8 & 1;
        const std::string line = FormatInputStep(3, held);
        const FrameInput back = InputAt(Parse(line), 3);
        EXPECT_EQ(back.padBits, held.padBits) << line;
        EXPECT_EQ(back.escape, held.escape) << line;
        EXPECT_EQ(back.close, held.close) << line;
        // One frame earlier nothing is held, so the frame number was written and read back too,
        // not just the buttons.
        EXPECT_EQ(InputAt(Parse(line), 2).padBits, 0u) << line;
    }
}

TEST(ReplayInputScript, BadLinesAreNamed) {
    // Positions are line:column, both counted from 1. In `7  A+Jump` the two spaces count, which
    // puts `Jump` at column 6; a missing name is reported just past the end, as column 5 for `0
    // A+`.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"0 A\n3 Jump\n", "in.txt:2:3: unknown button 'Jump'"},
        {"0 a\n", "in.txt:1:3: unknown button 'a'"},
        {"7  A+Jump\n", "in.txt:1:6: unknown button 'Jump'"},
        {"0 A+\n", "in.txt:1:5: empty button name"},
        {"x A\n", "in.txt:1:1: 'x' is not a frame number"},
        {"-1 A\n", "in.txt:1:1: '-1' is not a frame number"},
        {"4 A\n4 B\n", "in.txt:2:1: frame 4 does not come after frame 4"},
        {"4\n", "in.txt:1:2: expected 'FRAME BUTTONS'"},
        {"4 A B\n", "in.txt:1:5: unexpected 'B'"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        InputScript script;
        std::string error;
        EXPECT_FALSE(ParseInputScript(in, "in.txt", script, error)) << c.text;
        // rfind from position 0 can match only at the start, so this compares a prefix and lets
        // the message say more after it.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "for '" << c.text << "': " << error;
    }
}

TEST(ReplayStateDump, DoublesReadBackExactlyAndOddCellsAndHandlesStayVisible) {
    GameState state;
    state.SndHit = 4;
    state.SndShot = 7;
    // The sum is 0.30000000000000004 as a double, not 0.3, so a dump that rounds to fewer digits
    // fails the exact comparison below.
    state.Ball.x = 0.1 + 0.2;
    state.Ball.y = 438;
    state.BlockGrid[0][0] = -49; // a stage file read past its end
    state.BlockGrid[25][14] = 12;
    state.BlockGrid[1][0] = 9;
    state.Shots[3] = Shot{-32, 512, 1.5707963250000003, 3, 1};
    state.Effects[119] = Effect{416, 348, EffectRing, 6};
    SoundCallLog calls;
    // 4 and 7 are the handles set above and come out by name; -1 and 99 match neither and come out
    // as numbers.
    calls.sounds = {4, 7, -1, 99};
    calls.music = {{false, "", 0}, {true, "./data/a \"b\".mid", 1}};

    std::string line;
    AppendStateDump(line, state, 17, calls);

    ASSERT_EQ(line.back(), '\n');
    EXPECT_EQ(line.find('\n'), line.size() - 1);
    EXPECT_EQ(line.rfind("{\"frame\":17,\"Screen\":0,", 0), 0u);
    double x = 0;
    // The 8 skips `"Ball":[` itself, leaving x first. from_chars stops at the comma after it, so
    // the rest of the line does no harm.
    const std::string ballX = line.substr(line.find("\"Ball\":[") + 8);
    std::from_chars(ballX.data(), ballX.data() + ballX.size(), x);
    EXPECT_EQ(x, 0.1 + 0.2);
    // The grid is indexed column first but dumped row by row: [0][0] and [1][0] are neighbours in
    // the first string, and [25][14] ends the last one. Values that are no single digit show as
    // `?`.
    EXPECT_NE(line.find("\"BlockGrid\":[\"?9000000000000000000000000\","), std::string::npos);
    EXPECT_NE(line.find(",\"0000000000000000000000000?\"],"), std::string::npos);
    // An entry starts with its slot number, because empty slots are left out and its place in the
    // list would not tell. The shot's last member, 1, is not dumped.
    EXPECT_NE(line.find("\"Shots\":[[3,-32,512,1.5707963250000003,3]]"), std::string::npos);
    EXPECT_NE(line.find("\"Effects\":[[119,1,6,416,348]]"), std::string::npos);
    EXPECT_NE(line.find("\"Sounds\":[\"SndHit\",\"SndShot\",\"-1\",\"99\"]"), std::string::npos);
    EXPECT_NE(line.find("\"Music\":[[\"halt\"],[\"start\",\"./data/a \\\"b\\\".mid\",1]]}"),
              std::string::npos);
    EXPECT_NE(line.find(",\"PaddleX\":320,\"Lives\":0,"), std::string::npos);
}

} // namespace
