// The fallback writer of doubles against the C++ library's own to_chars, which the desktop's dumps use.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "recording/ShortestDouble.h"

namespace {

// Turns each value to text twice, through AppendShortestDouble and through std::to_chars, and
// compares the strings, so that both the digits and the choice of layout must agree. One test
// takes chosen values at the edges of the layouts and of the range, the other a large repeatable
// set of random ones.
std::string ToChars(double value) {
    char text[400];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminating zero, so the string is built from the two ends of what was
    // written.
    return ec == std::errc() ? std::string(text, end) : "(error)";
}

std::string Shortest(double value) {
    std::string out;
    AppendShortestDouble(out, value);
    return out;
}

TEST(ShortestDouble, WritesWhatToCharsWritesAtEachLayout) {
    // Plain and exponent forms on either side of their tie, whole numbers, the game's own kind of values.
    const double values[] = {0.0,        -0.0,
                             1.0,        -1.0,
                             0.5,        0.1,
                             1e-5,       1.5e-5,
                             1e-4,       0.00012,
                             123.0,      438.5,
                             320.0,      1e15,
                             1e16,       1e17,
                             1.5e17,     1e21,
                             1e22,       1e23,
                             123456789,  1e100,
                             5e-324,     1.7976931348623157e308,
                             2.5e-7,     -0.7853981633974483,
                             3.14159265, 9007199254740993.0,
                             4.35e15};
    // With no format given, to_chars takes the shorter form and the plain one on a tie: 1e-04
    // beats 0.0001, while 0.00012 and 1.2e-04 are both 7 characters, so the plain one stays.
    for (double value : values)
        EXPECT_EQ(Shortest(value), ToChars(value)) << "for " << ToChars(value);
}

TEST(ShortestDouble, WritesWhatToCharsWritesForRandomDoubles) {
    // A fixed seed, so a difference found once is found again on the next run.
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> game(-1000.0, 1000.0);
    int differing = 0;
    std::string first;
    for (int i = 0; i < 100000; ++i) {
        std::uint64_t bits = random();
        double any;
        // Any 64 bits make a double, which reaches all exponents and the subnormals; the
        // infinities and NaNs among them are skipped below.
        std::memcpy(&any, &bits, sizeof any);
        for (double value : {any, game(random), std::round(game(random) * 1e6) / 1e6}) {
            if (!std::isfinite(value) || Shortest(value) == ToChars(value))
                continue;
            // Counts every difference but keeps the text of the first only, as a broken writer
            // could yield up to 300000.
            if (differing++ == 0)
                first = Shortest(value) + " where to_chars writes " + ToChars(value);
        }
    }
    EXPECT_EQ(differing, 0) << "first: " << first;
}

} // namespace
