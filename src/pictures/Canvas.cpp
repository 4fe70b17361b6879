// Canvas pixels and shape filling, in integer blending so every build writes the same bytes.
#include "pictures/Canvas.h"

#include <algorithm>
#include <utility>

// Alpha is mixed like the colours. The clamp lets shaders pass a raw distance as `t`, as the lens
// in BlockArt.cpp does, and 128 rounds to nearest: 0 to 255 at t = 128 gives 32768 >> 8 = 128.
Rgba Mix(Rgba a, Rgba b, int t) {
    t = std::clamp(t, 0, 256);
    auto m = [t](int p, int q) { return static_cast<std::uint8_t>((p * (256 - t) + q * t + 128) >> 8); };
    return Rgba{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Every pixel starts as all zeros: black and fully transparent.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height) {}

// Replaces the pixel, alpha included, where Blend would lay the colour over it.
void Canvas::Set(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
}

void Canvas::Blend(int x, int y, Rgba c, int coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    const int sa = (c.a * coverage + 127) / 255;
    // Leaving here also keeps `oa` above zero for the division below.
    if (sa == 0) {
        return;
    }
    Rgba& d = pixels_[static_cast<std::size_t>(y) * width_ + x];
    // Source-over in straight alpha, kept in integers.
    const int da = d.a * (255 - sa) / 255;
    // Never above 255, since `da` is at most 255 - sa. White at alpha 128 over opaque black gives
    // sa 128, da 127, oa 255 and a channel of 32767 / 255 = 128.
    const int oa = sa + da;
    auto channel = [&](int s, int dc) { return static_cast<std::uint8_t>((s * sa + dc * da + oa / 2) / oa); };
    d = Rgba{channel(c.r, d.r), channel(c.g, d.g), channel(c.b, d.b), static_cast<std::uint8_t>(oa)};
}

void Canvas::FillRect(int x, int y, int w, int h, Rgba c) {
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            Blend(i, j, c);
        }
    }
}

void Canvas::VerticalGradient(int x, int y, int w, int h, Rgba top, Rgba bottom) {
    for (int j = 0; j < h; ++j) {
        // Dividing by h - 1 makes the last row exactly `bottom`; a single row would divide by
        // zero, so it takes `top`.
        const Rgba c = Mix(top, bottom, h > 1 ? j * 256 / (h - 1) : 0);
        for (int i = 0; i < w; ++i) {
            Blend(x + i, y + j, c);
        }
    }
}

void Canvas::Compose(const Canvas& other, int x, int y) {
    for (int j = 0; j < other.Height(); ++j) {
        for (int i = 0; i < other.Width(); ++i) {
            Blend(x + i, y + j, other.At(i, j));
        }
    }
}

// The box is cut to the canvas first, and any part of the shape outside the box is not drawn.
void FillShape(Canvas& canvas, int x0, int y0, int x1, int y1, const Shape& inside, const Shader& shade) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, canvas.Width());
    y1 = std::min(y1, canvas.Height());
    for (int j = y0; j < y1; ++j) {
        for (int i = x0; i < x1; ++i) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    if (inside(i + (sx + 0.5) / 4.0, j + (sy + 0.5) / 4.0)) {
                        ++hits;
                    }
                }
            }
            if (hits > 0) {
                // The shader runs once, at the pixel's centre, which on an edge may lie outside
                // the shape. Eight hits of 16 give coverage 127, all 16 give 255.
                canvas.Blend(i, j, shade(i + 0.5, j + 0.5), hits * 255 / 16);
            }
        }
    }
}

void FillShape(Canvas& canvas, int x0, int y0, int x1, int y1, const Shape& inside, Rgba colour) {
    FillShape(canvas, x0, y0, x1, y1, inside, [colour](double, double) { return colour; });
}

Shape RoundedRect(double x0, double y0, double x1, double y1, double radius) {
    return [=](double x, double y) {
        if (x < x0 || x > x1 || y < y0 || y > y1) {
            return false;
        }
        // The nearest point of the rectangle shrunk by `radius`; along straight sides the distance
        // is within the radius, so only corners are cut. The radius must not exceed half of either
        // side, or the clamp's bounds would cross.
        const double cx = std::clamp(x, x0 + radius, x1 - radius);
        const double cy = std::clamp(y, y0 + radius, y1 - radius);
        const double dx = x - cx, dy = y - cy;
        return dx * dx + dy * dy <= radius * radius;
    };
}

// Both radii must be nonzero, as they divide.
Shape Ellipse(double cx, double cy, double rx, double ry) {
    return [=](double x, double y) {
        const double dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1.0;
    };
}

Shape Ring(double cx, double cy, double outer, double inner) {
    return [=](double x, double y) {
        const double d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d <= outer * outer && d >= inner * inner;
    };
}

Shape Polygon(std::vector<double> xy) {
    return [xy = std::move(xy)](double x, double y) {
        bool in = false;
        const std::size_t n = xy.size() / 2;
        // `j` trails `i` by one, starting at the last corner so that the closing edge is tested
        // too.
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const double xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
            // The first test is true only for edges that cross the height of `y`, so horizontal
            // ones never reach the division, and a corner shared by two edges is not counted
            // twice.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) {
                in = !in;
            }
        }
        return in;
    };
}

Shape Heart(double cx, double cy, double size) {
    return [=](double x, double y) {
        // (u^2 + v^2 - 1)^3 - u^2 v^3 <= 0 spans about u in [-1.14, 1.14], v in [-1, 1.25].
        const double u = (x - cx) / size * 2.35;
        // Negated because y grows downwards. The 0.1 centres the curve: the box's top edge gives v
        // = 1.25 and its bottom edge v = -1.05.
        const double v = -((y - cy) / size * 2.3 - 0.1);
        const double s = u * u + v * v - 1.0;
        return s * s * s - u * u * v * v * v <= 0.0;
    };
}

Shape Minus(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](double x, double y) { return a(x, y) && !b(x, y); };
}

Canvas FlattenForColourKey(const Canvas& canvas, Rgba ground) {
    Canvas out(canvas.Width(), canvas.Height());
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const Rgba c = canvas.At(x, y);
            // Skipped pixels keep the zeros `out` began with, the black that means "not drawn".
            if (c.a < 128) {
                continue;
            }
            // Scaling by 256 / 255 makes alpha 255 reach 256, so opaque pixels keep their exact
            // colour.
            Rgba o = Mix(ground, Rgba{c.r, c.g, c.b, 255}, c.a * 256 / 255);
            o.a = 255;
            // Drawn black becomes (1, 1, 1), or it would vanish as the key colour.
            if (o.r == 0 && o.g == 0 && o.b == 0) {
                o = Opaque(1, 1, 1);
            }
            out.Set(x, y, o);
        }
    }
    return out;
}
