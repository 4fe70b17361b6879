// One MIDI tune at a time, played by the game's tune player on FluidSynth and rendered inside the mixer.
#include "platform/audio/Music.h"

#include "platform/DataFiles.h"
#include "platform/Desktop.h"
#include "platform/QuietPlay.h"
#include "platform/Sound.h"
#include "platform/audio/AudioLock.h"
#include "platform/audio/BlockClock.h"
#include "platform/audio/CallRecording.h"
#include "platform/audio/MidiCheck.h"
#include "platform/audio/Synthesizer.h"
#include "platform/audio/TimingLog.h"
#include "platform/audio/TunePlayer.h"
#include "platform/audio/TuneScore.h"
#include "platform/audio/TuneSynthesizer.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t MaxMidiFileBytes = 16u << 20;
// The synthesizer renders in blocks of this many frames and runs the player once per block.
constexpr int SynthBlockFrames = 64;

enum class SynthState { Stopped, Loading, Ready, Unavailable, Unheard };

// Everything here is guarded by the audio lock.
struct MusicState {
    SynthState state = SynthState::Stopped;
    bool settingsMade = false; // FluidSynth's settings, which look at SDL's audio as they are made
    // Ready with the tunes' own soundfont, the synthesizer holds the samples of one tune at a time, cut at
    // its cue; without it, a whole soundfont.
    std::unique_ptr<SoundfontSource> tuneSoundfont;
    std::vector<unsigned char> cutTune; // the tune whose cut the synthesizer holds
    Synthesizer synthesizer;
    std::unique_ptr<TuneScore> score; // the tune held; null when none is
    TunePlayer player;
    fluid_player_t* clock = nullptr; // runs the player, one per tune held
    bool loop = false;
    int lengthTicks = 0; // of a single play
    bool ended = false;  // a single play has passed its end and its notes were let go
    long long framesPlayed = 0;
    bool awaitingSound = false; // the timing log still waits for this tune's first audible block
    std::string overranLine;    // said once, by the audio thread, should the player stop the tune
    bool overranTold = false;
};
MusicState music;

// Signalled, under the audio lock, when the loader has left SynthState::Loading.
std::condition_variable synthesizerSettled;

// Touched only by the thread that calls StartAudioCore and StopAudioCore.
std::thread loader;

// Touched only by the game's thread.
const TuneOutlet* outlet = nullptr;

// Called by the clock inside the synthesizer's render, under the audio lock.
int RunTuneBlock(void* /*data*/, int /*tick*/) {
    music.player.RunBlock(music.synthesizer.synth);
    return FLUID_OK;
}

void DiscardTune() {
    if (!music.score) {
        return;
    }
    music.player.Stop();
    StopBlockClock(music.clock);
    music.score.reset();
    fluid_synth_t* synth = music.synthesizer.synth;
    // In this order: a reset after the cut would put the cut voices back into their release.
    fluid_synth_system_reset(synth);
    fluid_synth_all_sounds_off(synth, -1);
    // The synthesizer renders a block ahead; what it still holds of the old tune must never be heard.
    static float drain[SynthBlockFrames * 2];
    fluid_synth_write_float(synth, SynthBlockFrames, drain, 0, 2, drain, 1, 2);
}

// Reads the whole tune here, on the game's thread, so the audio thread only sends its events. The reading
// and the clock's start allocate, so they are done with the audio lock let go: no tune is held, so the mixer
// leaves the synthesizer alone meanwhile.
bool PlayTune(std::unique_lock<std::mutex>& lock, const PreparedTune& tune, int playType) {
    fluid_synth_t* synth = music.synthesizer.synth;
    lock.unlock();
    auto score = std::make_unique<TuneScore>(ReadTuneScore(tune));
    fluid_player_t* clock = StartBlockClock(synth, &RunTuneBlock, nullptr);
    lock.lock();
    if (!clock) {
        return false;
    }
    music.clock = clock;
    music.score = std::move(score);
    music.loop = playType == PlayLoop;
    music.player.Start(*music.score, music.loop);
    music.lengthTicks = music.score->LengthTicks();
    music.ended = false;
    music.framesPlayed = 0;
    music.awaitingSound = TimingLogWanted();
    music.overranLine = "zembrak: the tune " + (tune.name.empty() ? std::string("played") : tune.name) +
                        " is stopped: it asks for more than " + std::to_string(MaxBlockWork) +
                        " events in 1.3 ms\n";
    music.overranTold = false;
    return true;
}

