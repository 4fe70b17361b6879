// The limiter on the mixed sum: quiet passages untouched, loud ones turned down whole rather than cut
// flat, and the level back to full once the burst has passed.
#include "platform/audio/PeakLimiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

std::vector<float> Sine(int frames, double amplitude, double hz = 440.0) {
    std::vector<float> out(static_cast<std::size_t>(frames) * MixChannels);
    for (int i = 0; i < frames; ++i) {
        const float v = static_cast<float>(amplitude * std::sin(2.0 * M_PI * hz * i / MixRate));
        out[2 * i] = v;
        out[2 * i + 1] = -v;
    }
    return out;
}

TEST(PeakLimiter, LeavesEverySampleUnderTheCeilingAsItIs) {
    const std::vector<float> in = Sine(MixRate, 0.97);
    std::vector<float> out = in;
    PeakLimiter limiter;
    LimitPeaks(limiter, out.data(), MixRate);
    EXPECT_EQ(out, in);
}

TEST(PeakLimiter, TurnsALoudBurstDownWholeAndComesBack) {
    // A second at 1.6 times full scale, then a quiet tone.
    const int burst = MixRate, after = MixRate / 2;
    std::vector<float> in = Sine(burst, 1.6);
    const std::vector<float> quiet = Sine(after, 0.5);
    in.insert(in.end(), quiet.begin(), quiet.end());
    std::vector<float> out = in;
    PeakLimiter limiter;
    for (int at = 0; at < burst + after; at += 256) // in the device's blocks
        LimitPeaks(limiter, out.data() + static_cast<std::size_t>(at) * MixChannels,
                   std::min(256, burst + after - at));

    float peak = 0.0f;
    for (float s : out)
        peak = std::max(peak, std::fabs(s));
    EXPECT_LE(peak, LimiterCeiling + 1e-6f);
    // Past the first peak the burst keeps its shape: one gain on every sample (within the sampled crests'
    // small differences), where tops cut flat would pass the low samples whole and the crests at 0.61.
    float lowest = 2.0f, highest = 0.0f;
    for (int i = MixRate / 10; i < burst; ++i) {
        if (std::fabs(in[2 * i]) > 0.5f) {
            lowest = std::min(lowest, out[2 * i] / in[2 * i]);
            highest = std::max(highest, out[2 * i] / in[2 * i]);
        }
    }
    EXPECT_NEAR(lowest, LimiterCeiling / 1.6f, 1e-3f);
    EXPECT_LT(highest - lowest, 1e-3f);
    // A little over a tenth of a second after the burst the quiet tone is back at its own level, exactly.
    for (int i = burst + MixRate / 8; i < burst + after; ++i)
        ASSERT_EQ(out[2 * i], in[2 * i]) << i;
}

} // namespace
