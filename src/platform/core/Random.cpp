// The game's random numbers: MT19937 with the seeding routine published with it in 1998.
#include "platform/Random.h"

#include "platform/QuietPlay.h"

namespace {

// Produces random integers from a block of state words held in a RandomStream. SeedRandom fills
// the words, Twist renews them all once they are used up, and NextOutput scrambles one word per
// draw. The stream's index also records its condition: below StateWords there are words left, at
// StateWords a twist is due, and above it the stream was never seeded.
constexpr int StateWords = RandomStateWords;
constexpr int ShiftWords = 397;
constexpr std::uint32_t MatrixA = 0x9908B0DFu;
constexpr std::uint32_t UpperBit = 0x80000000u;
constexpr std::uint32_t LowerBits = 0x7FFFFFFFu;
// The 1998 code seeds itself with this when it is drawn from unseeded.
constexpr std::uint32_t DefaultSeed = 4357;

RandomStream GameStream;

// The game's own numbers, or a quiet second game's.
RandomStream& Stream() {
    RandomStream* quiet = QuietRandomStream();
    return quiet != nullptr ? *quiet : GameStream;
}

void Twist(RandomStream& stream) {
    std::uint32_t* State = stream.words;
    auto mix = [](std::uint32_t upper, std::uint32_t lower, std::uint32_t far) {
        std::uint32_t y = (upper & UpperBit) | (lower & LowerBits);
        return far ^ (y >> 1) ^ ((y & 1u) != 0 ? MatrixA : 0u);
    };
    for (int k = 0; k < StateWords; ++k) {
        // Works in place, so wrapped indices read words already renewed in this pass; the last
        // word mixes in the new first one.
        State[k] = mix(State[k], State[(k + 1) % StateWords], State[(k + ShiftWords) % StateWords]);
    }
    stream.next = 0;
}

std::uint32_t NextOutput() {
    RandomStream& stream = Stream();
    if (stream.next > StateWords) {
        SeedRandom(DefaultSeed);
    }
    if (stream.next == StateWords) {
        Twist(stream);
    }
    std::uint32_t y = stream.words[stream.next++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

} // namespace

void SeedRandom(std::uint32_t seed) {
    RandomStream& stream = Stream();
    std::uint32_t s = seed;
    for (std::uint32_t& word : stream.words) {
        // Each word joins the upper halves of two successive generator values. Seed 1 gives a
        // first word of 1: 0 from 1, then 1 from 69070.
        word = s & 0xFFFF0000u;
        s = s * 69069u + 1u;
        word |= (s & 0xFFFF0000u) >> 16;
        s = s * 69069u + 1u;
    }
    stream.next = StateWords;
}

int RandomUpTo(int n) {
    // A negative bound draws no number, while a bound of 0 uses one up.
    if (n < 0) {
        return 0;
    }
    std::uint64_t u = NextOutput();
    // Scales the 32-bit draw to 0..n inclusive: with n = 5, a draw of 0x80000000 gives 3 and the
    // largest gives 5.
    return static_cast<int>((u * (static_cast<std::uint64_t>(n) + 1)) >> 32);
}
