// An RGBA picture being drawn, with anti-aliased shapes filled from a point-in-shape test.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

constexpr Rgba Opaque(int r, int g, int b) {
    return Rgba{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
                255};
}
constexpr Rgba WithAlpha(Rgba c, int a) {
    return Rgba{c.r, c.g, c.b, static_cast<std::uint8_t>(a)};
}
// t from 0 to 256: 0 gives a, 256 gives b.
Rgba Mix(Rgba a, Rgba b, int t);

class Canvas {
  public:
    Canvas(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgba At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    void Set(int x, int y, Rgba c);
    // Source-over blending of c, its alpha scaled by coverage (0 to 255); outside pixels are dropped.
    void Blend(int x, int y, Rgba c, int coverage = 255);
    void FillRect(int x, int y, int w, int h, Rgba c);
    // Colour from top to bottom of the rectangle.
    void VerticalGradient(int x, int y, int w, int h, Rgba top, Rgba bottom);
    // Draws another canvas over this one at (x, y).
    void Compose(const Canvas& other, int x, int y);
    const std::vector<Rgba>& Pixels() const { return pixels_; }

  private:
    int width_, height_;
    std::vector<Rgba> pixels_;
};

// A point-in-shape test in pixel coordinates (pixel (i, j) spans i..i+1, j..j+1).
using Shape = std::function<bool(double x, double y)>;
// Colour for a point of a shape, for shaded fills.
using Shader = std::function<Rgba(double x, double y)>;

// Fills the shape within the box x0..x1, y0..y1 with 4 x 4 samples per pixel for soft edges.
void FillShape(Canvas& canvas, int x0, int y0, int x1, int y1, const Shape& inside, const Shader& shade);
void FillShape(Canvas& canvas, int x0, int y0, int x1, int y1, const Shape& inside, Rgba colour);

// Common shapes.
Shape RoundedRect(double x0, double y0, double x1, double y1, double radius);
Shape Ellipse(double cx, double cy, double rx, double ry);
Shape Ring(double cx, double cy, double outer, double inner);
// A convex or concave polygon by the even-odd rule.
Shape Polygon(std::vector<double> xy);
// The classic heart curve filling a box of the given size.
Shape Heart(double cx, double cy, double size);
// Points inside a but not inside b.
Shape Minus(Shape a, Shape b);

// Opaque copy for a picture without alpha, where pure black means "not drawn": pixels less than half
// covered become black, the rest are laid over `ground` and never left pure black.
Canvas FlattenForColourKey(const Canvas& canvas, Rgba ground);
