// The tunes' own soundfont sounds every tune exactly as the General MIDI set it was cut from does.
#include <gtest/gtest.h>

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assetgen/SoundfontSubset.h"
#include "platform/audio/TuneSynthesizer.h"

namespace {

const std::string Data = std::string(ZEMBRAK_SOURCE_DIR) + "/data/";
constexpr const char* TuneNames[] = {"sol_forest004", "sol_forest006",  "sol_cave018", "sol_cave022",
                                     "sol_forest005", "sol_cave024",    "sol_cave004", "nm119",
                                     "sol_piano001",  "sol_fanfare001", "ending"};

std::vector<unsigned char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A synthesizer with the game's settings, kept for every tune so a whole set is read only once.
class TuneRenderer {
  public:
    explicit TuneRenderer(const std::string& soundfont) {
        loaded_ = NewSynthesizer(synthesizer_) &&
                  fluid_synth_sfload(synthesizer_.synth, soundfont.c_str(), 1) != FLUID_FAILED;
    }
    // With no soundfont until LoadCut.
    TuneRenderer() { loaded_ = NewSynthesizer(synthesizer_); }
    // Holds only the samples of `tune`, cut from `source` as the game cuts them at the tune's cue.
    bool LoadCut(const SoundfontSource& source, const std::string& tune) {
        return LoadTuneCut(source, ReadFile(tune), tune, synthesizer_);
    }
    // The stand-in the game loads before its first cue.
    void Warm(const SoundfontSource& source) { WarmTuneLoading(source, synthesizer_); }
    int Soundfonts() const { return fluid_synth_sfcount(synthesizer_.synth); }
    ~TuneRenderer() { DestroySynthesizer(synthesizer_); }
    // The first `frames` frames of the tune, from a reset synthesizer; empty if the soundfont did not load.
    std::vector<float> Render(const std::string& tune, int frames) {
        std::vector<float> out;
        if (!loaded_) {
            return out;
        }
        fluid_synth_t* synth = synthesizer_.synth;
        fluid_synth_system_reset(synth);
        fluid_player_t* player = new_fluid_player(synth);
        fluid_player_add(player, tune.c_str());
        fluid_player_play(player);
        out.resize(static_cast<std::size_t>(frames) * 2);
        fluid_synth_write_float(synth, frames, out.data(), 0, 2, out.data(), 1, 2);
        delete_fluid_player(player);
        return out;
    }

  private:
    Synthesizer synthesizer_;
    bool loaded_ = false;
};

void ExpectSameSound(const std::vector<float>& cut, const std::vector<float>& whole) {
    ASSERT_FALSE(cut.empty());
    ASSERT_EQ(cut.size(), whole.size());
    float loudest = 0;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < cut.size(); ++i) {
        loudest = std::max(loudest, std::abs(whole[i]));
        differing += cut[i] != whole[i];
    }
    EXPECT_GT(loudest, 0.05f) << "the tune is silent, so the comparison shows nothing";
    EXPECT_EQ(differing, 0u);
}

// The game's file holds every tune's zones; at a tune's cue the game holds only that tune's. Both sound as
// the General MIDI set does.
TEST(TuneSoundfont, EveryTuneRendersSampleForSampleAsOnTheWholeSet) {
    TuneRenderer cutSet(Data + "tunes.sf2");
    TuneRenderer wholeSet(GeneralMidiSoundfont);
    TuneRenderer tuneCut;
    SoundfontSource source;
    std::string error;
    ASSERT_TRUE(OpenSoundfontSource(Data + "tunes.sf2", source, error)) << error;
    for (const char* name : TuneNames) {
        SCOPED_TRACE(name);
        const std::string tune = Data + name + ".mid";
        const std::vector<float> whole = wholeSet.Render(tune, 48000 * 12);
        ExpectSameSound(cutSet.Render(tune, 48000 * 12), whole);
        ASSERT_TRUE(tuneCut.LoadCut(source, tune));
        ExpectSameSound(tuneCut.Render(tune, 48000 * 12), whole);
    }
}

// The stand-in a run loads before its first cue is gone at that cue, and leaves nothing in the sound: not in
// the presets the tune finds, nor in the reverb and chorus.
TEST(TuneSoundfont, TheFirstTuneAfterTheWarmUpSoundsAsOnTheWholeSet) {
    TuneRenderer wholeSet(GeneralMidiSoundfont);
    TuneRenderer tuneCut;
    SoundfontSource source;
    std::string error;
    ASSERT_TRUE(OpenSoundfontSource(Data + "tunes.sf2", source, error)) << error;
    tuneCut.Warm(source);
    ASSERT_EQ(tuneCut.Soundfonts(), 1) << "no stand-in was loaded, so the test shows nothing";
    const std::string tune = Data + "sol_forest006.mid";
    ASSERT_TRUE(tuneCut.LoadCut(source, tune));
    EXPECT_EQ(tuneCut.Soundfonts(), 1);
    ExpectSameSound(tuneCut.Render(tune, 48000 * 12), wholeSet.Render(tune, 48000 * 12));
}

TEST(TuneSoundfont, RefusesWhatIsNoSoundfont) {
    const std::string path = std::string(ZEMBRAK_SOURCE_DIR) + "/data/stage1.txt";
    std::vector<unsigned char> out;
    std::string error;
    EXPECT_FALSE(CutSoundfont(path, {StruckNote{0, 0, 60, 100}}, out, error));
    EXPECT_NE(error.find("not a SoundFont 2 file"), std::string::npos) << error;
    EXPECT_FALSE(CutSoundfont("/nonexistent/x.sf2", {}, out, error));
}

} // namespace
