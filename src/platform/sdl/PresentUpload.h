// Puts the back buffer on the renderer's target: the work of a present before any waiting.
#pragma once

#include "platform/Draw.h"

#include <SDL.h>

#include <cstdint>

// The texture keeps the picture (`width` pixels a row) between presents, so only `rows` of it (a band of
// whole rows) are sent again. The picture goes to `where` (nullptr: the whole target). `clearFirst`
// blackens the bars around it; only a picture that leaves part of the target uncovered needs it.
inline int PresentUpload(SDL_Renderer* renderer, SDL_Texture* texture, const std::uint32_t* pixels, int width,
                         const SDL_Rect& rows, const SDL_Rect* where, bool clearFirst) {
    const int pitch = width * static_cast<int>(sizeof(std::uint32_t));
    if (SDL_UpdateTexture(texture, &rows, pixels + static_cast<std::ptrdiff_t>(rows.y) * width, pitch) != 0)
        return -1;
    if (clearFirst)
        SDL_RenderClear(renderer);
    return SDL_RenderCopy(renderer, texture, nullptr, where);
}
