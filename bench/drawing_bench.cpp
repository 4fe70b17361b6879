// The cost of drawing a worst-case frame into the back buffer with the calls the game makes.
#include "platform/Draw.h"
#include "platform/core/DrawingCore.h"

#include "../tests/platform/BmpBytes.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string TempPath(const char* name) {
    return "/tmp/zembrak_bench_" + std::to_string(getpid()) + "_" + name;
}

// A 24-bit BMP (colour-keyed on black) from 0xRRGGBB pixels, top row first; returns its handle.
int LoadBmp(const char* name, int width, int height, std::uint32_t (*pixel)(int x, int y)) {
    std::vector<std::uint32_t> rgb;
    rgb.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            rgb.push_back(pixel(x, y));
        }
    }
    const std::vector<std::uint8_t> bytes = Bmp24Bytes(width, height, rgb);
    std::string path = TempPath(name);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return -1;
    }
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    int handle = LoadImageFile(path.c_str(), 0);
    std::remove(path.c_str());
    return handle;
}

// An RGBA PNG from 0xAARRGGBB pixels; returns its handle.
int LoadRgbaPng(const char* name, int width, int height, std::uint32_t (*pixel)(int x, int y)) {
    std::string path = TempPath(name);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return -1;
    }
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 4);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return -1;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t argb = pixel(x, y);
            row[x * 4] = (argb >> 16) & 0xFF;
            row[x * 4 + 1] = (argb >> 8) & 0xFF;
            row[x * 4 + 2] = argb & 0xFF;
            row[x * 4 + 3] = argb >> 24;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    int handle = LoadImageFile(path.c_str(), 0);
    std::remove(path.c_str());
    return handle;
}

// A black keyed rim around a shaded face, as block pictures tend to be drawn.
std::uint32_t BlockPixel(int x, int y) {
    bool rim = x == 0 || y == 0 || x == 47 || y == 23;
    return rim ? 0u : 0x203040u + static_cast<std::uint32_t>((x * 3) << 16 | (y * 5) << 8);
}

// A round shot: black (keyed) corners.
std::uint32_t RoundPixel(int x, int y) {
    int dx = 2 * x - 7;
    int dy = 2 * y - 7;
    return dx * dx + dy * dy <= 64 ? 0xFFE040u : 0u;
}

std::uint32_t BarPixel(int x, int y) {
    return (x + y) % 7 == 0 ? 0u : 0x8090A0u;
}

std::uint32_t HeartPixel(int x, int y) {
    return (x - 12) * (x - 12) + (y - 12) * (y - 12) < 100 ? 0xFF2040u : 0u;
}

// A translucent panel: clear corners, an opaque frame and a half-covered face.
std::uint32_t PanelPixel(int x, int y) {
    bool corner = (x < 8 || x >= 312) && (y < 8 || y >= 312);
    bool frame = x < 4 || y < 4 || x >= 316 || y >= 316;
    return corner ? 0u : frame ? 0xFFFFFFFFu : 0xA0102030u;
}

std::uint32_t EntryPixel(int x, int y) {
    return (x / 4 + y / 4) % 2 == 0 ? 0xFFFFFFFFu : 0x00000000u;
}

const char* const MenuLines[14] = {
    "Stage1",
    "Stage2",
    "Stage3",
    "Stage4",
    "Stage5",
    "Stage6",
    "Stage7",
    "Stage8",
    "・操作",
    "←→　　：バーの移動",
    "Ｚ　　　：玉の発射",
    "Ｚ＋←→：バーの高速移動",
    "Ｘ　　　：ポーズ画面",
    "Ｑ　　　：自爆",
};
const int MenuLineY[14] = {0, 16, 32, 48, 64, 80, 96, 112, 144, 160, 176, 192, 208, 224};

struct FramePictures {
    int block = -1;
    int bullet = -1;
    int bar = -1;
    int ball = -1;
    int heart = -1;
    int panel = -1;
    int entry = -1;
};

