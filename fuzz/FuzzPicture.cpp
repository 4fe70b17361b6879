// Fuzzes the picture loaders (PNG and BMP) through the two calls the game makes, then draws what loaded.
#include <cstdio>
#include <cstdlib>

#include "FuzzDrawing.h"
#include "FuzzFile.h"
#include "game/GameState.h"
#include "platform/Draw.h"
#include "platform/core/DrawingCore.h"
#include "platform/core/ImageStore.h"

namespace {

void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stdout, "picture loader: %s\n", what);
        std::abort();
    }
}

// A loaded image must be whole and drawable anywhere, the back buffer clipping it.
void CheckAndDraw(int handle, unsigned mix) {
    const Image* image = FindImage(handle);
    Require(image != nullptr, "a handle given out finds no image");
    Require(ImageSizeAllowed(image->width, image->height), "an image of impossible size was accepted");
    Require(image->pixels.size() == static_cast<std::size_t>(image->width) * image->height,
            "an image's pixels do not fill its size");
    const int x = static_cast<int>(mix % 800) - 80;
    const int y = static_cast<int>((mix >> 10) % 640) - 80;
    DrawImage(x, y, handle, 1);
    DrawImageStretched(x, y, x + static_cast<int>(mix % 97), y + static_cast<int>(mix % 61), handle, 1);
}

// FNV-1a: picks a piece layout from the bytes, so that each input also cuts its picture its own way.
unsigned Mix(const std::uint8_t* data, std::size_t size) {
    unsigned h = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) {
        h = (h ^ data[i]) * 16777619u;
    }
    return h;
}

void CutPieces(const char* path, int count, int across, int down, int w, int h, unsigned mix) {
    int handles[256];
    const int result = LoadImagePieces(path, count, across, down, w, h, handles, 0);
    for (int i = 0; i < count; ++i) {
        if (result == 0) {
            CheckAndDraw(handles[i], mix + static_cast<unsigned>(i) * 7919u);
        } else {
            Require(handles[i] == -1, "a failed cut left a handle behind");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartFuzzDrawing("picture loader");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = ScratchPath(".png");
    WriteScratch(path, data, size);
    const unsigned mix = Mix(data, size);

    const int handle = LoadImageFile(path.c_str(), 0);
    if (handle != -1) {
        CheckAndDraw(handle, mix);
    }
    // The block pictures' layout, as the game cuts them.
    CutPieces(path.c_str(), BlockPictureCount, BlockPictureCount, 1, 48, 24, mix);
    const int across = 1 + static_cast<int>(mix % 16);
    const int down = 1 + static_cast<int>((mix >> 4) % 16);
    CutPieces(path.c_str(), 1 + static_cast<int>((mix >> 8) % static_cast<unsigned>(across * down)), across,
              down, 1 + static_cast<int>((mix >> 16) % 256), 1 + static_cast<int>((mix >> 24) % 256), mix);
    ReleaseAllImages();
    return 0;
}
