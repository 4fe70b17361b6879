// The frame presented onto the window's own surface, as on a machine without a graphics card: at every
// scale and size the surface holds the frame scaled and centred with black around it, also when a later
// frame sends only the rows that changed.
#include "platform/Draw.h"
#include "platform/Window.h"
#include "platform/core/DrawingCore.h"
#include "platform/sdl/SdlPlatform.h"
#include "support/FramePattern.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>

namespace {

class WindowSurfacePresent : public ::testing::Test {
  protected:
    void SetUp() override {
        DesktopSettings settings;
        settings.surround = false; // the frame alone, at whole scales
        SetDesktopSettings(settings);
        ASSERT_EQ(InitPlatform(), 0);
    }
    void TearDown() override { ShutdownPlatform(); }
};

// Counts the surface pixels that are not the back buffer's under the placement (black off the frame).
int WrongPixels(const FramePlacement& p) {
    SDL_Surface* surface = SDL_GetWindowSurface(Sdl().window);
    if (surface == nullptr || surface->w != 2 * p.x + p.width || surface->h != 2 * p.y + p.height)
        return -1;
    const std::uint32_t* frame = BackBufferPixels();
    int wrong = 0;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const int fx = x - p.x, fy = y - p.y;
            const bool on = fx >= 0 && fy >= 0 && fx < p.width && fy < p.height;
            const std::uint32_t want = on ? frame[(fy / p.scale) * ScreenWidth + fx / p.scale] : 0u;
            if ((row[x] & 0x00FFFFFFu) != want && ++wrong <= 3)
                ADD_FAILURE() << "surface pixel (" << x << ", " << y << ") is " << std::hex << row[x]
                              << ", expected " << want;
        }
    }
    return wrong;
}

} // namespace

TEST_F(WindowSurfacePresent, TheSurfaceHoldsTheFrameAtEachSizeAfterWholeAndPartialUpdates) {
    ASSERT_TRUE(Sdl().windowSurface)
        << "without a graphics card the frame should go onto the window's surface";
    struct Size {
        int width, height;
        FramePlacement placement;
    };
    const Size sizes[] = {
        {ScreenWidth, ScreenHeight, {0, 0, ScreenWidth, ScreenHeight, 1, false, {}}},
        {1400, 1000, {60, 20, 2 * ScreenWidth, 2 * ScreenHeight, 2, false, {}}},
        {1920, 1440, {0, 0, 3 * ScreenWidth, 3 * ScreenHeight, 3, false, {}}},
        {600, 400, {-20, -40, ScreenWidth, ScreenHeight, 1, false, {}}},
        {ScreenWidth, ScreenHeight, {0, 0, ScreenWidth, ScreenHeight, 1, false, {}}},
    };
    // Smaller than the frame too, as a desktop smaller than the frame makes it.
    SDL_SetWindowMinimumSize(Sdl().window, 1, 1);
    for (const Size& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        SDL_SetWindowSize(Sdl().window, size.width, size.height);
        PumpMessages();
        DrawPattern(0);
        ASSERT_EQ(PresentFrame(), 0);
        EXPECT_EQ(WrongPixels(size.placement), 0) << "the whole frame";

        // Only a box and the rows of a moved ball change; the rest must stay as sent before.
        DrawPattern(0);
        FillBox(100, 200, 180, 230, ColorOf(255, 0, 0), 1);
        FillBox(630, 470, 640, 480, ColorOf(0, 255, 0), 1);
        ASSERT_EQ(PresentFrame(), 0);
        EXPECT_EQ(WrongPixels(size.placement), 0) << "a frame with two boxes";
        DrawPattern(0x000101);
        ASSERT_EQ(PresentFrame(), 0);
        EXPECT_EQ(WrongPixels(size.placement), 0) << "every pixel changed";
    }
}
