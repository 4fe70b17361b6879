// Text for the pictures: glyphs from the system's fonts into coverage masks, and the masks' effects.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pictures/Canvas.h"

// A coverage map the size of a canvas, 0 (empty) to 255 (covered).
struct Mask {
    int width = 0, height = 0;
    std::vector<std::uint8_t> cover;
    Mask(int w, int h) : width(w), height(h), cover(static_cast<std::size_t>(w) * h) {}
    std::uint8_t At(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height ? 0
                                                           : cover[static_cast<std::size_t>(y) * width + x];
    }
};

enum class Face { Latin, Japanese };

class Lettering {
  public:
    Lettering();
    ~Lettering();
    Lettering(const Lettering&) = delete;
    Lettering& operator=(const Lettering&) = delete;
    // Loads the two faces; false with `error` naming the missing font.
    bool Open(std::string& error);
    // Width in pixels of a UTF-8 line at this size.
    int Measure(const std::string& text, Face face, int pixelSize);
    // Adds the line's coverage to the mask, pen starting at x on the baseline.
    void Draw(Mask& mask, const std::string& text, Face face, int pixelSize, int x, int baseline);
    // The same, centred on centreX.
    void DrawCentred(Mask& mask, const std::string& text, Face face, int pixelSize, int centreX,
                     int baseline);

  private:
    void* library_ = nullptr;
    void* faces_[2] = {nullptr, nullptr};
};

// Grows a mask by a disc of the radius: the outline around lettering.
Mask Dilate(const Mask& mask, int radius);
// Box blur, applied twice, for soft shadows and glows.
Mask Blur(const Mask& mask, int radius);
// Paints the mask onto the canvas at an offset, colour by position.
void Paint(Canvas& canvas, const Mask& mask, const Shader& shade, int dx = 0, int dy = 0);
void Paint(Canvas& canvas, const Mask& mask, Rgba colour, int dx = 0, int dy = 0);

// Lettering in one call: shadow, dark outline and a top-to-bottom gradient fill.
struct TitleStyle {
    Rgba top, bottom, outline, shadow;
    int outlineRadius = 2;
    int shadowOffset = 3;
    int shadowBlur = 2;
};
void PaintStyled(Canvas& canvas, const Mask& text, const TitleStyle& style, int textTop, int textBottom);
