// The drawing services both backends share: the back buffer, images and the default font.
#pragma once

#include <cstdint>

// Readies the back buffer and the default font. A missing font is not a failure: text then draws nothing.
bool StartDrawingCore();
// Releases every image and the font.
void StopDrawingCore();
// The back buffer, 640 x 480, row-major, each pixel 0x00RRGGBB.
const std::uint32_t* BackBufferPixels();
