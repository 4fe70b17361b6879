// Fuzzes the tune check together with the game's tune player, driven as the game drives a stage tune: started
// looping, then rendered block after block by the mixer. A cue or a frame's render that does not come back
// in time aborts. Besides libFuzzer's own changes, its mutator often sets every tempo of the input to a
// microsecond a quarter note, or the slowest there is, so that tunes too fast for their blocks are played
// as a matter of course, not found by chance.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "FuzzFile.h"
#include "platform/Sound.h"
#include "platform/audio/AudioCore.h"

namespace {

using Clock = std::chrono::steady_clock;

// A cue reads, checks and cuts up to 1 MB of tune and its samples. A frame's render, 16.7 ms of sound,
// takes 2 ms under the sanitizers, and 16 with every block asking the most the player allows; fifteen
// times that is a tune that would leave the game's audio far behind for good.
constexpr auto CueBound = std::chrono::seconds(5);
constexpr auto RenderBound = std::chrono::milliseconds(250);
// 24 game frames of 800: 300 of the synthesizer's 64-frame blocks, enough for a loop to come round.
constexpr int FramesRendered = 24;
constexpr int FrameSamples = 800;

std::atomic<long long> deadline{0}; // steady clock ticks; 0 while nothing is being waited for
std::atomic<const char*> waitingFor{""};

void Watch() {
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const long long due = deadline.load();
        if (due != 0 && Clock::now().time_since_epoch().count() > due) {
            // stdout, as the fuzzer may have closed stderr; abort makes it keep the input as a crash.
            std::printf("tune player: %s did not return in time\n", waitingFor.load());
            std::fflush(stdout);
            std::abort();
        }
    }
}

void Arm(const char* what, Clock::duration bound) {
    waitingFor = what;
    deadline = (Clock::now() + bound).time_since_epoch().count();
}

void Disarm() {
    deadline = 0;
}

} // namespace

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
    size = LLVMFuzzerMutate(data, size, maxSize);
    if (seed % 3 != 0) {
        return size;
    }
    // A tempo meta event: FF 51 03 and three bytes of microseconds a quarter note.
    const bool fastest = seed / 3 % 4 != 0;
    for (std::size_t i = 0; i + 6 <= size; ++i) {
        if (data[i] == 0xFF && data[i + 1] == 0x51 && data[i + 2] == 0x03) {
            data[i + 3] = fastest ? 0x00 : 0xFF;
            data[i + 4] = fastest ? 0x00 : 0xFF;
            data[i + 5] = fastest ? 0x01 : 0xFF;
        }
    }
    return size;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartAudioCore(SoundfontLoading::BeforeReturn);
    std::thread(Watch).detach();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = ScratchPath(".mid");
    WriteScratch(path, data, size);
    Arm("StartMusic", CueBound);
    const int started = StartMusic(path.c_str(), PlayLoop);
    Disarm();
    static float mixed[FrameSamples * MixChannels];
    for (int frame = 0; frame < FramesRendered && started == 0; ++frame) {
        Arm("a frame's render of the tune", RenderBound);
        MixAudio(mixed, FrameSamples);
        Disarm();
        for (float sample : mixed) {
            if (!std::isfinite(sample)) {
                std::printf("tune player: a rendered sample is not finite\n");
                std::abort();
            }
        }
    }
    Arm("HaltMusic", CueBound);
    HaltMusic();
    Disarm();
    return 0;
}
