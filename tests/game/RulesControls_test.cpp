// Button decoding, the newly-pressed test and the latch at the end of the frame.
#include <gtest/gtest.h>

#include "game/Controls.h"
#include "platform/Input.h"

namespace {
struct Flags {
    int A, B, Up, Down, Left, Right, L;
};
} // namespace

TEST(RulesControls, DecodeReadsExactlyTheSevenBits) {
    const struct {
        unsigned int bits;
        Flags expected;
    } table[] = {
        {0x0, {0, 0, 0, 0, 0, 0, 0}},
        {0x1, {0, 0, 0, 1, 0, 0, 0}},
        {0x2, {0, 0, 0, 0, 1, 0, 0}},
        {0x4, {0, 0, 0, 0, 0, 1, 0}},
        {0x8, {0, 0, 1, 0, 0, 0, 0}},
        {0x10, {1, 0, 0, 0, 0, 0, 0}},
        {0x20, {0, 1, 0, 0, 0, 0, 0}},
        {0x400, {0, 0, 0, 0, 0, 0, 1}},
        {0x6, {0, 0, 0, 0, 1, 1, 0}},
        // The bits the game never reads: letters, Space, Escape and the other pad buttons.
        {0x3C0u | 0x3800u | 0xFFFF0000u, {0, 0, 0, 0, 0, 0, 0}},
        {0xFFFFFFFFu, {1, 1, 1, 1, 1, 1, 1}},
    };
    for (const auto& row : table) {
        ButtonFlags down;
        down.A = 7; // stale values must be overwritten
        DecodeButtons(down, row.bits);
        const Flags got{down.A, down.B, down.Up, down.Down, down.Left, down.Right, down.L};
        const Flags& e = row.expected;
        EXPECT_TRUE(got.A == e.A && got.B == e.B && got.Up == e.Up && got.Down == e.Down &&
                    got.Left == e.Left && got.Right == e.Right && got.L == e.L)
            << std::hex << "bits 0x" << row.bits;
    }
}

TEST(RulesControls, NewlyPressedNeedsDownNowAndUpBefore) {
    EXPECT_TRUE(NewlyPressed(1, 0));
    EXPECT_FALSE(NewlyPressed(1, 1));
    EXPECT_FALSE(NewlyPressed(0, 0));
    EXPECT_FALSE(NewlyPressed(0, 1));
}

TEST(RulesControls, LatchCopiesTheFiveLatchedButtonsAndAHeldButtonIsNotNewAgain) {
    GameState s;
    DecodeButtons(s.ButtonsDown, PadA | PadB | PadUp | PadDown | PadL | PadLeft);
    EXPECT_TRUE(NewlyPressedA(s) && NewlyPressedB(s) && NewlyPressedUp(s) && NewlyPressedDown(s) &&
                NewlyPressedL(s));
    LatchButtons(s);
    EXPECT_EQ(s.HeldLast.A, 1);
    EXPECT_EQ(s.HeldLast.B, 1);
    EXPECT_EQ(s.HeldLast.Up, 1);
    EXPECT_EQ(s.HeldLast.Down, 1);
    EXPECT_EQ(s.HeldLast.L, 1);
    // Still down in the next frame: none of them is new.
    EXPECT_FALSE(NewlyPressedA(s) || NewlyPressedB(s) || NewlyPressedUp(s) || NewlyPressedDown(s) ||
                 NewlyPressedL(s));
    // Released, then pressed again two frames later: new again.
    DecodeButtons(s.ButtonsDown, 0);
    LatchButtons(s);
    EXPECT_EQ(s.HeldLast.A, 0);
    DecodeButtons(s.ButtonsDown, PadA);
    EXPECT_TRUE(NewlyPressedA(s));
    EXPECT_FALSE(NewlyPressedB(s));
}
