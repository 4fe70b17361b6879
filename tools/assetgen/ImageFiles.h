// Writes canvases as the game's picture files: 24-bit BMP for colour-keyed sprites, RGBA PNG for panels.
#pragma once

#include <string>

#include "pictures/Canvas.h"

// Uncompressed bottom-up 24-bit BMP with a BITMAPINFOHEADER; alpha is ignored. False with `error` set.
bool WriteBmp(const std::string& path, const Canvas& canvas, std::string& error);
// 8-bit RGBA PNG written the same way every time: fixed compression, no time or text chunks.
bool WritePng(const std::string& path, const Canvas& canvas, std::string& error);
