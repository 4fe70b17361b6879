// The headless backend: frames numbered from 0 by PumpMessages, scripted input, a sticky close,
// and each present handing over the frame and exactly one frame's worth of sound.
#include "platform/Input.h"
#include "platform/Window.h"
#include "platform/core/DrawingCore.h"
#include "platform/headless/Headless.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Drives the headless backend through its three callbacks and compares what they were told with
// what the platform calls report. One Script is handed to all three as their user pointer: it says
// on which frame to press Escape or close, and it collects the frames asked for, the frames
// presented and the lengths of sound. PumpMessages leads to the input callback, whose answer
// ReadPadState and IsKeyDown then show, while PresentFrame leads to the present hook and the sound
// sink. The default of -1 matches no frame, since they count from 0.
struct Script {
    int closeAt = -1;
    int escapeAt = -1;
    std::vector<int> asked;
    std::vector<int> presented;
    std::vector<int> mixedFrames;
    const std::uint32_t* lastPixels = nullptr;
};

HeadlessInput ScriptedInput(int frame, void* user) {
    auto& script = *static_cast<Script*>(user);
    script.asked.push_back(frame);
    HeadlessInput in;
    // A different bit for each frame, so input left over from an earlier one would show: frame 2
    // gives 4.
    in.padBits = 1u << frame;
    in.escape = frame == script.escapeAt;
    in.close = frame == script.closeAt;
    return in;
}

// The callbacks hold a pointer to the script member, so TearDown shuts the platform down and then
// detaches them before the fixture is destroyed.
class HeadlessBackend : public ::testing::Test {
  protected:
    Script script;
    void SetUp() override {
        SetHeadlessInputSource(ScriptedInput, &script);
        SetHeadlessPresentHook(
            [](int frame, const std::uint32_t* pixels, void* user) {
                static_cast<Script*>(user)->presented.push_back(frame);
                // Only the address is kept, to be compared with BackBufferPixels later.
                static_cast<Script*>(user)->lastPixels = pixels;
            },
            &script);
        SetHeadlessAudioSink(
            [](const float* stereo, int frames, void* user) {
                ASSERT_NE(stereo, nullptr);
                static_cast<Script*>(user)->mixedFrames.push_back(frames);
            },
            &script);
        ASSERT_EQ(InitPlatform(), 0);
    }
    void TearDown() override {
        ShutdownPlatform();
        SetHeadlessInputSource(nullptr, nullptr);
        SetHeadlessPresentHook(nullptr, nullptr);
        SetHeadlessAudioSink(nullptr, nullptr);
    }
};

TEST_F(HeadlessBackend, EachPassOfTheLoopIsTheNextFrameFromZero) {
    script.escapeAt = 1;
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_EQ(PumpMessages(), 0);
        EXPECT_EQ(ReadPadState(InputKeyboardAndPad1), 1u << frame);
        EXPECT_EQ(IsKeyDown(KeyEscape), frame == 1 ? 1 : 0);
        EXPECT_EQ(IsKeyDown(0xCB), 0); // only Escape is scripted
        PresentFrame();
    }
    EXPECT_EQ(script.asked, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(script.presented, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(script.lastPixels, BackBufferPixels());
    // Three presents must give three entries, each of exactly one frame's length.
    EXPECT_EQ(script.mixedFrames, (std::vector<int>(3, HeadlessAudioFramesPerFrame)));
}

TEST_F(HeadlessBackend, CloseIsFinalFromItsFrameOn) {
    script.closeAt = 2;
    // The third call asks for frame 2 and gets the close; the two after it must fail without
    // asking.
    const int expected[] = {0, 0, -1, -1, -1};
    for (int result : expected)
        EXPECT_EQ(PumpMessages(), result);
    EXPECT_EQ(script.asked, (std::vector<int>{0, 1, 2})); // a closed window asks for nothing more
}

TEST_F(HeadlessBackend, ANewRunStartsAgainAtFrameZeroAndOpen) {
    script.closeAt = 1;
    while (PumpMessages() == 0) {
    }
    ShutdownPlatform();
    // Assigning in place keeps the address the callbacks hold, and it also drops the scripted
    // close. The callbacks aren't registered again, so the frame 0 recorded below shows that they
    // outlast a shutdown and a new start.
    script = Script{};
    ASSERT_EQ(InitPlatform(), 0);
    EXPECT_EQ(ReadPadState(InputKeyboardAndPad1), 0u); // nothing left over from the last run
    EXPECT_EQ(PumpMessages(), 0);
    EXPECT_EQ(script.asked, (std::vector<int>{0}));
}

TEST_F(HeadlessBackend, WithoutASourceNothingIsPressedAndNothingCloses) {
    SetHeadlessInputSource(nullptr, nullptr);
    for (int frame = 0; frame < 5; ++frame) {
        ASSERT_EQ(PumpMessages(), 0);
        EXPECT_EQ(ReadPadState(InputKeyboardAndPad1), 0u);
        EXPECT_EQ(IsKeyDown(KeyEscape), 0);
    }
}

} // namespace
