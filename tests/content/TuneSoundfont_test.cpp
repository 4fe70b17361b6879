// The tunes' own soundfont sounds every tune exactly as the General MIDI set it was cut from does.
#include <gtest/gtest.h>

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "assetgen/SoundfontSubset.h"

namespace {

// A synthesizer with the game's settings, kept for every tune so the whole set is read only once.
class TuneRenderer {
  public:
    explicit TuneRenderer(const std::string& soundfont)
        : settings_(new_fluid_settings()) {
        fluid_settings_setnum(settings_, "synth.sample-rate", 48000);
        fluid_settings_setint(settings_, "synth.polyphony", 128);
        synth_ = new_fluid_synth(settings_);
        fluid_synth_set_interp_method(synth_, -1, FLUID_INTERP_LINEAR);
        loaded_ = fluid_synth_sfload(synth_, soundfont.c_str(), 1) != FLUID_FAILED;
    }
    ~TuneRenderer() {
        delete_fluid_synth(synth_);
        delete_fluid_settings(settings_);
    }
    // The first `frames` frames of the tune, from a reset synthesizer; empty if the soundfont did not load.
    std::vector<float> Render(const std::string& tune, int frames) {
        std::vector<float> out;
        if (!loaded_) {
            return out;
        }
        fluid_synth_system_reset(synth_);
        fluid_player_t* player = new_fluid_player(synth_);
        fluid_player_add(player, tune.c_str());
        fluid_player_play(player);
        out.resize(static_cast<std::size_t>(frames) * 2);
        fluid_synth_write_float(synth_, frames, out.data(), 0, 2, out.data(), 1, 2);
        delete_fluid_player(player);
        return out;
    }

  private:
    fluid_settings_t* settings_;
    fluid_synth_t* synth_ = nullptr;
    bool loaded_ = false;
};

TEST(TuneSoundfont, EveryTuneRendersSampleForSampleAsOnTheWholeSet) {
    const std::string data = std::string(ZEMBRAK_SOURCE_DIR) + "/data/";
    TuneRenderer cutSet(data + "tunes.sf2");
    TuneRenderer wholeSet(GeneralMidiSoundfont);
    for (const char* name : {"sol_forest004", "sol_forest006", "sol_cave018", "sol_cave022", "sol_forest005",
                             "sol_cave024", "sol_cave004", "nm119", "sol_piano001", "sol_fanfare001"}) {
        SCOPED_TRACE(name);
        const std::string tune = data + name + ".mid";
        const std::vector<float> cut = cutSet.Render(tune, 48000 * 12);
        const std::vector<float> whole = wholeSet.Render(tune, 48000 * 12);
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
