// The mouse as pad bits: clicks as A and B, and steering that brings the bar under the pointer in its
// own steps without ever swinging back and forth.
#include "platform/sdl/PointerSteering.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr int Bar = 320;

PointerState SteeringAt(int x) {
    PointerState p;
    p.frameX = x;
    p.steers = true;
    return p;
}

TEST(PointerSteering, PressesTowardThePointerOutsideTheDeadZone) {
    struct Case {
        int pointerX;
        unsigned int otherBits;
        unsigned int expected;
    };
    const Case cases[] = {
        {Bar - 5, 0, PadLeft}, {Bar - 4, 0, 0},          {Bar, 0, 0},
        {Bar + 4, 0, 0},       {Bar + 5, 0, PadRight},   {-40, 0, PadLeft}, // on the bar left of the frame
        {Bar - 8, PadA, 0},    {Bar - 9, PadA, PadLeft}, {Bar + 9, PadA, PadRight}, // Z held: fast steps
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointerBits(SteeringAt(c.pointerX), Bar, c.otherBits), c.expected) << c.pointerX;
}

TEST(PointerSteering, ClicksAreButtonsAndSteeringNeedsItsTurn) {
    PointerState p = SteeringAt(Bar);
    p.leftButton = true;
    EXPECT_EQ(PointerBits(p, Bar, 0), PadA);
    // A held left button is the fast move's A, so its wider dead zone applies.
    p.frameX = Bar + 8;
    EXPECT_EQ(PointerBits(p, Bar, 0), PadA);
    p.leftButton = false;
    p.rightButton = true;
    EXPECT_EQ(PointerBits(p, Bar, 0), PadB | PadRight);
    // Not steering (a menu, or the keys have the bar): clicks only.
    p.steers = false;
    p.frameX = 0;
    EXPECT_EQ(PointerBits(p, Bar, 0), PadB);
}

// The bar moves as the game moves it (8 a frame, 16 with A): from any distance it comes to rest with the
// pointer over its centre, and never presses the other way on the way.
TEST(PointerSteering, BarSettlesUnderThePointerWithoutSwinging) {
    for (unsigned int held : {0u, static_cast<unsigned int>(PadA)}) {
        const int step = held ? 16 : 8;
        for (int start = -200; start <= 200; ++start) {
            int bar = Bar + start;
            int frames = 0;
            unsigned int first = 0;
            for (;; ++frames) {
                const unsigned int bits = PointerBits(SteeringAt(Bar), bar, held) & (PadLeft | PadRight);
                if (bits == 0)
                    break;
                first = first ? first : bits;
                ASSERT_EQ(bits, first) << "swung back from " << start << " with step " << step;
                bar += bits == PadLeft ? -step : step;
                ASSERT_LT(frames, 100);
            }
            EXPECT_LE(std::abs(bar - Bar), step / 2) << start;
        }
    }
}

} // namespace
