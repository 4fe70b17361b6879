// Puts the back buffer on the renderer's target: the work of a present before any waiting.
#pragma once

#include "platform/Draw.h"

#include <SDL.h>

#include <cstdint>

// `clearFirst` matters only when the picture is letterboxed on a larger target.
inline int PresentUpload(SDL_Renderer* renderer, SDL_Texture* texture, const std::uint32_t* pixels,
                         bool clearFirst) {
    if (SDL_UpdateTexture(texture, nullptr, pixels, ScreenWidth * static_cast<int>(sizeof(std::uint32_t))) !=
        0)
        return -1;
    if (clearFirst)
        SDL_RenderClear(renderer);
    return SDL_RenderCopy(renderer, texture, nullptr, nullptr);
}