class DrawingFrame : public benchmark::Fixture {
  public:
    void SetUp(benchmark::State& state) override {
        StartDrawingCore();
        SetDrawTarget(DrawTargetBack);
        pictures.block = LoadBmp("block.bmp", 48, 24, BlockPixel);
        pictures.bullet = LoadBmp("bullet.bmp", 8, 8, RoundPixel);
        pictures.ball = LoadBmp("ball.bmp", 8, 8, RoundPixel);
        pictures.bar = LoadBmp("bar.bmp", 64, 24, BarPixel);
        pictures.heart = LoadBmp("heart.bmp", 24, 24, HeartPixel);
        pictures.panel = LoadRgbaPng("pause.png", 320, 320, PanelPixel);
        pictures.entry = LoadRgbaPng("entry.png", 160, 60, EntryPixel);
        if (pictures.block < 0 || pictures.bullet < 0 || pictures.panel < 0 || pictures.entry < 0) {
            state.SkipWithError("the bench pictures did not load");
        }
        DrawMenuText(); // the first frame renders the glyphs; the benchmark measures the frames after
    }
    void TearDown(benchmark::State&) override { StopDrawingCore(); }

  protected:
    FramePictures pictures;

    void DrawBlocks() {
        // A full grid: 15 rows of 26 cells, the blocks overlapping their neighbours as the grid does.
        for (int row = 0; row < 15; ++row) {
            for (int column = 0; column < 26; ++column) {
                DrawImage(8 + 24 * column, 24 * row, pictures.block, 1);
            }
        }
    }
    void DrawShots() {
        for (int i = 0; i < 120; ++i) {
            DrawImage((i * 37) % 660 - 10, (i * 53) % 500 - 10, pictures.bullet, 1);
        }
    }
    void DrawRings() {
        Color yellow = ColorOf(255, 255, 0);
        for (int i = 0; i < 120; ++i) {
            DrawCircleOutline((i * 41) % 640, (i * 29) % 480, 28, yellow, 0);
        }
    }
    void DrawPlayers() {
        DrawImage(320 - 32, 442, pictures.bar, 1);
        DrawImage(316, 434, pictures.ball, 1);
        DrawImage(0, 456, pictures.heart, 1);
        DrawImage(24, 456, pictures.heart, 1);
    }
    void DrawPause() {
        DrawImage(160, 160, pictures.panel, 1);
        DrawImageStretched(200, 280, 440, 370, pictures.entry, 1);
        DrawImage(240, 385, pictures.entry, 1);
    }
    void DrawMenuText() {
        Color white = ColorOf(255, 255, 255);
        for (int i = 0; i < 14; ++i) {
            DrawTextLine(0, MenuLineY[i], MenuLines[i], white, 0);
            if (i == 0) {
                DrawTextLine(0, MenuLineY[i], MenuLines[i], ColorOf(255, 128, 128), 0);
            }
        }
    }
};

// Everything at once: more than any one frame of the game draws, since the pause panel and the rings
// never show together and the menu text only lies under the frame in which a stage starts.
BENCHMARK_F(DrawingFrame, WorstCasePlayFrame)(benchmark::State& state) {
    for (auto _ : state) {
        ClearTarget();
        DrawMenuText();
        DrawPlayers();
        DrawBlocks();
        DrawShots();
        DrawRings();
        DrawPause();
        benchmark::DoNotOptimize(BackBufferPixels()[ScreenWidth * ScreenHeight / 2]);
        benchmark::ClobberMemory();
    }
}

// The clear waits for the next drawing or read and then blackens only what was drawn: its worst case is a
// frame drawn all over, read at once.
BENCHMARK_F(DrawingFrame, ClearTarget)(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        FillBox(0, 0, ScreenWidth, ScreenHeight, ColorOf(1, 2, 3), 1);
        state.ResumeTiming();
        ClearTarget();
        benchmark::DoNotOptimize(BackBufferPixels()[ScreenWidth * ScreenHeight / 2]);
        benchmark::ClobberMemory();
    }
}

BENCHMARK_F(DrawingFrame, Blocks390)(benchmark::State& state) {
    for (auto _ : state) {
        DrawBlocks();
        benchmark::ClobberMemory();
    }
}

BENCHMARK_F(DrawingFrame, ShotsAndRings120)(benchmark::State& state) {
    for (auto _ : state) {
        DrawShots();
        DrawRings();
        benchmark::ClobberMemory();
    }
}

BENCHMARK_F(DrawingFrame, PausePanelAndEntries)(benchmark::State& state) {
    for (auto _ : state) {
        DrawPause();
        benchmark::ClobberMemory();
    }
}

BENCHMARK_F(DrawingFrame, StageSelectText)(benchmark::State& state) {
    for (auto _ : state) {
        DrawMenuText();
        benchmark::ClobberMemory();
    }
}

} // namespace
