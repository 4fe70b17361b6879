// The window's icon, decoded from the PNG compiled into the program.
#include "platform/core/ImageDecoding.h"
#include "platform/sdl/SdlPlatform.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern const std::uint8_t WindowIconPng[];
extern const std::size_t WindowIconPngSize;

void SdlSetWindowIcon() {
    Image icon;
    std::string why;
    // A window without its icon still plays, so a fault here is not worth a word.
    if (!DecodePng(WindowIconPng, WindowIconPngSize, icon, why))
        return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 32,
                                                              icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return;
    SDL_SetWindowIcon(Sdl().window, surface);
    SDL_FreeSurface(surface);
}
