// The arithmetic that holds the frame loop to 60 frames a second, kept apart from any real clock.
#pragma once

#include <algorithm>
#include <cstdint>

using PacingNanos = std::int64_t;

constexpr int PacingFramesPerSecond = 60;
constexpr PacingNanos PacingSecond = 1'000'000'000;

// When frame k after the anchor is due. Whole nanoseconds per frame would drift by 2/3 ns a frame,
// so each deadline is worked out from the anchor instead.
constexpr PacingNanos PacingFrameOffset(std::int64_t k) {
    return k * PacingSecond / PacingFramesPerSecond;
}
constexpr PacingNanos PacingFramePeriod = PacingFrameOffset(1);

struct PacingClock {
    PacingNanos anchor = 0;
    std::int64_t frame = 0;
    bool started = false;
};

// The moment the frame presented now may be shown, given the time now. The first frame is due at once.
// Deadlines follow one another a frame period apart; a frame more than a period late restarts the
// sequence from now, so a slow frame makes the game slower for a moment instead of bursting to catch up.
constexpr PacingNanos PacingNextDeadline(PacingClock& clock, PacingNanos now) {
    if (!clock.started) {
        clock = {now, 0, true};
        return now;
    }
    const PacingNanos due = clock.anchor + PacingFrameOffset(clock.frame + 1);
    if (now - due > PacingFramePeriod) {
        clock.anchor = now;
        clock.frame = 0;
        return now;
    }
    ++clock.frame;
    if (clock.frame == PacingFramesPerSecond) { // keeps the products small over a long run
        clock.anchor += PacingSecond;
        clock.frame = 0;
    }
    return due;
}

// Whether the display's own refresh can pace the loop: its mode says 59 to 61 Hz and presents made
// back to back came that far apart (the median of the measured intervals, which a stray slow one
// cannot spoil). Presents that return at once, or at another display's rate, fail the test.
inline bool PacingTrustVsync(int refreshHz, PacingNanos* intervals, int count) {
    if (refreshHz < 59 || refreshHz > 61 || count <= 0)
        return false;
    std::nth_element(intervals, intervals + count / 2, intervals + count);
    const PacingNanos median = intervals[count / 2];
    return median >= PacingSecond / 61 && median <= PacingSecond / 59;
}

// Watches a trusted vsync: presents that come back early three times running mean the display no
// longer holds the loop (another monitor, a compositor that stopped waiting), and the timer takes over.
struct PacingVsyncWatch {
    int earlyInRow = 0;
};

constexpr PacingNanos PacingEarlyPresent = PacingSecond / 64;

constexpr bool PacingVsyncHolds(PacingVsyncWatch& watch, PacingNanos interval) {
    watch.earlyInRow = interval < PacingEarlyPresent ? watch.earlyInRow + 1 : 0;
    return watch.earlyInRow < 3;
}
