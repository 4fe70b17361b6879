// Sound effects through the mixer: levels, the play-buffer rotation, invalid handles and the limit at full
// scale.
#include "audio/AudioTestSupport.h"

#include "platform/Sound.h"
#include "platform/audio/AudioCore.h"
#include "platform/audio/PeakLimiter.h"
#include "platform/audio/SoundLevel.h"

#include "platform/audio/SoundReadAhead.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

// Plays generated WAV files of constant value through the process-wide audio core and reads the
// mixed block back as numbers. Because the samples don't vary, one frame of a block tells which
// plays are sounding and at what gain: two plays of 0.1 read 0.2. Time passes only as a test calls
// Mix, so frame positions add up across successive calls.
class SoundPlayback : public testing::Test {
  protected:
    // The core outlives a single test, so it is stopped on both sides: handles and plays left by
    // an earlier test would otherwise add to the sums read here.
    void SetUp() override { StopAudioCore(); }
    void TearDown() override { StopAudioCore(); }

    // A 48 kHz stereo float sound of constant value, so the mixer's output can be read off exactly.
    int LoadConstant(const std::string& name, double left, double right, int frames, int buffers) {
        const WaveLayout layout{SampleFormat::F32, 2, 48000, false};
        const int handle =
            LoadSoundMemBase(WriteTempFile(name, MakeWave(layout, frames, left, right)).c_str(), buffers, -1);
        // EXPECT rather than ASSERT, since a fatal GoogleTest assertion can't be used in a
        // function that returns a value.
        EXPECT_GE(handle, 0);
        return handle;
    }

    // Samples are interleaved, so a frame number is multiplied by the channel count to find its
    // left sample; the right one follows it.
    static float Left(const std::vector<float>& out, int frame) { return out[frame * MixChannels]; }
    static float Right(const std::vector<float>& out, int frame) { return out[frame * MixChannels + 1]; }
};

TEST_F(SoundPlayback, VolumeGivesTheLevelAndItsGain) {
    struct Case {
        int volume;
        // In hundredths of a decibel: -600 is -6 dB, a gain of 10^(-600/2000) = 0.501187.
        int level;
        double gain;
    };
    // The last two rows lie outside 0 to 255 and must answer as the nearest end does: 300 like
    // 255, -5 like 0.
    const Case cases[] = {{255, 0, 1.0},        {128, -299, 0.708761}, {64, -600, 0.501187},
                          {8, -1503, 0.177215}, {1, -2406, 0.062661},  {0, -10000, 0.0},
                          {300, 0, 1.0},        {-5, -10000, 0.0}};
    const int handle = LoadConstant("half.wav", 0.5, -0.5, 1000, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        EXPECT_EQ(LevelFromVolume(c.volume), c.level);
        ASSERT_EQ(SetSoundVolume(c.volume, handle), 0);
        ASSERT_EQ(StartSound(handle, PlayOnce, 1), 0);
        const auto out = Mix(256);
        EXPECT_NEAR(Left(out, 100), 0.5 * c.gain, 1e-5);
        EXPECT_NEAR(Right(out, 100), -0.5 * c.gain, 1e-5);
        // With the 256 frames above, this passes the sound's 1000 frames; a play still sounding
        // would add to the next case's reading.
        Mix(1000); // let it end before the next case
    }
}

TEST_F(SoundPlayback, FourthStartCutsTheBufferStartedLongestAgo) {
    const int handle = LoadConstant("tick.wav", 0.1, 0.1, 1000, 3);
    ASSERT_EQ(SetSoundVolume(255, handle), 0);
    std::vector<float> out;
    for (int start = 0; start < 4; ++start) {
        ASSERT_EQ(StartSound(handle, PlayOnce, 1), 0);
        const auto block = Mix(100);
        out.insert(out.end(), block.begin(), block.end());
    }
    // Brings the total to 1600 frames, past the last end at 1300, so the silence at 1350 can be
    // checked too.
    const auto rest = Mix(1200);
    out.insert(out.end(), rest.begin(), rest.end());
    // Starts at frames 0, 100, 200 and 300; the fourth takes over the first buffer, so the plays end at
    // 1100, 1200 and 1300. Had it cut the newest, one play would end at 1000 instead.
    const struct {
        int frame;
        double value;
    } expected[] = {{50, 0.1},   {150, 0.2},  {250, 0.3},  {350, 0.3},
                    {1050, 0.3}, {1150, 0.2}, {1250, 0.1}, {1350, 0.0}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.frame);
        EXPECT_NEAR(Left(out, e.frame), e.value, 1e-5);
    }
}

