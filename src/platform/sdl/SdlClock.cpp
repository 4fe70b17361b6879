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
    // A plain millisecond sleep for the bulk of the wait, which may overshoot; then an absolute
    // high-resolution sleep to the deadline itself, and a spin only for an early wake.
    const PacingNanos now = SdlNow();
    if (deadline - now > PacingPreciseWait)
        SDL_Delay(static_cast<Uint32>((deadline - now - PacingPreciseWait) / 1'000'000));
    if (SdlNow() < deadline)
        SleepUntil(deadline);
    while (SdlNow() < deadline) {
    }
}
