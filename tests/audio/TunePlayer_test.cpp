// The game's tune player against FluidSynth's own file player: the same tune on the same synthesizer must
// give the same samples, bit for bit, through its loops and past the end of a single play.
#include "audio/AudioTestSupport.h"

#include "platform/audio/BlockClock.h"
#include "platform/audio/MidiCheck.h"
#include "platform/audio/Synthesizer.h"
#include "platform/audio/TunePlayer.h"
#include "platform/audio/TuneScore.h"

#include <gtest/gtest.h>

#include <fluidsynth.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int BlockFrames = 64;
const std::string Data = std::string(ZEMBRAK_SOURCE_DIR) + "/data/";

Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A synthesizer with the game's settings and the tunes' soundfont, silent, its first block rendered (the
// block in which the game's clock starts).
class TuneSynth {
  public:
    TuneSynth() {
        loaded_ = NewSynthesizer(synthesizer_) &&
                  fluid_synth_sfload(synthesizer_.synth, (Data + "tunes.sf2").c_str(), 1) != FLUID_FAILED;
    }
    ~TuneSynth() { DestroySynthesizer(synthesizer_); }
    bool Loaded() const { return loaded_; }
    fluid_synth_t* Synth() const { return synthesizer_.synth; }
    std::vector<float> Render(int frames) {
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        for (int done = 0; done < frames; done += BlockFrames) {
            float* at = out.data() + static_cast<std::ptrdiff_t>(done) * 2;
            fluid_synth_write_float(synthesizer_.synth, BlockFrames, at, 0, 2, at, 1, 2);
        }
        return out;
    }

  private:
    Synthesizer synthesizer_;
    bool loaded_ = false;
};

std::vector<float> ThroughFluidSynthsPlayer(const PreparedTune& tune, bool loop, int frames) {
    TuneSynth synth;
    if (!synth.Loaded()) {
        return {};
    }
    synth.Render(BlockFrames);
    fluid_player_t* player = new_fluid_player(synth.Synth());
    fluid_player_add_mem(player, tune.bytes.data(), tune.bytes.size());
    if (tune.externalBpm > 0) {
        fluid_player_set_tempo(player, FLUID_PLAYER_TEMPO_EXTERNAL_BPM, tune.externalBpm);
    }
    fluid_player_set_loop(player, loop ? -1 : 1);
    fluid_player_play(player);
    std::vector<float> out = synth.Render(frames);
    delete_fluid_player(player);
    return out;
}

struct Playing {
    fluid_synth_t* synth;
    TunePlayer player;
};

int RunBlock(void* data, int /*tick*/) {
    auto& playing = *static_cast<Playing*>(data);
    playing.player.RunBlock(playing.synth);
    return FLUID_OK;
}

std::vector<float> ThroughTunePlayer(const PreparedTune& tune, bool loop, int frames) {
    TuneSynth synth;
    if (!synth.Loaded()) {
        return {};
    }
    const TuneScore score = ReadTuneScore(tune);
    Playing playing{synth.Synth(), {}};
    fluid_player_t* clock = StartBlockClock(synth.Synth(), &RunBlock, &playing);
    if (!clock) {
        return {};
    }
    playing.player.Start(score, loop);
    std::vector<float> out = synth.Render(frames);
    StopBlockClock(clock);
    return out;
}

// Two tracks with what moves the player's clock and the synthesizer's state: tempo changes in the middle of
// a track, running status, a note-on of velocity 0, a bend, a system exclusive message, a text, controllers,
// and the sustain pedal still down at the end.
Bytes BusyTune() {
    Bytes tempo;
    MidiEvent(tempo, 0, {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20});   // 500,000 us a quarter
    MidiEvent(tempo, 300, {0xFF, 0x51, 0x03, 0x05, 0x16, 0x15}); // 333,333
    MidiEvent(tempo, 7, {0xFF, 0x01, 0x02, 'h', 'i'});
    MidiEvent(tempo, 500, {0xFF, 0x51, 0x03, 0x0B, 0x71, 0xB0}); // 750,000
    MidiEvent(tempo, 900, {0xFF, 0x2F, 0x00});
    Bytes notes;
    MidiEvent(notes, 0, {0xC0, 80});
    MidiEvent(notes, 0, {0xC1, 0});
    MidiEvent(notes, 0, {0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7}); // General MIDI on
    MidiEvent(notes, 0, {0xB0, 7, 90});
    MidiEvent(notes, 10, {0x90, 60, 110});
    MidiEvent(notes, 0, {64, 100}); // running status
    MidiEvent(notes, 120, {0xE0, 0x00, 0x50});
    MidiEvent(notes, 120, {0x90, 60, 0}); // velocity 0: a note-off
    MidiEvent(notes, 0, {0x91, 72, 100});
    MidiEvent(notes, 0, {0xB1, 64, 127}); // sustain down, never let go
    MidiEvent(notes, 200, {0x81, 72, 0});
    MidiEvent(notes, 0, {0x99, 38, 120});
    MidiEvent(notes, 333, {0x89, 38, 0});
    MidiEvent(notes, 0, {0x91, 76, 90});
    MidiEvent(notes, 600, {0x81, 76, 0});
    MidiEvent(notes, 0, {0x80, 64, 0});
    MidiEvent(notes, 100, {0xFF, 0x2F, 0x00});
    return MidiFile(1, 480, {MidiTrack(tempo), MidiTrack(notes)});
}

// SMPTE timing, 25 frames of 40 ticks: the player runs on a fixed tempo.
Bytes SmpteTune() {
    Bytes notes;
    MidiEvent(notes, 0, {0xC0, 0});
    MidiEvent(notes, 0, {0x90, 72, 100});
    MidiEvent(notes, 333, {0x80, 72, 0});
    MidiEvent(notes, 0, {0x90, 76, 100});
    MidiEvent(notes, 250, {0x80, 76, 0});
    MidiEvent(notes, 100, {0xFF, 0x2F, 0x00});
    return MidiFile(0, (0xE7 << 8) | 40, {MidiTrack(notes)});
}

TEST(TunePlayer, SoundsAsFluidSynthsOwnPlayerSampleForSample) {
    const struct {
        const char* name;
        Bytes file;
        bool loop;
        double seconds;
    } cases[] = {
        {"a busy tune, looped three times", BusyTune(), true, 6.5},
        {"a busy tune once, ringing out past its end", BusyTune(), false, 6.0},
        {"SMPTE timing, looped", SmpteTune(), true, 2.5},
        {"the piano stage tune through its loop", ReadFile(Data + "sol_piano001.mid"), true, 11.0},
        {"the fanfare once, past its end", ReadFile(Data + "sol_fanfare001.mid"), false, 11.0},
        {"the densest stage tune", ReadFile(Data + "sol_cave024.mid"), true, 6.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PreparedTune tune;
        std::string error;
        ASSERT_TRUE(PrepareTune(c.file, tune, error)) << error;
        const int frames = static_cast<int>(c.seconds * 48000) / BlockFrames * BlockFrames;
        const std::vector<float> theirs = ThroughFluidSynthsPlayer(tune, c.loop, frames);
        const std::vector<float> ours = ThroughTunePlayer(tune, c.loop, frames);
        ASSERT_EQ(ours.size(), theirs.size());
        ASSERT_FALSE(ours.empty()) << "the synthesizer or its soundfont did not load";
        float loudest = 0;
        std::size_t firstDifference = ours.size();
        for (std::size_t i = 0; i < ours.size(); ++i) {
            loudest = std::fmax(loudest, std::fabs(theirs[i]));
            if (ours[i] != theirs[i] && firstDifference == ours.size()) {
                firstDifference = i;
            }
        }
        EXPECT_GT(loudest, 0.05f) << "the tune is silent, so the comparison shows nothing";
        EXPECT_EQ(firstDifference, ours.size()) << "first differs at frame " << firstDifference / 2;
    }
}

} // namespace
