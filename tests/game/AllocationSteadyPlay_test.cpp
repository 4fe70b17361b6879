// Steady play allocates nothing: thousands of the heaviest frames through the real frame loop.
#include <filesystem>

#include <gtest/gtest.h>

#include "game/Frame.h"
#include "support/AllocationCounter.h"
#include "game/support/BusyScene.h"
#include "game/support/DataRoot.h"
#include "platform/Input.h"
#include "platform/Window.h"
#include "platform/headless/Headless.h"

namespace {

// The bar swept both ways, fast and slow, without ever pausing or giving up the ball.
HeadlessInput Sweep(int frame, void*) {
    static constexpr unsigned int Pattern[] = {PadLeft, PadLeft | PadA, PadRight, PadRight | PadA, 0};
    HeadlessInput input;
    input.padBits = Pattern[frame % 5];
    return input;
}

TEST(AllocationTest, SteadyPlayFramesAllocateNothing) {
    TempDataRoot root;
    const auto home = std::filesystem::current_path();
    std::filesystem::current_path(root.Path());
    SetHeadlessInputSource(Sweep, nullptr);
    GameRunOptions options;
    options.overrideSeed = true;
    options.seed = 3;
    GameState state;
    ASSERT_EQ(StartGame(state, options), 0);

    AllocationCount count;
    int framesRun = 0;
    for (int frame = 0; frame < 3000; ++frame) {
        MakeBusyScene(state, frame);
        FrameResult result = FrameGoesOn;
        count.Count([&] { result = RunFrame(state); });
        ASSERT_EQ(result, FrameGoesOn);
        ASSERT_EQ(state.Overlay, OverlayNone) << "frame " << frame;
        ++framesRun;
    }
    EXPECT_EQ(count.Allocations(), 0) << "the first asked for " << count.FirstSize() << " bytes";
    EXPECT_EQ(framesRun, 3000);

    ShutdownPlatform();
    SetHeadlessInputSource(nullptr, nullptr);
    std::filesystem::current_path(home);
}

TEST(AllocationTest, TheCounterSeesAnAllocation) {
    AllocationCount count;
    // Through a volatile pointer, so that the compiler cannot leave the pair out.
    static int* volatile kept = nullptr;
    count.Count([] { kept = new int(7); });
    delete kept;
    EXPECT_EQ(count.Allocations(), 1);
    EXPECT_EQ(count.FirstSize(), sizeof(int));
}

} // namespace
