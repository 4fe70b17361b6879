// The desktop icon: a corner of the field with a row of bricks, one already broken, the ball and the bar,
// drawn afresh at each size so that the small ones stay sharp.
#include "assetgen/Icons.h"

#include <string>

#include "assetgen/ImageFiles.h"

namespace {

struct IconBrick {
    double x, y;
    Rgba colour; // the colours of the game's plain and armoured blocks
};

Rgba Lighter(Rgba c, int t) {
    return Mix(c, Opaque(255, 255, 255), t);
}

Rgba Darker(Rgba c, int t) {
    return Mix(c, Opaque(0, 0, 0), t);
}

} // namespace

Canvas DrawIcon(int size) {
    Canvas c(size, size);
    // Everything is laid out on a 16-unit grid: at 16 pixels each edge falls on a pixel edge.
    const double u = size / 16.0;
    auto fill = [&](const Shape& shape, const auto& paint) { FillShape(c, 0, 0, size, size, shape, paint); };

    // The night-sky tile of the field, with a faint rim so it stands out on a dark panel.
    fill(RoundedRect(0, 0, 16 * u, 16 * u, 3 * u), Opaque(90, 104, 170));
    fill(RoundedRect(0.5 * u, 0.5 * u, 15.5 * u, 15.5 * u, 2.6 * u), [u](double, double y) {
        return Mix(Opaque(28, 34, 84), Opaque(6, 6, 22), static_cast<int>(y / (16 * u) * 256));
    });

    const IconBrick bricks[] = {
        {1, 2, Opaque(200, 30, 45)},  {6, 2, Opaque(235, 130, 40)}, {11, 2, Opaque(225, 85, 165)},
        {1, 5, Opaque(60, 140, 235)}, {11, 5, Opaque(60, 185, 85)},
    };
    for (const IconBrick& b : bricks) {
        const double x0 = b.x * u, y0 = b.y * u, x1 = (b.x + 4) * u, y1 = (b.y + 2) * u;
        fill(RoundedRect(x0, y0, x1, y1, 0.4 * u), [=](double, double y) {
            return y < (y0 + y1) / 2 ? Lighter(b.colour, 70) : Darker(b.colour, 40);
        });
    }

    // The ball, flying up through the gap it has just broken.
    const double bx = 8.0 * u, by = 9.0 * u, br = 1.5 * u;
    fill(Ellipse(bx, by, br, br), [=](double x, double y) {
        const double d2 =
            ((x - bx + 0.5 * u) * (x - bx + 0.5 * u) + (y - by + 0.5 * u) * (y - by + 0.5 * u)) /
            (br * br * 2.5);
        return Mix(Opaque(255, 255, 255), Opaque(120, 150, 200), static_cast<int>(d2 * 256));
    });

    // The bar: a steel deck with glowing ends and, on the larger sizes, the red heart of its core.
    fill(RoundedRect(4 * u, 12 * u, 12 * u, 14 * u, 1.0 * u),
         [u](double, double y) { return y < 13 * u ? Opaque(235, 242, 255) : Opaque(100, 115, 150); });
    for (double ex : {5.0, 11.0}) {
        fill(Ellipse(ex * u, 13 * u, 0.9 * u, 0.9 * u), Opaque(40, 200, 250));
    }
    if (size >= 32) {
        fill(Heart(8.0 * u, 13.1 * u, 1.4 * u), Opaque(230, 40, 80));
    }
    return c;
}

bool WriteIcons(const std::string& dir, std::string& error) {
    for (int size : IconSizes) {
        if (!WritePng(dir + "/zembrak-" + std::to_string(size) + ".png", DrawIcon(size), error)) {
            return false;
        }
    }
    return true;
}
