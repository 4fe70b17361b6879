// Picks the window's renderer: the graphics card's when there is one; else the window's own surface takes
// the frame, or SDL's software renderer where the surface's format is not the frame's.
#include "platform/sdl/SdlPlatform.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

// A GL renderer drawn by the processor (Mesa's llvmpipe and its kin, as on a virtual machine or a bare
// X server) costs several times the plain copy to the window's surface; SDL's own software renderer makes
// that copy only after one more of its own.
static bool DrawnByProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0)
        return false;
    if (std::strcmp(info.name, "software") == 0)
        return true;
    if (std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    const auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int GlRenderer = 0x1F01;
    const char* name = glGetString ? reinterpret_cast<const char*>(glGetString(GlRenderer)) : nullptr;
    if (!name)
        return false;
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
        if (std::strstr(name, soft))
            return true;
    }
    return false;
}

// Without a DRI device GL can only be drawn by the processor, and merely starting it to find that out
// (loading LLVM) costs more than half a second at start-up.
static bool HasGraphicsDevice() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0)
            return true;
    }
    return false;
}

SDL_Renderer* SdlCreateRenderer(SDL_Window* window, bool wantVsync) {
    // Only the X11 and Wayland drivers reach the card through /dev/dri; others decide for themselves.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool dri = driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
    SDL_Renderer* renderer = nullptr;
    if (!dri || HasGraphicsDevice())
        renderer = SDL_CreateRenderer(window, -1, wantVsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (renderer && DrawnByProcessor(renderer)) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    return renderer;
}

SDL_Renderer* SdlCreateSoftwareRenderer(SDL_Window* window) {
    // SDL would otherwise put the software renderer's window surface on GL again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE))
        return renderer;
    // A window with no surface of its own but through GL (Wayland's, in SDL 2): GL it is, even drawn by the
    // processor. The frame goes up at 640 x 480 and GL scales it, where SDL's surface on GL would upload the
    // whole window's size every frame. The timer paces it: a compositor that stops calling for frames (a
    // window hidden) would hold a present waiting on it.
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
}
