// The timing log: the mixer only stores a time; the game thread does every write.
#include "platform/audio/TimingLog.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

long long NowNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Seconds are widened before the multiplication: 5 s and 20 ns give 5000000020.
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

std::FILE* OpenLog() {
    const char* path = std::getenv("ZEMBRAK_TIMING_LOG");
    if (path == nullptr || *path == '\0') {
        return nullptr;
    }
    std::FILE* file = std::fopen(path, "w");
    if (file == nullptr) {
        std::fprintf(stderr, "zembrak: cannot write the timing log %s\n", path);
    }
    return file;
}

std::FILE* Log() {
    // Opened once, on the first call; a failed open stays null, so its complaint is not repeated
    // each frame.
    static std::FILE* const file = OpenLog();
    return file;
}

// Nanoseconds of the latest mark not yet written; 0 means none.
std::atomic<long long> tuneHeardAt{0};

} // namespace

bool TimingLogWanted() {
    return Log() != nullptr;
}

void LogFrameTiming() {
    std::FILE* file = Log();
    if (file == nullptr) {
        return;
    }
    // Reading and clearing in one step keeps a mark stored meanwhile for the next frame. The line
    // carries the mixer's time, so it can be earlier than lines already written.
    if (const long long heard = tuneHeardAt.exchange(0); heard != 0) {
        std::fprintf(file, "tune-heard %lld\n", heard);
    }
    std::fprintf(file, "frame %lld\n", NowNanoseconds());
    std::fflush(file); // the game may end by a signal
}

void MarkTuneCue() {
    if (std::FILE* file = Log()) {
        // Not flushed here; the next frame's flush covers it.
        std::fprintf(file, "tune-cue %lld\n", NowNanoseconds());
    }
}

void MarkTuneHeard() {
    tuneHeardAt.store(NowNanoseconds());
}
