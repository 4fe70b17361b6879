// The cost of the fitted picture's sharp scaling, the work the scaling thread does while the game's waits
// for the frame's time: a whole 1366 x 768 picture (a window opened, exposed or fullscreen), and the band
// of rows play changes in a frame (the ball and the panel's clock).
#include "platform/sdl/SharpScaling.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

struct Fitted {
    int width, height, outWidth, outHeight, prescale;
};
// The surround fitted to a 1366 x 768 screen, and the frame alone on it.
constexpr Fitted Surround1366{882, 496, 1366, 768, 3};
constexpr Fitted Frame1366{640, 480, 1024, 768, 3};

void Scale(benchmark::State& state, const Fitted& f, int firstRow, int endRow) {
    std::vector<std::uint32_t> source(static_cast<std::size_t>(f.width) * f.height);
    for (std::size_t i = 0; i < source.size(); ++i)
        source[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFFu;
    std::vector<std::uint32_t> target(static_cast<std::size_t>(f.outWidth) * f.outHeight);
    const SharpAxis columns = MakeSharpAxis(f.width, f.outWidth, f.prescale);
    const SharpAxis rows = MakeSharpAxis(f.height, f.outHeight, f.prescale);
    const RowRange band = OutputRowsOf(rows, firstRow, endRow);
    for (auto _ : state) {
        SharpScaleRows(source.data(), f.width, columns, rows, band.first, band.end,
                       target.data() + static_cast<std::size_t>(band.first) * f.outWidth, f.outWidth);
        benchmark::ClobberMemory();
    }
    state.counters["rows"] = band.end - band.first;
}

void BM_SharpScaleWholeSurround1366(benchmark::State& state) {
    Scale(state, Surround1366, 0, Surround1366.height);
}
BENCHMARK(BM_SharpScaleWholeSurround1366)->Unit(benchmark::kMicrosecond);

void BM_SharpScaleWholeFrame1366(benchmark::State& state) {
    Scale(state, Frame1366, 0, Frame1366.height);
}
BENCHMARK(BM_SharpScaleWholeFrame1366)->Unit(benchmark::kMicrosecond);

// A play frame's band: the 16 rows the ball and bar span in a frame, beside the panel's clock line.
void BM_SharpScalePlayBand1366(benchmark::State& state) {
    Scale(state, Surround1366, 420, 436);
}
BENCHMARK(BM_SharpScalePlayBand1366)->Unit(benchmark::kMicrosecond);

} // namespace
