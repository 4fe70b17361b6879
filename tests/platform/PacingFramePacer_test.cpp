// The pacer's arithmetic on a fake clock: steady 60 Hz deadlines, no catching up, and when to trust vsync.
#include "platform/sdl/PacingFramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr PacingNanos Ms = 1'000'000;
constexpr PacingNanos Start = 7 * PacingSecond + 123 * Ms;

// A frame loop on a fake clock: each frame works for its time, waits for its deadline, then
// presents; `vblank`, when set, makes each present wait for the display's next refresh as well.
struct FakeLoop {
    PacingClock clock;
    PacingNanos now = Start;
    PacingNanos vblank = 0;
    std::vector<PacingNanos> shown;

    void Frame(PacingNanos work) {
        now += work;
        const PacingNanos deadline = PacingNextDeadline(clock, now);
        if (now < deadline)
            now = deadline;
        if (vblank > 0)
            now = (now / vblank + 1) * vblank;
        shown.push_back(now);
    }
    int ShownWithin(PacingNanos from, PacingNanos to) const {
        int n = 0;
        for (PacingNanos t : shown)
            n += t >= from && t < to;
        return n;
    }
};

TEST(PacingFramePacer, DeadlinesFollowA60HzGridWithoutDrift) {
    FakeLoop loop;
    for (int k = 0; k < 3600; ++k)
        loop.Frame(k % 7 == 0 ? 12 * Ms : 2 * Ms);
    const PacingNanos first = loop.shown[0];
    EXPECT_EQ(first, Start + 12 * Ms); // the first frame is shown as soon as it is ready
    for (int k = 0; k < 3600; ++k) {
        ASSERT_EQ(loop.shown[k], first + k * PacingSecond / 60) << "frame " << k;
    }
    EXPECT_EQ(loop.ShownWithin(first, first + 60 * PacingSecond), 3600);
}

TEST(PacingFramePacer, AFrameLessThanAPeriodLateKeepsTheGrid) {
    FakeLoop loop;
    for (int k = 0; k < 10; ++k)
        loop.Frame(Ms);
    loop.Frame(PacingFramePeriod + 5 * Ms); // shown 5 ms after its deadline
    const PacingNanos first = loop.shown[0];
    EXPECT_EQ(loop.shown[10], first + PacingFrameOffset(10) + 5 * Ms);
    for (int k = 0; k < 10; ++k)
        loop.Frame(Ms);
    EXPECT_EQ(loop.shown[20], first + PacingFrameOffset(20));
}

TEST(PacingFramePacer, AVeryLateFrameRestartsTheGridInsteadOfCatchingUp) {
    FakeLoop loop;
    for (int k = 0; k < 10; ++k)
        loop.Frame(Ms);
    loop.Frame(80 * Ms); // a stall worth several frames
    const PacingNanos stalled = loop.shown.back();
    EXPECT_EQ(stalled, loop.shown[9] + 80 * Ms); // shown at once, no extra wait
    for (int k = 0; k < 30; ++k)
        loop.Frame(Ms);
    // Every later frame is a whole period after the one before: no burst of quick frames.
    for (size_t k = 11; k < loop.shown.size(); ++k) {
        EXPECT_EQ(loop.shown[k] - loop.shown[k - 1], PacingFrameOffset(k - 10) - PacingFrameOffset(k - 11))
            << "frame " << k;
    }
    EXPECT_EQ(loop.shown.back(), stalled + PacingFrameOffset(30));
}

TEST(PacingFramePacer, DisplaysOfOtherRatesStillGive60FramesASecond) {
    for (int hz : {75, 120, 144, 240}) {
        FakeLoop loop;
        loop.vblank = PacingSecond / hz;
        for (int k = 0; k < 1200; ++k)
            loop.Frame(Ms);
        // Each frame waits for its 60 Hz deadline and then for the display's next refresh, so it
        // stays within one refresh of the 60 Hz grid: no faster, and no slower either.
        const PacingNanos first = loop.shown[0];
        for (int k = 0; k < 1200; ++k) {
            const PacingNanos offGrid = loop.shown[k] - first - PacingFrameOffset(k);
            ASSERT_GT(offGrid, -loop.vblank) << hz << " Hz, frame " << k;
            ASSERT_LT(offGrid, loop.vblank) << hz << " Hz, frame " << k;
        }
    }
}

TEST(PacingFramePacer, VsyncIsTrustedOnlyOnA60HzDisplayThatWaits) {
    const struct {
        int refreshHz;
        std::vector<PacingNanos> intervals;
        bool trusted;
    } cases[] = {
        {60, {16'667'000, 16'660'000, 16'670'000, 16'668'000, 16'665'000}, true},
        {59, {16'683'000, 16'690'000, 16'680'000, 40'000'000, 16'684'000}, true}, // one stray slow present
        {61, {16'394'000, 16'396'000, 16'395'000}, true},
        {60, {300'000, 290'000, 310'000, 305'000, 299'000}, false},           // presents return at once
        {60, {16 * Ms, 16 * Ms, 16 * Ms, 16 * Ms, 16 * Ms}, false},           // a 16 ms sleep, 62.5 Hz
        {60, {6'944'000, 6'944'000, 6'945'000, 6'944'000, 6'943'000}, false}, // presents at 144 Hz
        {144, {6'944'000, 6'944'000, 6'945'000, 6'944'000, 6'943'000}, false},
        {75, {13'333'000, 13'334'000, 13'333'000}, false},
        {0, {16'667'000, 16'667'000, 16'667'000}, false}, // rate unknown
        {60, {}, false},
    };
    for (auto c : cases) {
        EXPECT_EQ(PacingTrustVsync(c.refreshHz, c.intervals.data(), static_cast<int>(c.intervals.size())),
                  c.trusted)
            << c.refreshHz << " Hz, first interval " << (c.intervals.empty() ? 0 : c.intervals[0]);
    }
}

TEST(PacingFramePacer, ATrustedVsyncIsDroppedAfterThreeEarlyPresentsRunning) {
    PacingVsyncWatch watch;
    const PacingNanos early = 7 * Ms, onTime = PacingFramePeriod;
    EXPECT_TRUE(PacingVsyncHolds(watch, early));
    EXPECT_TRUE(PacingVsyncHolds(watch, early));
    EXPECT_TRUE(PacingVsyncHolds(watch, onTime)); // the run is broken
    EXPECT_TRUE(PacingVsyncHolds(watch, 40 * Ms));
    EXPECT_TRUE(PacingVsyncHolds(watch, early));
    EXPECT_TRUE(PacingVsyncHolds(watch, early));
    EXPECT_FALSE(PacingVsyncHolds(watch, early));
}

} // namespace
