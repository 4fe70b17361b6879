// The record of sound and music calls that the headless tools report frame by frame.
#include "audio/AudioTestSupport.h"

#include "platform/Sound.h"
#include "platform/audio/AudioCore.h"
#include "platform/audio/CallLog.h"

#include <gtest/gtest.h>

namespace {

// Attaches a log, makes calls that are bound to fail among others, detaches it, and makes more
// calls that must leave no trace. Sounds are logged as bare handles, music as entries telling
// starts from halts.
TEST(SoundCallLog, RecordsEveryCallFailedOnesIncludedUntilUnset) {
    StopAudioCore();
    const int handle = LoadSoundMemBase(WriteTempFile("cue.wav", MakeWave({}, 10, 0.1, 0.1)).c_str(), 3, -1);
    ASSERT_GE(handle, 0);
    const std::string missing = testing::TempDir() + "missing.mid";
    SoundCallLog log;
    SetSoundCallLog(&log);
    StartSound(-1, PlayOnce, 1);
    StartSound(handle, PlayOnce, 1);
    StartMusic(missing.c_str(), PlayLoop);
    HaltMusic();
    StartMusic(missing.c_str(), PlayOnce);
    // Detached before the last two calls, which would otherwise add a third sound and a fourth
    // music entry.
    SetSoundCallLog(nullptr);
    StartSound(handle, PlayOnce, 1);
    HaltMusic();
    StopAudioCore();

    EXPECT_EQ(log.sounds, (std::vector<int>{-1, handle}));
    // An assertion that ends the test, because the lines below index these three entries.
    ASSERT_EQ(log.music.size(), 3u);
    EXPECT_TRUE(log.music[0].start);
    EXPECT_EQ(log.music[0].path, missing);
    EXPECT_EQ(log.music[0].playType, PlayLoop);
    EXPECT_FALSE(log.music[1].start);
    EXPECT_TRUE(log.music[2].start);
    EXPECT_EQ(log.music[2].playType, PlayOnce);
}

} // namespace
