// The play frame's layers as pixels: the blink of a held ball, the rounding of positions, effects and
// overlays.
#include "RulesFixture.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "game/DrawPlayFrame.h"
#include "platform/Draw.h"
#include "platform/core/DrawingCore.h"

namespace {

constexpr std::uint32_t Yellow = 0xFFFF00;
constexpr std::uint32_t White = 0xFFFFFF;

// A solid 24-bit BMP of w x h pixels.
void WriteSolidBmp(const std::filesystem::path& path, int w, int h, std::uint8_t r, std::uint8_t g,
                   std::uint8_t b) {
    // Each BMP row is padded to a multiple of 4 bytes. A width of 5 needs 15 bytes and gives (15 +
    // 3) / 4 * 4 = 16.
    const int rowBytes = (w * 3 + 3) / 4 * 4;
    const std::uint32_t dataSize = static_cast<std::uint32_t>(rowBytes * h);
    std::string bytes;
    // BMP fields are little-endian, so the low byte goes first whatever the host's byte order.
    auto u16 = [&](unsigned v) { bytes += char(v & 0xFF), bytes += char((v >> 8) & 0xFF); };
    auto u32 = [&](std::uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
    bytes += "BM";
    // The pixels start at byte 54, after a 14-byte file header and a 40-byte info header.
    u32(54 + dataSize), u32(0), u32(54);
    u32(40), u32(w), u32(h), u16(1), u16(24), u32(0), u32(dataSize), u32(2835), u32(2835), u32(0), u32(0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // A 24-bit BMP stores blue, green, red. Its rows run from the bottom up, which makes
            // no difference to a solid image.
            bytes += char(b), bytes += char(g), bytes += char(r);
        }
        bytes.append(rowBytes - w * 3, '\0');
    }
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded.
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

class RulesDraw : public RulesTest {
  protected:
    void SetUp() override {
        RulesTest::SetUp();
        StartDrawingCore();
        // One folder a process: the tests of this fixture run side by side, each in its own.
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("zembrak-rules-draw-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        // Each image has its own colour, so a single pixel tells which one was drawn there.
        WriteSolidBmp(dir / "bar.bmp", 64, 8, 255, 0, 0);
        WriteSolidBmp(dir / "ball.bmp", 8, 8, 0, 255, 0);
        WriteSolidBmp(dir / "bullet.bmp", 8, 8, 0, 0, 255);
        WriteSolidBmp(dir / "heart.bmp", 16, 16, 255, 0, 255);
        state.ImgBar = LoadImageFile((dir / "bar.bmp").c_str(), 0);
        state.ImgBall = LoadImageFile((dir / "ball.bmp").c_str(), 0);
        state.ImgBullet = LoadImageFile((dir / "bullet.bmp").c_str(), 0);
        state.ImgHeart = LoadImageFile((dir / "heart.bmp").c_str(), 0);
        // The files are needed only while loading; drawing afterwards goes through the handles.
        std::filesystem::remove_all(dir);
        ASSERT_GE(state.ImgBar, 0);
        ASSERT_GE(state.ImgHeart, 0);
        state.Screen = ScreenPlay;
        state.PaddleX = 320;
        state.Ball.x = 320;
        state.Ball.y = 438;
    }
    void TearDown() override {
        StopDrawingCore();
        RulesTest::TearDown();
    }
    static std::uint32_t Pixel(int x, int y) { return BackBufferPixels()[y * ScreenWidth + x]; }
    // Clearing first keeps pixels of the previous frame from satisfying a check. Drawing is not
    // free of side effects: without an overlay, each call also ages the effects by one.
    void Draw() {
        ClearTarget();
        DrawPlayFrame(state);
    }
};

// A held ball blinks together with the bar: both are hidden at counts 0 and 999, which divide by
// 3, and shown at 1 and 2. A flying ball ignores the count, and a lost one hides the bar as well.
TEST_F(RulesDraw, BarAndBallByModeAndTheBlinkOfAHeldBall) {
    const struct {
        BallMode mode;
        int frameCount;
        bool shown;
    } table[] = {
        {BallHeld, 0, false},  {BallHeld, 1, true},   {BallHeld, 2, true},  {BallHeld, 999, false},
        {BallFlying, 0, true}, {BallFlying, 3, true}, {BallLost, 1, false},
    };
    for (const auto& c : table) {
        state.BallMode = c.mode;
        state.FrameCount = c.frameCount;
        Draw();
        // The sampled points are the top-left pixels of the images: 320 - 32 = 288 for the bar,
        // and 320 - 4 = 316 and 438 - 4 = 434 for the ball.
        EXPECT_EQ(Pixel(288, 442), c.shown ? 0xFF0000u : 0u) << c.mode << " " << c.frameCount;
        EXPECT_EQ(Pixel(316, 434), c.shown ? 0x00FF00u : 0u) << c.mode << " " << c.frameCount;
    }
}

// The ball is truncated before its half width is taken off, the shot after. The results differ
// only when x - 4 is a negative fraction: at x 100.5 both give 96, while at 2.5 they give -2 and
// -1.
TEST_F(RulesDraw, BallAndShotRoundDifferentlyNearTheLeftEdge) {
    state.BallMode = BallFlying;
    state.Ball.x = 2.5; // drawn from trunc(2.5) - 4 = -2: columns up to 5
    state.Ball.y = 100;
    state.Shots[0] = Shot{2.5, 200, 0, 0, 1}; // drawn from trunc(-1.5) = -1: columns up to 6
    Draw();
    EXPECT_EQ(Pixel(5, 100), 0x00FF00u);
    EXPECT_EQ(Pixel(6, 100), 0u);
    EXPECT_EQ(Pixel(6, 200), 0x0000FFu);
    EXPECT_EQ(Pixel(7, 200), 0u);
}

// Hearts are 24 pixels apart, and a count of -1, reached at game over, must draw none.
TEST_F(RulesDraw, OneHeartPerSpareBall) {
    const struct {
        int lives;
        bool first, second, third;
    } table[] = {{2, true, true, false}, {0, false, false, false}, {-1, false, false, false}};
    for (const auto& c : table) {
        state.Lives = c.lives;
        Draw();
        EXPECT_EQ(Pixel(0, 456) != 0, c.first) << c.lives;
        EXPECT_EQ(Pixel(24, 456) != 0, c.second) << c.lives;
        EXPECT_EQ(Pixel(48, 456) != 0, c.third) << c.lives;
    }
}

// The ring grows by 9, 7, 6, 3 and 2 pixels, slowing as it ages. Its centre (100.7, 200.9) is
// truncated to (100, 200). The flash starts at the corner of column 25, row 2, so x 607 and y 72
// are the first pixels outside that block.
TEST_F(RulesDraw, RingsGrowByAgeAndFlashesCoverTheBlock) {
    const int radius[] = {1, 10, 17, 23, 26, 28};
    state.BallMode = BallLost;
    state.Effects[0] = Effect{100.7, 200.9, EffectRing, 1};
    state.Effects[1] = Effect{608, 48, EffectFlash, 1};
    for (int age = 1; age <= 6; ++age) {
        Draw();
        EXPECT_EQ(Pixel(100 + radius[age - 1], 200), Yellow) << age;
        EXPECT_EQ(Pixel(100, 200 - radius[age - 1]), Yellow) << age;
        EXPECT_EQ(Pixel(100, 200), 0u) << age;
        EXPECT_EQ(Pixel(608, 48), White);
        EXPECT_EQ(Pixel(639, 71), White);
        EXPECT_EQ(Pixel(607, 48), 0u);
        EXPECT_EQ(Pixel(608, 72), 0u);
    }
    // The sixth draw still shows the effects and then frees their slots.
    EXPECT_EQ(state.Effects[0].style, EffectFree);
    EXPECT_EQ(state.Effects[1].style, EffectFree);
}

// At age 3 the radius is 17, hence the probe at x 317. Once the overlay is gone, the ring appears
// at that same radius and only then moves to age 4, so drawing comes before ageing.
TEST_F(RulesDraw, UnderAnOverlayEffectsAreNeitherDrawnNorAged) {
    const Overlay overlays[] = {OverlayPause, OverlayGameOver, OverlayClear};
    for (Overlay overlay : overlays) {
        state.Overlay = overlay;
        state.Effects[0] = Effect{300, 300, EffectRing, 3};
        Draw();
        EXPECT_EQ(state.Effects[0].age, 3) << overlay;
        EXPECT_EQ(Pixel(317, 300), 0u) << overlay;
    }
    state.Overlay = OverlayNone;
    Draw();
    EXPECT_EQ(Pixel(317, 300), Yellow);
    EXPECT_EQ(state.Effects[0].age, 4);
}
