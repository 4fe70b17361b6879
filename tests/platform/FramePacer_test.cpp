// The page's pacing: sixty frames a second from animation frames at the display's rate.
#include <gtest/gtest.h>

#include "web/FramePacer.h"

namespace {

// Frames run in `seconds` of animation frames every 1000/hz ms, each late by up to `jitterMs` in turn.
int FramesRun(double hz, double seconds, double jitterMs = 0) {
    FramePacer pacer;
    int run = 0;
    const int callbacks = static_cast<int>(hz * seconds);
    for (int i = 0; i < callbacks; ++i) {
        const double late = (i % 3 == 1) ? jitterMs : (i % 3 == 2 ? -jitterMs : 0);
        run += pacer.Due(1000.0 + i * 1000.0 / hz + late) ? 1 : 0;
    }
    return run;
}

TEST(FramePacer, RunsSixtyFramesASecondOnAnyFasterDisplay) {
    struct Case {
        double hz;
        double jitterMs;
        int least, most; // over ten seconds
    };
    const Case cases[] = {
        {60, 0, 600, 600},
        {60, 1.5, 600, 600},
        {59.94, 0, 599, 600},
        {75, 0, 599, 601},
        {120, 0, 600, 600},
        {144, 1, 599, 601},
        {240, 0, 600, 600},
        // A slower display cannot be outrun: one frame a callback.
        {50, 0, 500, 500},
    };
    for (const Case& c : cases) {
        const int run = FramesRun(c.hz, 10, c.jitterMs);
        EXPECT_GE(run, c.least) << c.hz << " Hz, jitter " << c.jitterMs;
        EXPECT_LE(run, c.most) << c.hz << " Hz, jitter " << c.jitterMs;
    }
}

TEST(FramePacer, APageBackFromHidingGoesOnAtSixtyRatherThanCatchUp) {
    FramePacer pacer;
    double now = 0;
    const double tick = 1000.0 / 120; // a 120 Hz display, where catching up could run every callback
    for (int i = 0; i < 120; ++i, now += tick)
        pacer.Due(now);
    now += 5000; // hidden: no animation frames at all
    int run = 0;
    for (int i = 0; i < 120; ++i, now += tick)
        run += pacer.Due(now) ? 1 : 0;
    EXPECT_EQ(run, 60);
}

} // namespace
