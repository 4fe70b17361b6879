// The cost of mixing one device block (256 frames, 5.3 ms of sound) in the worst case the game can reach.
#include "platform/DataFiles.h"
#include "platform/Sound.h"
#include "platform/audio/AudioCore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int BlockFrames = 256;

std::string TempPath(const std::string& name) {
    return "/tmp/zembrak_audio_bench_" + std::to_string(getpid()) + "_" + name;
}

void Put(std::vector<unsigned char>& bytes, std::uint32_t value, int count, bool bigEndian = false) {
    for (int i = 0; i < count; ++i) {
        const int shift = 8 * (bigEndian ? count - 1 - i : i);
        bytes.push_back(static_cast<unsigned char>(value >> shift));
    }
}

void WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
}

// A one-second 44.1 kHz 16-bit stereo tone, so loading also exercises the resampler.
std::string WriteTone(int index) {
    const int frames = 44100;
    std::vector<unsigned char> wave = {'R', 'I', 'F', 'F'};
    Put(wave, 36 + frames * 4, 4);
    wave.insert(wave.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put(wave, 16, 4);
    Put(wave, 1, 2);
    Put(wave, 2, 2);
    Put(wave, 44100, 4);
    Put(wave, 44100 * 4, 4);
    Put(wave, 4, 2);
    Put(wave, 16, 2);
    wave.insert(wave.end(), {'d', 'a', 't', 'a'});
    Put(wave, frames * 4, 4);
    for (int i = 0; i < frames; ++i) {
        const double value = 0.3 * std::sin(i * (0.02 + 0.01 * index));
        const auto sample = static_cast<std::uint16_t>(static_cast<std::int16_t>(value * 32767));
        Put(wave, sample, 2);
        Put(wave, sample, 2);
    }
    const std::string path = TempPath("tone" + std::to_string(index) + ".wav");
    WriteFile(path, wave);
    return path;
}

// Sixteen channels, each striking a four-note chord every sixteenth note at 160 bpm for a minute: far busier
// than any stage tune, so the synthesizer runs near its voice limit.
std::string WriteBusyTune() {
    std::vector<unsigned char> events;
    const auto event = [&](std::uint32_t delta, std::initializer_list<unsigned char> message) {
        unsigned char groups[5];
        int count = 0;
        do {
            groups[count++] = delta & 0x7F;
            delta >>= 7;
        } while (delta != 0);
        while (count > 1) {
            events.push_back(groups[--count] | 0x80);
        }
        events.push_back(groups[0]);
        events.insert(events.end(), message);
    };
    event(0, {0xFF, 0x51, 0x03, 0x05, 0xB8, 0xD8}); // 375000 us per quarter note: 160 bpm
    for (int channel = 0; channel < 16; ++channel) {
        event(0, {static_cast<unsigned char>(0xC0 | channel), static_cast<unsigned char>(channel * 7 + 1)});
    }
    const int ticksPerSixteenth = 120;
    for (int step = 0; step < 640; ++step) {
        for (int channel = 0; channel < 16; ++channel) {
            for (int note = 0; note < 4; ++note) {
                const auto key = static_cast<unsigned char>(40 + (step * 5 + channel * 3 + note * 4) % 48);
                event(0, {static_cast<unsigned char>(0x90 | channel), key, 100});
            }
        }
        for (int channel = 0; channel < 16; ++channel) {
            for (int note = 0; note < 4; ++note) {
                const auto key = static_cast<unsigned char>(40 + (step * 5 + channel * 3 + note * 4) % 48);
                event(channel == 0 && note == 0 ? ticksPerSixteenth : 0,
                      {static_cast<unsigned char>(0x80 | channel), key, 0});
            }
        }
    }
    event(0, {0xFF, 0x2F, 0x00});
    std::vector<unsigned char> file = {'M', 'T', 'h', 'd'};
    Put(file, 6, 4, true);
    Put(file, 0, 2, true);
    Put(file, 1, 2, true);
    Put(file, 480, 2, true);
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    Put(file, static_cast<std::uint32_t>(events.size()), 4, true);
    file.insert(file.end(), events.begin(), events.end());
    const std::string path = TempPath("busy.mid");
    WriteFile(path, file);
    return path;
}

// Nine sounds of three buffers each, every buffer sounding (looping, so none ends during the run).
void StartAllBuffers() {
    for (int index = 0; index < 9; ++index) {
        const std::string path = WriteTone(index);
        const int handle = LoadSoundMemBase(path.c_str(), 3, -1);
        std::remove(path.c_str());
        SetSoundVolume(128, handle);
        for (int buffer = 0; buffer < 3; ++buffer) {
            StartSound(handle, PlayLoop, 1);
        }
    }
}

double ThreadMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// `tune` empty: the sound effects alone. The tune plays on `soundfont`, given in place of the game's own.
void MixBlocks(benchmark::State& state, const std::string& tune, const std::string& soundfont) {
    RedirectDataFile("./data/tunes.sf2", soundfont);
    StartAudioCore(SoundfontLoading::BeforeReturn);
    StartAllBuffers();
    if (!tune.empty() && StartMusic(tune.c_str(), PlayLoop) != 0) {
        state.SkipWithError("the tune did not start (no soundfont, or no such file?)");
    }
    std::vector<float> block(BlockFrames * MixChannels);
    for (int warm = 0; warm < 400; ++warm) { // two seconds, so the chords pile up to their steady state
        MixAudio(block.data(), BlockFrames);
    }
    // The device needs every block in time, so the slowest one counts as much as the mean. Counted in the
    // thread's own processor time, which a busy machine's preemptions do not swell.
    double worst = 0;
    for (auto _ : state) {
        const double start = ThreadMicroseconds();
        MixAudio(block.data(), BlockFrames);
        benchmark::DoNotOptimize(block.data());
        worst = std::max(worst, ThreadMicroseconds() - start);
    }
    state.counters["worst_cpu_us"] = worst;
    StopAudioCore();
    RedirectDataFile("./data/tunes.sf2", "");
}

void MixTwentySevenBuffersAndBusyTune(benchmark::State& state) {
    const std::string tune = WriteBusyTune();
    // Its sixteen instruments are not all in the game's cut, so it plays on the whole General MIDI set.
    MixBlocks(state, tune, "/usr/share/sounds/sf2/FluidR3_GM.sf2");
    std::remove(tune.c_str());
}

// The stage tune with the most voices at once (about 110 at its peak).
void MixTwentySevenBuffersAndDensestStageTune(benchmark::State& state) {
    MixBlocks(state, ZEMBRAK_SOURCE_DIR "/data/sol_cave024.mid", ZEMBRAK_SOURCE_DIR "/data/tunes.sf2");
}

void MixTwentySevenBuffersOnly(benchmark::State& state) {
    MixBlocks(state, "", ZEMBRAK_SOURCE_DIR "/data/tunes.sf2");
}

// A stage's tune is cued in the frame the stage starts, so its load is part of that frame. The stage
// tunes in turn, each cue replacing the last tune's samples as in play.
void CueStageTunes(benchmark::State& state) {
    static const char* const tunes[] = {"sol_cave004.mid",  "sol_cave018.mid",  "sol_cave022.mid",
                                        "sol_cave024.mid",  "sol_forest004.mid", "sol_forest005.mid",
                                        "sol_forest006.mid", "nm119.mid"};
    RedirectDataFile("./data/tunes.sf2", ZEMBRAK_SOURCE_DIR "/data/tunes.sf2");
    StartAudioCore(SoundfontLoading::BeforeReturn);
    std::size_t next = 0;
    for (auto _ : state) {
        const std::string tune = std::string(ZEMBRAK_SOURCE_DIR "/data/") + tunes[next++ % std::size(tunes)];
        if (StartMusic(tune.c_str(), PlayLoop) != 0) {
            state.SkipWithError("the tune did not start");
            break;
        }
    }
    StopAudioCore();
    RedirectDataFile("./data/tunes.sf2", "");
}

} // namespace

BENCHMARK(CueStageTunes)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(MixTwentySevenBuffersAndBusyTune)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(MixTwentySevenBuffersAndDensestStageTune)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(MixTwentySevenBuffersOnly)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