// Formatted on the game's thread beforehand, so that telling it allocates nothing.
void TellOverrun() {
    if (music.player.Overran() && !music.overranTold) {
        music.overranTold = true;
        const ssize_t told = write(STDERR_FILENO, music.overranLine.data(), music.overranLine.size());
        (void)told;
    }
}

// A tune may end with notes still down (or held by a pedal); once it has ended they fade out as if released.
void ReleaseHeldNotes(fluid_synth_t* synth) {
    constexpr int SustainPedal = 64;
    constexpr int SostenutoPedal = 66;
    for (int channel = 0; channel < fluid_synth_count_midi_channels(synth); ++channel) {
        fluid_synth_cc(synth, channel, SustainPedal, 0);
        fluid_synth_cc(synth, channel, SostenutoPedal, 0);
        fluid_synth_all_notes_off(synth, channel);
    }
}

bool AnyAudible(const float* stereo, int frames) {
    constexpr float Audible = 1e-4f;
    for (int i = 0; i < frames * 2; ++i) {
        if (stereo[i] > Audible || stereo[i] < -Audible) {
            return true;
        }
    }
    return false;
}

// glibc would hand each tune's few megabytes of samples to mmap and back to the system when freed, so
// every cue would fault in fresh pages, a trip to the kernel each; past its first freed block it moves its
// own limit up, and then strands the samples of a larger tune beyond the heap's top. Fixed above any tune's
// samples, with the heap's top kept up to as much, one tune's samples take the memory the last one left.
// So too at start-up, where each picture and sound read leaves its working buffers to the next.
void KeepLargeBlocksOnTheHeap() {
    mallopt(M_MMAP_THRESHOLD, 8 << 20);
    mallopt(M_TRIM_THRESHOLD, 8 << 20);
}

void LoadSynthesizer(bool warm) {
    KeepLargeBlocksOnTheHeap();
    Synthesizer synthesizer;
    bool ready = NewSynthesizer(synthesizer);
    {
        std::lock_guard lock(AudioMutex());
        music.settingsMade = true;
    }
    synthesizerSettled.notify_all();
    std::unique_ptr<SoundfontSource> tuneSoundfont = OpenTuneSoundfont();
    ready = ready && (tuneSoundfont || LoadWholeSoundfont(synthesizer));
    if (ready && tuneSoundfont && warm) {
        WarmTuneLoading(*tuneSoundfont, synthesizer);
    }
    std::lock_guard lock(AudioMutex());
    music.state = ready ? SynthState::Ready : SynthState::Unavailable;
    if (ready) {
        music.tuneSoundfont = std::move(tuneSoundfont);
        music.synthesizer = synthesizer;
    }
    synthesizerSettled.notify_all();
}

// Gives the synthesizer the samples `tune` plays, on the game's thread as the tune is cued: never on the
// audio thread, and never holding the audio lock while samples are freed or read. The tune held before
// has been discarded, so the mixer leaves the synthesizer alone meanwhile; the synthesizer itself, its
// reverb and chorus, carries on as it would with the whole set. Should FluidSynth refuse the cut, a
// synthesizer of the whole set takes over for good.
void LoadCutOfTune(std::unique_lock<std::mutex>& lock, const PreparedTune& tune) {
    const SoundfontSource& source = *music.tuneSoundfont;
    Synthesizer& synthesizer = music.synthesizer;
    // Copied before the samples are allocated, so that it never sits above them on the heap and keeps the
    // memory they leave from the next tune's.
    std::vector<unsigned char> loadedTune = tune.bytes;
    music.cutTune.clear();
    lock.unlock();
    const bool loaded = LoadTuneCut(source, tune.bytes, tune.name, synthesizer);
    const bool whole = !loaded && RemakeWithWholeSoundfont(synthesizer);
    lock.lock();
    if (loaded) {
        music.cutTune = std::move(loadedTune);
        return;
    }
    music.tuneSoundfont.reset();
    if (!whole) {
        music.state = SynthState::Unavailable;
    }
}

} // namespace

void BeginMusic(SoundfontLoading loading) {
    {
        std::lock_guard lock(AudioMutex());
        if (music.state != SynthState::Stopped) {
            return;
        }
        music.state = loading == SoundfontLoading::Unheard ? SynthState::Unheard : SynthState::Loading;
    }
    if (loading == SoundfontLoading::Unheard) {
        return;
    }
    // Only where the cue's frame is shown does the first cue's extra time matter, and there the warm-up
    // costs the loader's thread, not the game's.
    if (loading == SoundfontLoading::BeforeReturn) {
        LoadSynthesizer(false);
    } else {
        loader = std::thread(&LoadSynthesizer, true);
    }
}

