// The game's random numbers against reference outputs of MT19937 with its 1998 seeding.
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <sstream>
#include <vector>

namespace {

struct Reference {
    std::uint32_t seed;
    std::vector<std::uint32_t> raw; // the first ten 32-bit outputs
    std::vector<int> upTo9;         // RandomUpTo(9) for the ten draws after those
    std::vector<int> upTo10;        // RandomUpTo(10) for the ten after those
};

// Computed outside the game's code.
const Reference References[] = {
    {1,
     {3556162021u, 4012392791u, 221657543u, 586320575u, 3355844478u, 1469533884u, 3503894243u, 3772467657u,
      1024111506u, 4234686931u},
     {4, 1, 4, 1, 9, 8, 6, 7, 5, 3},
     {2, 6, 6, 3, 4, 8, 0, 7, 2, 9}},
    {4357,
     {2867219139u, 1585203162u, 3113124129u, 2953900839u, 2463794868u, 3482265796u, 1164297043u, 3598195569u,
      589972756u, 4112233867u},
     {1, 9, 3, 7, 7, 8, 8, 3, 6, 7},
     {6, 0, 4, 3, 9, 6, 0, 8, 7, 10}},
    {4294967295u,
     {1255396560u, 1275255859u, 2016717621u, 2624248258u, 2399519616u, 3018308590u, 2282798227u, 1175000683u,
      3201627497u, 4064976976u},
     {8, 0, 0, 7, 1, 0, 1, 6, 0, 5},
     {7, 7, 1, 8, 4, 9, 5, 2, 0, 8}},
};

TEST(Random, FirstDrawsMatchTheReferenceForEachSeed) {
    for (const Reference& r : References) {
        SCOPED_TRACE(testing::Message() << "seed " << r.seed);
        SeedRandom(r.seed);
        // RandomUpTo(INT_MAX) is (u * 2^31) >> 32: the raw output without its lowest bit.
        for (std::uint32_t raw : r.raw) {
            EXPECT_EQ(RandomUpTo(INT_MAX), static_cast<int>(raw >> 1));
        }
        for (int expected : r.upTo9) {
            EXPECT_EQ(RandomUpTo(9), expected);
        }
        for (int expected : r.upTo10) {
            EXPECT_EQ(RandomUpTo(10), expected);
        }
    }
}

TEST(Random, ReseedingStartsTheSameSequenceAgain) {
    SeedRandom(1765432100u);
    std::vector<int> first;
    for (int i = 0; i < 700; ++i) {
        first.push_back(RandomUpTo(1000));
    }
    SeedRandom(1765432100u);
    for (int i = 0; i < 700; ++i) {
        ASSERT_EQ(RandomUpTo(1000), first[i]) << "draw " << i;
    }
}

// Past the first 624 outputs the generator twists its state again. The standard library's MT19937 takes
// a full state through its text form, so it can check those later twists independently.
TEST(Random, LaterTwistsAgreeWithTheStandardLibrarysMersenneTwister) {
    const std::uint32_t seed = 20240601u;
    std::ostringstream state;
    std::uint32_t s = seed;
    for (int i = 0; i < 624; ++i) {
        std::uint32_t word = s & 0xFFFF0000u;
        s = s * 69069u + 1u;
        word |= (s & 0xFFFF0000u) >> 16;
        s = s * 69069u + 1u;
        state << word << ' ';
    }
    // libstdc++ also reads the position within the state: 624 means twist before the next output.
    state << 624;
    std::mt19937 reference;
    std::istringstream stream(state.str());
    stream >> reference;
    ASSERT_FALSE(stream.fail());

    SeedRandom(seed);
    for (int i = 0; i < 3 * 624 + 5; ++i) {
        ASSERT_EQ(RandomUpTo(INT_MAX), static_cast<int>(reference() >> 1)) << "draw " << i;
    }
}

TEST(Random, RandomUpToStaysWithinZeroToNInclusive) {
    SeedRandom(7);
    for (int n : {0, 1, 9, 10}) {
        std::vector<int> seen(static_cast<std::size_t>(n) + 1, 0);
        for (int i = 0; i < 2000; ++i) {
            int value = RandomUpTo(n);
            ASSERT_GE(value, 0);
            ASSERT_LE(value, n);
            ++seen[static_cast<std::size_t>(value)];
        }
        for (int count : seen) {
            EXPECT_GT(count, 0) << "every value of 0.." << n << " turns up";
        }
    }
}

} // namespace
