// The browser build's sine and cosine against this machine's glibc, bit for bit, where glibc takes its FMA
// path (x86-64 with FMA and AVX2); elsewhere glibc's own answers differ in the last bit now and then.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "game/Angles.h"
#include "platform/web/sincos/GlibcSinCos.h"

namespace {

std::uint64_t Bits(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

bool GlibcTakesItsFmaPath() {
#if defined(__x86_64__)
    return __builtin_cpu_supports("fma") && __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

// How many of `angles` give other bits than this machine's sin or cos; the first such angle in `first`.
template <typename Angles> int Differing(const Angles& angles, double& first) {
    int differing = 0;
    for (double x : angles) {
        if (Bits(GlibcSin(x)) != Bits(std::sin(x)) || Bits(GlibcCos(x)) != Bits(std::cos(x))) {
            if (differing++ == 0)
                first = x;
        }
    }
    return differing;
}

TEST(GlibcSinCos, AgreesWithGlibcAtEachBranchEdgeAndTheGamesAngles) {
    if (!GlibcTakesItsFmaPath())
        GTEST_SKIP() << "glibc takes its SSE2 path on this CPU";
    // The edges of glibc's branches (2^-27, 2^-26, 0.126, 0.855469, 2.426265) on both sides, pi/2's
    // neighbourhood where the reduction cancels most, and the game's own headings.
    std::vector<double> angles = {0.0,          -0.0,
                                  0x1p-27,      0x1.fffffffffffffp-28,
                                  0x1p-26,      0.126,
                                  0.12599999,   0.855469,
                                  0.85546875,   2.426265,
                                  2.4262657,    PiOver2,
                                  Pi,           TwoPi,
                                  -PiOver4,     PiOver4,
                                  -TwoPiOver17, -FifteenPiOver17,
                                  PiOver17,     ThreePiOver2,
                                  1e6,          -1.054143e8};
    for (double x : std::vector<double>(angles)) {
        angles.push_back(std::nextafter(x, 10.0));
        angles.push_back(std::nextafter(x, -10.0));
        angles.push_back(-x);
    }
    double first = 0;
    EXPECT_EQ(Differing(angles, first), 0) << "first at " << first;
}

TEST(GlibcSinCos, AgreesWithGlibcOverAMillionRandomAnglesAtEachScale) {
    if (!GlibcTakesItsFmaPath())
        GTEST_SKIP() << "glibc takes its SSE2 path on this CPU";
    std::mt19937_64 random(20270103);
    for (const double scale : {1e-3, 1.0, 4.0, 512.0, 1e5}) {
        std::uniform_real_distribution<double> pick(-scale, scale);
        std::vector<double> angles(200000);
        for (double& x : angles)
            x = pick(random);
        double first = 0;
        EXPECT_EQ(Differing(angles, first), 0) << "angles within " << scale << ", first at " << first;
    }
}

TEST(GlibcSinCos, CoversFiniteAnglesBelowGlibcsOwnReduction) {
    EXPECT_TRUE(GlibcSinCosCovers(105414335.0));
    EXPECT_FALSE(GlibcSinCosCovers(105414336.0));
    EXPECT_FALSE(GlibcSinCosCovers(-INFINITY));
    EXPECT_FALSE(GlibcSinCosCovers(NAN));
}

} // namespace
