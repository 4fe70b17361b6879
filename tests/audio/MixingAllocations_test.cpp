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

// The stage tune with the most voices at once, and every sound of the game in three looping buffers.
TEST(MixingAllocates, NothingWhileTheDensestTuneAndTheEffectsSound) {
    const std::string data = std::string(ZEMBRAK_SOURCE_DIR) + "/data/";
    RedirectDataFile("./data/tunes.sf2", data + "tunes.sf2");
    StartAudioCore(SoundfontLoading::BeforeReturn);
    ASSERT_EQ(StartMusic((data + "sol_cave024.mid").c_str(), PlayLoop), 0);
    for (const char* sound : {"cursor5", "decide18", "decide4", "gun14_a", "mecha02", "metal13", "power00",
                              "push29", "shoot04"}) {
        const int handle = LoadSoundMemBase((data + sound + ".wav").c_str(), 3, -1);
        ASSERT_GE(handle, 0) << sound;
        for (int buffer = 0; buffer < 3; ++buffer) {
            StartSound(handle, PlayLoop, 1);
        }
    }
    constexpr int BlockFrames = 256;
    std::vector<float> block(BlockFrames * MixChannels);
    for (int warm = 0; warm < 200; ++warm) { // the tune's first chords: voices and buffers in use once
        MixAudio(block.data(), BlockFrames);
    }
    float loudest = 0;
    AllocationCount count;
    for (int blocks = 0; blocks < 10 * MixRate / BlockFrames; ++blocks) {
        count.Count([&] { MixAudio(block.data(), BlockFrames); });
        for (const float sample : block) {
            loudest = std::fmax(loudest, std::fabs(sample));
        }
    }
    EXPECT_EQ(count.Allocations(), 0) << "the first asked for " << count.FirstSize() << " bytes";
    EXPECT_GT(loudest, 0.05f) << "nothing sounded, so the count shows nothing";
    StopAudioCore();
    RedirectDataFile("./data/tunes.sf2", "");
}

} // namespace
