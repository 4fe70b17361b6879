// Holds the mixed sum under full scale: when many cues land on a loud passage at once, the whole mix is
// turned down at once and brought back over about a tenth of a second, instead of having its peaks cut flat.
#pragma once

#include "platform/audio/AudioCore.h"

#include <algorithm>
#include <cmath>

// Just under full scale, so the device's own conversion never clips either.
constexpr float LimiterCeiling = 0.98f;
// The gain stays down for 20 ms after each crest near the ceiling, longer than a period of the lowest notes,
// so it does not ripple between the peaks of one loud wave; then it comes back linearly, from half level to
// full in 0.1 s.
constexpr int LimiterHoldFrames = MixRate / 50;
constexpr float LimiterHoldAbove = 0.9f * LimiterCeiling;
constexpr float LimiterRecoveryPerFrame = 0.5f / (0.1f * MixRate);

struct PeakLimiter {
    float gain = 1.0f;
    int hold = 0;
};

// Scales the stereo frames in place. Both channels take the same gain, so the picture stays where it
// was; frames under the ceiling with the gain back at 1 pass untouched.
inline void LimitPeaks(PeakLimiter& limiter, float* stereo, int frames) {
    for (int i = 0; i < frames; ++i) {
        float* frame = stereo + static_cast<std::ptrdiff_t>(i) * MixChannels;
        if (limiter.hold > 0)
            --limiter.hold;
        else if (limiter.gain < 1.0f)
            limiter.gain = std::min(1.0f, limiter.gain + LimiterRecoveryPerFrame);
        const float peak = std::max(std::fabs(frame[0]), std::fabs(frame[1]));
        if (peak * limiter.gain > LimiterCeiling)
            limiter.gain = LimiterCeiling / peak;
        // Every crest that comes near the ceiling keeps the gain down a while longer.
        if (limiter.gain < 1.0f && peak * limiter.gain > LimiterHoldAbove)
            limiter.hold = LimiterHoldFrames;
        if (limiter.gain < 1.0f) {
            frame[0] *= limiter.gain;
            frame[1] *= limiter.gain;
        }
    }
}
