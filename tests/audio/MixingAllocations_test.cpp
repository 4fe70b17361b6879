// The mixer runs on the audio device's thread, where an allocation may wait on the heap's lock while
// another thread holds it: a block must allocate nothing, with a tune and many effect buffers sounding.
#include "audio/AudioTestSupport.h"
#include "support/AllocationCounter.h"

#include "platform/DataFiles.h"
#include "platform/Sound.h"
#include "platform/audio/AudioCore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

const std::string Data = std::string(ZEMBRAK_SOURCE_DIR) + "/data/";
constexpr int BlockFrames = 256;

// The game's own soundfont, the mixer started on it.
class MixingAllocates : public testing::Test {
  protected:
    void SetUp() override {
        RedirectDataFile("./data/tunes.sf2", Data + "tunes.sf2");
        StartAudioCore(SoundfontLoading::BeforeReturn);
    }
    void TearDown() override {
        StopAudioCore();
        RedirectDataFile("./data/tunes.sf2", "");
    }

    void Mix(int blocks) {
        for (int i = 0; i < blocks; ++i) {
            MixAudio(block_.data(), BlockFrames);
        }
    }
    // Mixes `seconds` counting every allocation, and checks that something sounded and nothing allocated.
    void ExpectNoAllocationOver(int seconds) {
        float loudest = 0;
        AllocationCount count;
        for (int blocks = 0; blocks < seconds * MixRate / BlockFrames; ++blocks) {
            count.Count([&] { MixAudio(block_.data(), BlockFrames); });
            for (const float sample : block_) {
                loudest = std::fmax(loudest, std::fabs(sample));
            }
        }
        EXPECT_EQ(count.Allocations(), 0) << "the first asked for " << count.FirstSize() << " bytes";
        EXPECT_GT(loudest, 0.05f) << "nothing sounded, so the count shows nothing";
    }

  private:
    std::vector<float> block_ = std::vector<float>(BlockFrames * MixChannels);
};

// The stage tune with the most voices at once, and every sound of the game in three looping buffers.
TEST_F(MixingAllocates, NothingWhileTheDensestTuneAndTheEffectsSound) {
    ASSERT_EQ(StartMusic((Data + "sol_cave024.mid").c_str(), PlayLoop), 0);
    for (const char* sound : {"cursor5", "decide18", "decide4", "gun14_a", "mecha02", "metal13", "power00",
                              "push29", "shoot04"}) {
        const int handle = LoadSoundMemBase((Data + sound + ".wav").c_str(), 3, -1);
        ASSERT_GE(handle, 0) << sound;
        for (int buffer = 0; buffer < 3; ++buffer) {
            StartSound(handle, PlayLoop, 1);
        }
    }
    Mix(200); // the tune's first chords: voices and buffers in use once
    ExpectNoAllocationOver(10);
}

// FluidSynth's own file player read the whole file on the audio thread as a tune started and again each
// time it looped: thousands of allocations in one block.
TEST_F(MixingAllocates, NothingAsATuneStartsAndLoops) {
    ASSERT_EQ(StartMusic((Data + "sol_piano001.mid").c_str(), PlayLoop), 0); // five seconds a pass
    ExpectNoAllocationOver(12);
}

} // namespace
