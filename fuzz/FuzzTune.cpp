// Fuzzes the tune check together with the game's tune player, driven as the game drives a stage tune: started
// looping, then rendered block after block by the mixer. A render that does not come back in time aborts.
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

// Far beyond the few milliseconds a game frame's render takes, even under the sanitizers on a busy machine.
constexpr auto RenderBound = std::chrono::seconds(5);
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
            std::printf("tune player: %s did not return within %lld s\n", waitingFor.load(),
                        static_cast<long long>(
                            std::chrono::duration_cast<std::chrono::seconds>(RenderBound).count()));
            std::fflush(stdout);
            std::abort();
        }
    }
}

void Arm(const char* what) {
    waitingFor = what;
    deadline = (Clock::now() + RenderBound).time_since_epoch().count();
}

void Disarm() {
    deadline = 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartAudioCore(SoundfontLoading::BeforeReturn);
    std::thread(Watch).detach();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = ScratchPath(".mid");
    WriteScratch(path, data, size);
    Arm("StartMusic");
    const int started = StartMusic(path.c_str(), PlayLoop);
    Disarm();
    static float mixed[FrameSamples * MixChannels];
    for (int frame = 0; frame < FramesRendered && started == 0; ++frame) {
        Arm("a render of the tune");
        MixAudio(mixed, FrameSamples);
        Disarm();
        for (float sample : mixed) {
            if (!std::isfinite(sample)) {
                std::printf("tune player: a rendered sample is not finite\n");
                std::abort();
            }
        }
    }
    Arm("HaltMusic");
    HaltMusic();
    Disarm();
    return 0;
}
