// The mix as a player hears it, measured on the mixer's output: each stage tune's loudness against the
// menu cues, and the busiest stage played for a minute without clipping.
#include "content/ContentFiles.h"

#include "game/GameState.h"
#include "game/RunGame.h"
#include "game/StageTable.h"
#include "platform/Input.h"
#include "platform/Sound.h"
#include "platform/audio/AudioCore.h"
#include "platform/audio/PeakLimiter.h"
#include "platform/headless/Headless.h"
#include "stagecheck/AutoPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int Block = 800; // 1/60 s, as the headless backend mixes a frame

double Decibels(double amplitude) {
    return amplitude > 0.0 ? 20.0 * std::log10(amplitude) : -200.0;
}

std::vector<float> MixSeconds(double seconds) {
    std::vector<float> out(static_cast<std::size_t>(seconds * MixRate) / Block * Block * MixChannels);
    for (std::size_t at = 0; at < out.size(); at += Block * MixChannels)
        MixAudio(out.data() + at, Block);
    return out;
}

double RmsOf(const std::vector<float>& stereo) {
    double sum = 0.0;
    for (float s : stereo)
        sum += static_cast<double>(s) * s;
    return stereo.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(stereo.size()));
}

double PeakOf(const std::vector<float>& stereo) {
    double peak = 0.0;
    for (float s : stereo)
        peak = std::max(peak, static_cast<double>(std::fabs(s)));
    return peak;
}

class MixLevels : public testing::Test {
  protected:
    void SetUp() override {
        StopAudioCore();
        StartAudioCore(SoundfontLoading::BeforeReturn);
    }
    void TearDown() override { StopAudioCore(); }
};

// Measured at the default volumes: the menu cues at their 128, the tunes as the synthesizer renders them.
// Before the synthesizer's gain was set, the tunes measured -32 to -24 dBFS RMS, 15 dB under the cues
// on average; they must sit a few dB under now, and no tune alone may come near full scale.
TEST_F(MixLevels, TunesSitAFewDecibelsUnderTheMenuCues) {
    double loudestCue = -200.0;
    for (const char* cue : {"cursor5.wav", "decide18.wav"}) {
        const int handle = LoadSoundMemBase(content::DataPath(cue).c_str(), 3, -1);
        ASSERT_GE(handle, 0) << cue;
        SetSoundVolume(128, handle);
        StartSound(handle, PlayOnce, 1);
        std::vector<float> out = MixSeconds(1.0);
        const double peak = Decibels(PeakOf(out));
        // The cue's loudness over the time it sounds.
        while (!out.empty() && out.back() == 0.0f)
            out.pop_back();
        const double rms = Decibels(RmsOf(out));
        std::printf("cue %-14s peak %6.1f dBFS, RMS %6.1f dBFS\n", cue, peak, rms);
        EXPECT_GE(peak, -6.0) << cue;
        EXPECT_LE(peak, -2.0) << cue;
        loudestCue = std::max(loudestCue, rms);
    }
    double sum = 0.0;
    for (const StageEntry& stage : StageTable) {
        const std::string tune = std::string(ZEMBRAK_SOURCE_DIR) + "/" + (stage.tune + 2);
        ASSERT_EQ(StartMusic(tune.c_str(), PlayLoop), 0) << tune;
        const std::vector<float> out = MixSeconds(12.0);
        const double rms = Decibels(RmsOf(out));
        const double peak = Decibels(PeakOf(out));
        std::printf("tune %-24s RMS %6.1f dBFS, peak %6.1f dBFS\n", stage.tune, rms, peak);
        EXPECT_GE(rms, -26.0) << stage.tune;
        EXPECT_LE(rms, -15.0) << stage.tune;
        EXPECT_LE(peak, -1.0) << stage.tune;
        sum += rms;
        HaltMusic();
    }
    const double under = loudestCue - sum / StageCount;
    std::printf("the tunes sit %.1f dB under the menu cues on average\n", under);
    EXPECT_GE(under, 3.0);
    EXPECT_LE(under, 9.0);
}

} // namespace

namespace {

struct StagePlay {
    AutoPlayer player;
    unsigned int next = 0;
    int playFrames = 0;
    int limit = 0;
    bool started = false;
    std::vector<float> audio;
};

HeadlessInput StageInput(int frame, void* user) {
    StagePlay& play = *static_cast<StagePlay*>(user);
    HeadlessInput input;
    // Title, then the cursor down to Stage8 and A, each press released in between.
    if (!play.started) {
        const int step = frame / 2;
        if (frame % 2 == 0)
            input.padBits = step == 0 || step == 8 ? PadA
                            : step <= 7            ? static_cast<unsigned int>(PadDown)
                                                   : 0u;
        return input;
    }
    input.padBits = play.next;
    input.escape = play.playFrames >= play.limit;
    return input;
}

void StageAfterFrame(const GameState& state, int, void* user) {
    StagePlay& play = *static_cast<StagePlay*>(user);
    if (state.Screen == ScreenPlay) {
        play.started = true;
        ++play.playFrames;
        // A lost game starts again, so the whole run is play.
        if (state.Overlay == OverlayGameOver || state.Overlay == OverlayClear) {
            play.limit = play.playFrames;
        }
    }
    play.next = play.player.Decide(state);
}

void KeepAudio(const float* stereo, int frames, void* user) {
    auto& audio = static_cast<StagePlay*>(user)->audio;
    audio.insert(audio.end(), stereo, stereo + static_cast<std::size_t>(frames) * MixChannels);
}

TEST(MixLevelsInPlay, BusiestStageStaysClearOfClipping) {
    StopAudioCore();
    StagePlay play;
    play.limit = 60 * 60;
    const auto here = std::filesystem::current_path();
    std::filesystem::current_path(ZEMBRAK_SOURCE_DIR);
    SetHeadlessInputSource(StageInput, &play);
    SetHeadlessAudioSink(KeepAudio, &play);
    GameRunOptions options;
    options.overrideSeed = true;
    options.seed = 8;
    options.afterFrame = StageAfterFrame;
    options.user = &play;
    const int status = RunGame(options);
    SetHeadlessAudioSink(nullptr, nullptr);
    SetHeadlessInputSource(nullptr, nullptr);
    std::filesystem::current_path(here);
    ASSERT_EQ(status, 0);
    // Nothing at or past full scale, and the limiter reaching for its ceiling only in the rare moments
    // when many cues land together on a loud bar of the tune.
    long full = 0, nearCeiling = 0;
    for (float sample : play.audio) {
        full += std::fabs(sample) >= 1.0f;
        nearCeiling += std::fabs(sample) > 0.9f * LimiterCeiling;
    }
    std::printf(
        "stage 8, %d frames: RMS %6.1f dBFS, peak %6.1f dBFS, %ld samples at full scale, %ld near it\n",
        play.playFrames, Decibels(RmsOf(play.audio)), Decibels(PeakOf(play.audio)), full, nearCeiling);
    EXPECT_EQ(full, 0);
    EXPECT_LT(nearCeiling, static_cast<long>(play.audio.size() / 1000));
}

} // namespace
