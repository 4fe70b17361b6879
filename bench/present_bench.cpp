// The cost of showing a frame through a renderer (the graphics card's, or SDL's software one here): the back
// buffer's upload to the window's texture and its copy to the target, the work PresentFrame does before it
// waits for the frame's deadline.
#include "platform/Draw.h"
#include "platform/sdl/PresentUpload.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr SDL_Rect WholeFrame{0, 0, ScreenWidth, ScreenHeight};

// A window with the backend's renderer and texture; run with SDL_VIDEODRIVER=dummy where there is no display.
struct PresentTarget {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(ScreenWidth * ScreenHeight);

    PresentTarget() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            return;
        window = SDL_CreateWindow("present", 0, 0, ScreenWidth, ScreenHeight, 0);
        if (window)
            renderer = SDL_CreateRenderer(window, -1, 0);
        if (renderer)
            texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                        ScreenWidth, ScreenHeight);
        if (texture)
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<std::uint32_t>(i * 2654435761u) >> 8;
    }
    ~PresentTarget() {
        if (texture)
            SDL_DestroyTexture(texture);
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
        SDL_Quit();
    }
    bool Ready(benchmark::State& state) const {
        if (!texture)
            state.SkipWithError(SDL_GetError());
        return texture != nullptr;
    }
    void Label(benchmark::State& state) const {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        state.SetLabel(std::string(SDL_GetCurrentVideoDriver()) + " / " + info.name);
    }
};

void BM_PresentUpload(benchmark::State& state) {
    PresentTarget target;
    if (!target.Ready(state))
        return;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PresentUpload(target.renderer, target.texture, target.pixels.data(),
                                               ScreenWidth, WholeFrame, nullptr, false));
    }
    target.Label(state);
}
BENCHMARK(BM_PresentUpload)->Unit(benchmark::kMicrosecond);

// The same with the renderer's present, still without any pacing.
void BM_PresentUploadAndShow(benchmark::State& state) {
    PresentTarget target;
    if (!target.Ready(state))
        return;
    for (auto _ : state) {
        PresentUpload(target.renderer, target.texture, target.pixels.data(), ScreenWidth, WholeFrame, nullptr,
                      false);
        SDL_RenderPresent(target.renderer);
    }
    target.Label(state);
}
BENCHMARK(BM_PresentUploadAndShow)->Unit(benchmark::kMicrosecond);

} // namespace
