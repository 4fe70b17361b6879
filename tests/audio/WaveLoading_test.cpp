// Loading WAVE files: the sample formats, rates and layouts that load, and the broken files that must not.
#include "audio/AudioTestSupport.h"
#include "support/LargestAllocation.h"

#include "platform/Sound.h"
#include "platform/audio/AudioCore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

namespace {

class WaveLoading : public testing::Test {
  protected:
    void SetUp() override { StopAudioCore(); }
    void TearDown() override { StopAudioCore(); }
};

// Frames until the last non-zero one of a single play.
int SoundingFrames(const std::vector<float>& out) {
    for (int frame = static_cast<int>(out.size() / MixChannels) - 1; frame >= 0; --frame) {
        if (out[frame * MixChannels] != 0.0f || out[frame * MixChannels + 1] != 0.0f) {
            return frame + 1;
        }
    }
    return 0;
}

TEST_F(WaveLoading, FormatsAndRatesArriveAsStereoAtTheMixRate) {
    struct Case {
        const char* name;
        WaveLayout layout;
    };
    const Case cases[] = {
        {"u8 mono 22050", {SampleFormat::U8, 1, 22050, false}},
        {"s16 stereo 44100", {SampleFormat::S16, 2, 44100, false}},
        {"s16 mono 48000", {SampleFormat::S16, 1, 48000, false}},
        {"s16 stereo 96000", {SampleFormat::S16, 2, 96000, false}},
        {"s24 stereo 48000", {SampleFormat::S24, 2, 48000, false}},
        {"s24 mono 44100 extensible", {SampleFormat::S24, 1, 44100, true}},
        {"s32 stereo 48000", {SampleFormat::S32, 2, 48000, false}},
        {"f32 mono 44100", {SampleFormat::F32, 1, 44100, false}},
        {"f32 stereo 22050 extensible", {SampleFormat::F32, 2, 22050, true}},
        {"f64 stereo 48000", {SampleFormat::F64, 2, 48000, false}},
        {"s16 stereo 48000 extensible", {SampleFormat::S16, 2, 48000, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int handle = LoadSoundMemBase(
            WriteTempFile("variant.wav", MakeWave(c.layout, c.layout.rate / 10, 0.5, -0.25)).c_str(), 3, -1);
        ASSERT_GE(handle, 0);
        ASSERT_EQ(StartSound(handle, PlayOnce, 1), 0);
        const auto out = Mix(6000);
        // A tenth of a second at any rate is 4800 frames here; the resampler may round at the ends.
        EXPECT_NEAR(SoundingFrames(out), 4800, 4);
        // Nor is the sound late: the resampler's delay is taken out.
        EXPECT_NEAR(out[16 * MixChannels], 0.5, 0.05);
        const double right = c.layout.channels == 2 ? -0.25 : 0.5;
        EXPECT_NEAR(out[2400 * MixChannels], 0.5, 0.01);
        EXPECT_NEAR(out[2400 * MixChannels + 1], right, 0.01);
    }
}

TEST_F(WaveLoading, BrokenFilesGiveMinusOneWithoutLargeAllocations) {
    // A 100-frame 16-bit stereo file: "fmt " body at 20, channels at 22, rate at 24, block align at 32,
    // bits at 34, "data" size at 40, samples from 44.
    const Bytes good = MakeWave({SampleFormat::S16, 2, 48000, false}, 100, 0.5, 0.5);
    const auto put16 = [](Bytes& b, std::size_t at, unsigned v) {
        b[at] = v & 0xFF;
        b[at + 1] = (v >> 8) & 0xFF;
    };
    const auto put32 = [&](Bytes& b, std::size_t at, std::uint32_t v) {
        put16(b, at, v & 0xFFFF);
        put16(b, at + 2, v >> 16);
    };
    struct Case {
        const char* name;
        std::function<void(Bytes&)> breakIt;
        bool loads;
    };
    const Case cases[] = {
        {"intact", [](Bytes&) {}, true},
        {"riff size wrong", [&](Bytes& b) { put32(b, 4, 0xFFFFFFFF); }, true},
        {"odd chunk before data",
         [](Bytes& b) {
             const unsigned char list[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
             b.insert(b.begin() + 36, list, list + sizeof list);
         },
         true},
        {"truncated samples", [](Bytes& b) { b.resize(300); }, false},
        {"data declares gigabytes", [&](Bytes& b) { put32(b, 40, 0xFFFFFFF0); }, false},
        {"format declares gigabytes", [&](Bytes& b) { put32(b, 16, 0x7FFFFFF0); }, false},
        {"zero channels", [&](Bytes& b) { put16(b, 22, 0); }, false},
        {"three channels", [&](Bytes& b) { put16(b, 22, 3), put16(b, 32, 6); }, false},
        {"zero rate", [&](Bytes& b) { put32(b, 24, 0); }, false},
        {"odd block align", [&](Bytes& b) { put16(b, 32, 3); }, false},
        {"12-bit samples", [&](Bytes& b) { put16(b, 34, 12); }, false},
        {"compressed", [&](Bytes& b) { put16(b, 20, 2); }, false},
        {"short format chunk", [&](Bytes& b) { put32(b, 16, 14); }, false},
        {"no data chunk", [](Bytes& b) { b.resize(36); }, false},
        {"not riff", [](Bytes& b) { b[0] = 'X'; }, false},
        {"empty", [](Bytes& b) { b.clear(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = good;
        c.breakIt(bytes);
        const std::string path = WriteTempFile("broken.wav", bytes);
        BeginAllocationWatch();
        const int handle = LoadSoundMemBase(path.c_str(), 3, -1);
        const std::size_t largest = EndAllocationWatch();
        EXPECT_EQ(handle >= 0, c.loads);
        EXPECT_LT(largest, 64u * 1024);
    }
}

TEST_F(WaveLoading, LongSoundsAreRefusedBeforeTheyGrowAndConversionWorksInSmallSteps) {
    constexpr std::size_t Mb = 1 << 20;
    constexpr std::size_t ThirtySeconds = 30 * 48000 * MixChannels * sizeof(float);
    struct Case {
        const char* name;
        WaveLayout layout;
        int frames;
        bool loads;
        std::size_t largestAllowed; // the converted sound itself, and a little more
    };
    const Case cases[] = {
        // 344 bytes that would become 300 s at the mixer's rate.
        {"300 frames at 1 Hz", {SampleFormat::U8, 1, 1, false}, 300, false, 64 * 1024},
        {"exactly 30 s at 1 Hz", {SampleFormat::U8, 1, 1, false}, 30, true, ThirtySeconds + Mb},
        {"one frame past 30 s at 8 kHz", {SampleFormat::U8, 1, 8000, false}, 30 * 8000 + 1, false, 2 * Mb},
        // A rate just under the mixer's: the whole-buffer converter wanted four times the input.
        {"10 s at 47 kHz", {SampleFormat::S16, 1, 47000, false}, 470000, true, 10 * 48000 * 8 + Mb},
        // Converts to no frame at all.
        {"1 frame at 192 kHz", {SampleFormat::F32, 1, 192000, false}, 1, true, Mb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteTempFile("long.wav", MakeWave(c.layout, c.frames, 0.5));
        testing::internal::CaptureStderr();
        BeginAllocationWatch();
        const int handle = LoadSoundMemBase(path.c_str(), 1, -1);
        const std::size_t largest = EndAllocationWatch();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(handle >= 0, c.loads);
        EXPECT_LE(largest, c.largestAllowed);
        if (!c.loads) {
            EXPECT_NE(said.find("a sound may last at most 30 s"), std::string::npos) << said;
        } else {
            ASSERT_EQ(StartSound(handle, PlayOnce, 1), 0);
            Mix(256);
        }
    }
}

// A sound is decoded from the file's bytes as it is converted: beside the file, only the converted sound
// grows with it. Decoded whole first, and copied when no conversion was needed, it took five times the file.
TEST_F(WaveLoading, LoadingHoldsLessThanTwiceTheFileBesideTheConvertedSound) {
    const struct {
        const char* name;
        WaveLayout layout;
    } cases[] = {
        {"s16 stereo 48000, as the mixer plays it", {SampleFormat::S16, 2, 48000, false}},
        {"u8 mono 22050, converted", {SampleFormat::U8, 1, 22050, false}},
        {"f64 stereo 96000, converted", {SampleFormat::F64, 2, 96000, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int frames = c.layout.rate * 3;
        const Bytes file = MakeWave(c.layout, frames, 0.5, -0.25);
        const std::string path = WriteTempFile("held.wav", file);
        const std::size_t converted =
            static_cast<std::size_t>(frames) * MixRate / c.layout.rate * MixChannels * sizeof(float);
        BeginHeldWatch();
        const int handle = LoadSoundMemBase(path.c_str(), 1, -1);
        const std::size_t held = EndHeldWatch();
        ASSERT_GE(handle, 0);
        EXPECT_LT(held, 2 * file.size() + converted) << "file " << file.size() << ", converted " << converted;
        EXPECT_GE(held, converted) << "the watch missed the converted sound";
    }
}

TEST_F(WaveLoading, MissingFilesAndBadBufferCountsGiveMinusOne) {
    const std::string good = WriteTempFile("good.wav", MakeWave({}, 100, 0.5, 0.5));
    EXPECT_EQ(LoadSoundMemBase((testing::TempDir() + "no_such_sound.wav").c_str(), 3, -1), -1);
    EXPECT_EQ(LoadSoundMemBase(testing::TempDir().c_str(), 3, -1), -1); // a directory
    EXPECT_EQ(LoadSoundMemBase(nullptr, 3, -1), -1);
    EXPECT_EQ(LoadSoundMemBase(good.c_str(), 0, -1), -1);
    EXPECT_EQ(LoadSoundMemBase(good.c_str(), 11, -1), -1);
    EXPECT_EQ(LoadSoundMemBase(good.c_str(), 10, -1), 0);
}

TEST_F(WaveLoading, FloatSamplesBeyondFullScaleOrNotFiniteAreTamed) {
    const WaveLayout layout{SampleFormat::F32, 2, 48000, false};
    const int loud =
        LoadSoundMemBase(WriteTempFile("loud.wav", MakeWave(layout, 100, 4.0, -4.0)).c_str(), 1, -1);
    const int broken = LoadSoundMemBase(
        WriteTempFile("nan.wav", MakeWave(layout, 100, std::nan(""), INFINITY)).c_str(), 1, -1);
    ASSERT_GE(loud, 0);
    ASSERT_GE(broken, 0);
    ASSERT_EQ(SetSoundVolume(64, loud), 0);
    ASSERT_EQ(StartSound(loud, PlayOnce, 1), 0);
    ASSERT_EQ(StartSound(broken, PlayOnce, 1), 0);
    const auto out = Mix(50);
    // Clamped to full scale at load, then the volume applies: a NaN or infinity adds nothing.
    EXPECT_NEAR(out[20], 0.501187, 1e-5);
    EXPECT_NEAR(out[21], -0.501187, 1e-5);
}

} // namespace