TEST_F(SoundPlayback, HandlesNeverCutEachOther) {
    const int first = LoadConstant("first.wav", 0.25, 0.0, 2000, 1);
    const int second = LoadConstant("second.wav", 0.0, 0.125, 2000, 1);
    ASSERT_EQ(StartSound(first, PlayOnce, 1), 0);
    Mix(500);
    // A one-buffer sound restarts itself; the other sound plays on untouched.
    ASSERT_EQ(StartSound(second, PlayOnce, 1), 0);
    // With one buffer this start replaces the one just before it. Were both sounding, the right
    // channel would read 0.25, not 0.125.
    ASSERT_EQ(StartSound(second, PlayOnce, 1), 0);
    auto out = Mix(1000);
    EXPECT_NEAR(Left(out, 10), 0.25, 1e-6);
    EXPECT_NEAR(Right(out, 10), 0.125, 1e-6);
    EXPECT_NEAR(Left(out, 999), 0.25, 1e-6);
    // This block covers frames 1500 to 2500 counted from the first start. Its frame 600 is 2100,
    // past the first sound's end, while its frame 400 is only 1400 frames into the second sound.
    out = Mix(1000);
    EXPECT_FLOAT_EQ(Left(out, 600), 0.0f); // the first sound ended at 2000
    EXPECT_NEAR(Right(out, 400), 0.125, 1e-6);
}

TEST_F(SoundPlayback, InvalidHandlesAnswerMinusOneAndStaySilent) {
    const int handle = LoadConstant("any.wav", 0.5, 0.5, 100, 3);
    // The core was emptied in SetUp and one sound loaded since, so handle + 1 belongs to no sound.
    for (const int invalid : {-1, -7, handle + 1, 100000}) {
        SCOPED_TRACE(invalid);
        EXPECT_EQ(SetSoundVolume(128, invalid), -1);
        EXPECT_EQ(StartSound(invalid, PlayOnce, 1), -1);
    }
    EXPECT_EQ(StartSound(handle, 2, 1), -1); // neither once nor loop
    const auto out = Mix(256);
    // Exactly zero, with no tolerance: none of the refused starts may leave a play behind.
    EXPECT_EQ(Rms(out, 0, 256), 0.0);
    StopAudioCore(); // releases every handle
    EXPECT_EQ(StartSound(handle, PlayOnce, 1), -1);
    EXPECT_EQ(SetSoundVolume(255, handle), -1);
}

TEST_F(SoundPlayback, SumIsHeldUnderFullScale) {
    const int handle = LoadConstant("loud.wav", 0.5, -0.5, 1000, 3);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(StartSound(handle, PlayOnce, 1), 0);
    }
    // Three plays of 0.5 sum to 1.5 on the left and -1.5 on the right. Both must already be at the
    // ceiling by frame 10, with their signs kept.
    const auto out = Mix(256);
    EXPECT_FLOAT_EQ(Left(out, 10), LimiterCeiling);
    EXPECT_FLOAT_EQ(Right(out, 10), -LimiterCeiling);
}

// The limiter turned down by a loud cue comes back on time through the silence after it, with nothing
// sounding: a quiet cue started then comes out at the gain the limiter has reached, sample for sample.
TEST_F(SoundPlayback, LimiterComesBackThroughSilence) {
    constexpr int Loud = 1000, Quiet = 512;
    // Past the loud cue's hold and a quarter of the way back.
    constexpr int QuietAt = 3072;
    const int loud = LoadConstant("loud.wav", 0.5, -0.5, Loud, 3);
    const int quiet = LoadConstant("quiet.wav", 0.2, -0.2, Quiet, 1);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(StartSound(loud, PlayOnce, 1), 0);
    std::vector<float> out = Mix(QuietAt);
    ASSERT_EQ(StartSound(quiet, PlayOnce, 1), 0);
    const std::vector<float> rest = Mix(Quiet);
    out.insert(out.end(), rest.begin(), rest.end());

    std::vector<float> expected(out.size(), 0.0f);
    for (int i = 0; i < QuietAt + Quiet; ++i) {
        const float level = i < Loud ? 1.5f : i >= QuietAt ? 0.2f : 0.0f;
        expected[static_cast<std::size_t>(i) * MixChannels] = level;
        expected[static_cast<std::size_t>(i) * MixChannels + 1] = -level;
    }
    PeakLimiter limiter;
    for (int at = 0; at < QuietAt + Quiet; at += 256)
        LimitPeaks(limiter, expected.data() + static_cast<std::size_t>(at) * MixChannels, 256);
    ASSERT_LT(expected[QuietAt * MixChannels], 0.19f) << "the fixture's quiet cue must fall in the recovery";
    for (int i = 0; i < QuietAt + Quiet; ++i)
        ASSERT_EQ(Left(out, i), expected[static_cast<std::size_t>(i) * MixChannels]) << "frame " << i;
}