void EndMusic() {
    if (loader.joinable()) {
        loader.join();
    }
    std::lock_guard lock(AudioMutex());
    DiscardTune();
    DestroySynthesizer(music.synthesizer);
    music.tuneSoundfont.reset();
    music.cutTune.clear();
    music.state = SynthState::Stopped;
    music.settingsMade = false;
}

void WaitForSynthesizerSettings(std::chrono::milliseconds limit) {
    std::unique_lock lock(AudioMutex());
    synthesizerSettled.wait_for(lock, limit,
                                [] { return music.settingsMade || music.state != SynthState::Loading; });
}

bool RenderMusic(float* stereoOut, int frames) {
    if (!music.score) {
        return false;
    }
    // The player runs once a block.
    for (int done = 0; done < frames; done += SynthBlockFrames) {
        float* at = stereoOut + static_cast<std::ptrdiff_t>(done) * 2;
        fluid_synth_write_float(music.synthesizer.synth, std::min(SynthBlockFrames, frames - done), at, 0, 2,
                                at, 1, 2);
    }
    music.framesPlayed += frames;
    TellOverrun();
    if (music.awaitingSound && AnyAudible(stereoOut, frames)) {
        MarkTuneHeard();
        music.awaitingSound = false;
    }
    if (!music.loop && !music.ended && music.framesPlayed >= SynthBlockFrames) {
        // The player finishes a single play only seconds after its last event; the tune ends at that event.
        if (music.player.CurrentTick() > music.lengthTicks) {
            ReleaseHeldNotes(music.synthesizer.synth);
            music.ended = true;
        }
    }
    return true;
}

void SetTuneOutlet(const TuneOutlet* tuneOutlet) {
    outlet = tuneOutlet;
}

void TellTuneOutletGain(float music) {
    if (outlet != nullptr) {
        outlet->gain(music);
    }
}

int HoldTune(PreparedTune* tune, int playType) {
    if (outlet != nullptr) {
        outlet->halt();
        if (tune) {
            outlet->play(*tune, playType == PlayLoop);
        }
        return tune ? 0 : -1;
    }
    std::unique_lock lock(AudioMutex());
    // A tune starts in the frame of its cue, so a cue in the first moments waits for the soundfont
    // (tens of milliseconds for the tunes' own cut) rather than letting the tune begin late.
    synthesizerSettled.wait(lock, [] { return music.state != SynthState::Loading; });
    DiscardTune();
    if (tune && music.state == SynthState::Ready && music.tuneSoundfont && tune->bytes != music.cutTune) {
        LoadCutOfTune(lock, *tune);
    }
    if (tune && music.state == SynthState::Ready) {
        return PlayTune(lock, *tune, playType) ? 0 : -1;
    }
    return tune && music.state == SynthState::Unheard ? 0 : -1;
}

bool ReadTuneFile(const char* path, PreparedTune& tune, std::string& error) {
    std::vector<unsigned char> bytes;
    tune.name = path != nullptr ? DataFilePath(path) : "";
    return ReadDataFile(path, MaxMidiFileBytes, bytes, error) && PrepareTune(bytes, tune, error);
}

int StartMusic(const char* path, int playType) {
    if (IsQuiet()) {
        return 0;
    }
    RecordMusicStart(path, playType);
    MarkTuneCue();
    std::string error;
    PreparedTune tune;
    bool usable = false;
    if (playType != PlayOnce && playType != PlayLoop) {
        error = "the play type " + std::to_string(playType) + " is neither once (1) nor loop (3)";
    } else {
        usable = ReadTuneFile(path, tune, error);
    }
    const int result = HoldTune(usable ? &tune : nullptr, playType);
    if (!usable) {
        std::fprintf(stderr, "zembrak: cannot play the tune %s: %s\n", path ? DataFilePath(path) : "(null)",
                     error.c_str());
    }
    return result;
}

void PrepareTuneLoading() {
#ifdef M_ARENA_MAX // glibc's: a browser's C library has one heap anyway
    mallopt(M_ARENA_MAX, 1);
#endif
    KeepLargeBlocksOnTheHeap();
}

int HaltMusic() {
    if (IsQuiet()) {
        return 0;
    }
    RecordMusicHalt();
    if (outlet != nullptr) {
        outlet->halt();
        return 0;
    }
    std::lock_guard lock(AudioMutex());
    DiscardTune();
    return 0;
}
