// Pad 1 as pad bits: the stick's scale and dead zone, and the button numbering.
#include "platform/sdl/InputPadReading.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Checks the way from raw SDL controller values to pad bits. Axis values are first scaled to
// thousandths, and only then does the stick reading apply its dead zone and choose directions.
// Buttons travel as a mask in which button n is bit n - 1, and for mapped controllers SDL's button
// is first turned into such a number.
struct StickCase {
    int x, y;
    unsigned int bits;
};

// The limit itself is still dead: 350 gives nothing and 351 gives a direction. Each axis is judged
// alone, so (350, -350) stays at 0 although it lies about 495 from the centre. Positive y is down.
TEST(InputPadReading, DeadZoneEndsAt350OnBothSidesOfBothAxes) {
    const StickCase cases[] = {
        {0, 0, 0},
        {350, 0, 0},
        {351, 0, PadRight},
        {-350, 0, 0},
        {-351, 0, PadLeft},
        {0, 350, 0},
        {0, 351, PadDown},
        {0, -350, 0},
        {0, -351, PadUp},
        {1000, 0, PadRight},
        {-1000, 0, PadLeft},
        {1000, -1000, PadRight | PadUp},
        {-351, 351, PadLeft | PadDown},
        {350, -350, 0},
    };
    for (const StickCase& c : cases) {
        EXPECT_EQ(InputStickBits(c.x, c.y), c.bits) << "x " << c.x << " y " << c.y;
    }
}

// The fraction is dropped toward zero: 11501 * 1000 / 32767 is about 350.99 and reads 350, while
// 11502 gives about 351.02 and reads 351. The lowest value, -32768, still reads -1000.
TEST(InputPadReading, SdlAxisValuesScaleToThousandths) {
    const struct {
        int sdl, reading;
    } cases[] = {
        {0, 0},       {32767, 1000}, {-32768, -1000}, {-32767, -1000}, {16384, 500},
        {11501, 350}, {11502, 351},  {-11501, -350},  {-11502, -351},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InputScaleAxis(c.sdl), c.reading) << c.sdl;
    }
    // So the first SDL value that leaves the dead zone is 11502, on either side.
    EXPECT_EQ(InputStickBits(InputScaleAxis(11501), InputScaleAxis(-11501)), 0u);
    EXPECT_EQ(InputStickBits(InputScaleAxis(11502), InputScaleAxis(-11502)), unsigned(PadRight | PadUp));
}

TEST(InputPadReading, ButtonNSetsBitNPlus3UpTo24) {
    const struct {
        int button;
        unsigned int bit;
    } cases[] = {{1, PadA},    {2, PadB},     {7, PadL},      {3, 1u << 6},
                 {6, 1u << 9}, {8, 1u << 11}, {24, 1u << 27}, {25, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(InputButtonBits(1u << (c.button - 1)), c.bit) << "button " << c.button;
    }
    // Bits 0, 1 and 6 of the mask are buttons 1, 2 and 7.
    EXPECT_EQ(InputButtonBits(0b1000011), unsigned(PadA | PadB | PadL));
}

TEST(InputPadReading, MappedControllersPlayAlike) {
    // Numbers start at 1, so 1 is taken off to get the mask bit; a number of 0 would make the
    // shift count negative, which is undefined.
    const auto bitOf = [](SDL_GameControllerButton b) {
        return InputButtonBits(1u << (InputControllerButtonNumber(b) - 1));
    };
    EXPECT_EQ(bitOf(SDL_CONTROLLER_BUTTON_A), unsigned(PadA));
    EXPECT_EQ(bitOf(SDL_CONTROLLER_BUTTON_B), unsigned(PadB));
    EXPECT_EQ(bitOf(SDL_CONTROLLER_BUTTON_BACK), unsigned(PadL));
    EXPECT_EQ(InputControllerButtonNumber(SDL_CONTROLLER_BUTTON_START), 8);
    // Every button of SDL's layout has its own number within the 24 the mask holds.
    std::set<int> numbers;
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        const int n = InputControllerButtonNumber(static_cast<SDL_GameControllerButton>(b));
        EXPECT_GE(n, 1) << b;
        EXPECT_LE(n, InputPadButtons) << b;
        EXPECT_TRUE(numbers.insert(n).second) << "number " << n << " given twice";
    }
}

} // namespace
