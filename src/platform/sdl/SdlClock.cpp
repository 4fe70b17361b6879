// The real clock behind the pacer, and a wait that does not burn a core for a whole frame.
#include "platform/sdl/SdlPlatform.h"

#include <cerrno>
#include <ctime>

PacingNanos SdlNow() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<PacingNanos>(t.tv_sec) * PacingSecond + t.tv_nsec;
}

static void SleepUntil(PacingNanos when) {
    const timespec t{static_cast<time_t>(when / PacingSecond), static_cast<long>(when % PacingSecond)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
    }
}

void SdlWaitUntil(PacingNanos deadline) {
    // One absolute high-resolution sleep to the deadline itself: the kernel wakes the loop once a frame,
    // within its timer slack, where a millisecond sleep for the bulk and a second one for the rest woke
    // it twice. A spin only for an early wake.
    if (SdlNow() < deadline)
        SleepUntil(deadline);
    while (SdlNow() < deadline) {
    }
}