TEST_F(SoundPlayback, LoopingStartRepeatsUntilItsBufferIsTakenOver) {
    const int handle = LoadConstant("hum.wav", 0.2, 0.2, 300, 1);
    ASSERT_EQ(StartSound(handle, PlayLoop, 1), 0);
    auto out = Mix(1000);
    // Frame 950 falls in the fourth pass of a 300-frame sound, so the loop has wrapped three
    // times.
    EXPECT_NEAR(Left(out, 950), 0.2, 1e-6);
    ASSERT_EQ(StartSound(handle, PlayOnce, 1), 0);
    out = Mix(400);
    // 0.2 and not 0.4 shows that the single start took the buffer from the loop. Silence at 350,
    // past the 300 frames, shows that the looping ended with it.
    EXPECT_NEAR(Left(out, 250), 0.2, 1e-6);
    EXPECT_FLOAT_EQ(Left(out, 350), 0.0f);
}

// A sound loaded while another thread still reads it: its handle comes at once, its volume is kept, and
// its first start waits for the samples; taken in as soon as they are read otherwise.
TEST_F(SoundPlayback, SoundStillBeingReadGetsItsHandleAtOnceAndPlaysOnceRead) {
    const WaveLayout layout{SampleFormat::F32, 2, 48000, false};
    const std::string waited = WriteTempFile("waited.wav", MakeWave(layout, 1000, 0.5, 0.5));
    const std::string taken = WriteTempFile("taken.wav", MakeWave(layout, 1000, 0.25, 0.25));
    // Announcing the path has to come before loading it: that is what lets the load return a
    // handle while the samples are still to come.
    SoundsReadAhead().Expect(waited);
    SoundsReadAhead().Expect(taken);
    const int waitedHandle = LoadSoundMemBase(waited.c_str(), 1, -1);
    const int takenHandle = LoadSoundMemBase(taken.c_str(), 1, -1);
    ASSERT_GE(waitedHandle, 0);
    ASSERT_GE(takenHandle, 0);
    ASSERT_EQ(SetSoundVolume(64, waitedHandle), 0);

    SoundsReadAhead().Put(taken, ReadSoundFile(taken.c_str()));
    // Takes in what has been read and leaves the other sound pending. Waiting for that one here
    // would hang, as the thread that delivers it starts further down.
    TakeInReadSounds(false);
    ASSERT_EQ(StartSound(takenHandle, PlayOnce, 1), 0);
    EXPECT_NEAR(Left(Mix(256), 100), 0.25, 1e-5) << "a sound taken in once read";
    // Runs the 1000-frame sound out, so that its 0.25 doesn't add to the level read at the end.
    Mix(1000);

    std::thread reader([&] {
        // The delay makes it likely that the start below is called before the samples arrive and
        // has to wait for them.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        SoundsReadAhead().Put(waited, ReadSoundFile(waited.c_str()));
    });
    ASSERT_EQ(StartSound(waitedHandle, PlayOnce, 1), 0);
    reader.join();
    // Volume 64 gives 0.5 * 0.501187, about 0.2506; had the volume been lost, 0.5 would be read.
    EXPECT_NEAR(Left(Mix(256), 100), 0.5 * GainFromLevel(LevelFromVolume(64)), 1e-5)
        << "a sound waited for at its first start, at the volume set while it was being read";
}

TEST_F(SoundPlayback, SoundStillBeingReadThatTurnsOutUnreadableIsToldAndPlaysNothing) {
    // Just the four opening letters of a WAV file, with no format or samples after them, so
    // reading it fails.
    const std::string broken = WriteTempFile("broken.wav", Bytes{'R', 'I', 'F', 'F'});
    SoundsReadAhead().Expect(broken);
    const int handle = LoadSoundMemBase(broken.c_str(), 1, -1);
    ASSERT_GE(handle, 0);
    SoundsReadAhead().Put(broken, ReadSoundFile(broken.c_str()));
    // Capturing starts before the take-in because that is the call which reports the failure.
    testing::internal::CaptureStderr();
    TakeInReadSounds(true);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("cannot load the sound"), std::string::npos) << told;
    EXPECT_NE(told.find("broken.wav"), std::string::npos) << told;
    // The handle was valid while the read was pending; once the failure is taken in, it answers
    // like an unknown one.
    EXPECT_EQ(StartSound(handle, PlayOnce, 1), -1);
    EXPECT_EQ(SetSoundVolume(255, handle), -1);
    EXPECT_FLOAT_EQ(Left(Mix(256), 100), 0.0f);
}

} // namespace
