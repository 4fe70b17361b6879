// The sprites: the bar with its heart-shaped core, the ball, the shot, the spare-ball heart and the blocks.
#include "pictures/SpriteArt.h"

#include <algorithm>

#include "pictures/BlockArt.h"

namespace {

// The bar's core, the only part that shots can hit: an 8 x 8 heart at columns 28-35, rows 14-21.
constexpr int CoreX = 28, CoreY = 14;
// clang-format off
constexpr const char* CoreHeart[8] = {
    ".##..##.",
    "#*######",
    "#*######",
    "########",
    ".######.",
    "..####..",
    "...##...",
    "........",
};
// clang-format on

Shader RadialShade(double cx, double cy, double radius, Rgba centre, Rgba edge) {
    return [=](double x, double y) {
        const double d2 = ((x - cx) * (x - cx) + (y - cy) * (y - cy)) / (radius * radius);
        return Mix(centre, edge, static_cast<int>(std::min(1.0, d2) * 256));
    };
}

} // namespace

Canvas DrawBar() {
    Canvas c(64, 24);
    // The hull under the deck, which carries the core.
    FillShape(c, 0, 0, 64, 24, Polygon({12, 8, 52, 8, 45, 23.5, 19, 23.5}), [](double, double y) {
        return Mix(Opaque(88, 96, 120), Opaque(36, 40, 56), static_cast<int>((y - 8) * 17));
    });
    FillShape(c, 0, 0, 64, 24, Polygon({14, 9, 18, 9, 22, 22, 20, 22}),
              WithAlpha(Opaque(160, 170, 200), 150));
    // The deck the ball bounces on: a steel capsule with glowing ends.
    FillShape(c, 0, 0, 64, 24, RoundedRect(0.5, 1.0, 63.5, 12.0, 5.5), Opaque(20, 24, 40));
    FillShape(c, 0, 0, 64, 24, RoundedRect(1.5, 2.0, 62.5, 11.0, 4.5), [](double, double y) {
        return y < 4.5 ? Opaque(235, 242, 255)
                       : Mix(Opaque(170, 185, 215), Opaque(70, 82, 115), static_cast<int>((y - 4.5) * 40));
    });
    for (double ex : {5.5, 58.5}) {
        FillShape(c, 0, 0, 64, 24, Ellipse(ex, 6.5, 4.0, 4.0),
                  RadialShade(ex - 1, 5.5, 4.5, Opaque(220, 255, 255), Opaque(0, 150, 220)));
    }
    // The socket around the core, then the heart itself, so the vulnerable spot reads at a glance.
    FillShape(c, 0, 0, 64, 24, RoundedRect(CoreX - 3.0, CoreY - 3.0, CoreX + 11.0, CoreY + 10.0, 3.0),
              Opaque(14, 10, 22));
    c.FillRect(CoreX, CoreY, 8, 8, Opaque(70, 10, 30));
    for (int j = 0; j < 8; ++j) {
        for (int i = 0; i < 8; ++i) {
            const char p = CoreHeart[j][i];
            if (p == '#') {
                c.Set(CoreX + i, CoreY + j, Mix(Opaque(255, 70, 110), Opaque(190, 10, 50), j * 36));
            } else if (p == '*') {
                c.Set(CoreX + i, CoreY + j, Opaque(255, 215, 230));
            }
        }
    }
    return c;
}

Canvas DrawBall() {
    Canvas c(8, 8);
    FillShape(c, 0, 0, 8, 8, Ellipse(4.0, 4.0, 3.9, 3.9),
              RadialShade(3.0, 2.8, 5.2, Opaque(255, 255, 255), Opaque(120, 150, 200)));
    return c;
}

Canvas DrawBullet() {
    Canvas c(8, 8);
    FillShape(c, 0, 0, 8, 8, Ellipse(4.0, 4.0, 3.9, 3.9),
              RadialShade(4.0, 4.0, 4.2, Opaque(255, 255, 170), Opaque(255, 40, 0)));
    return c;
}

Canvas DrawHeart() {
    Canvas c(24, 24);
    FillShape(c, 0, 0, 24, 24, Heart(12.0, 12.5, 21.0), Opaque(90, 10, 30));
    FillShape(c, 0, 0, 24, 24, Heart(12.0, 12.3, 18.0), [](double x, double y) {
        return Mix(Opaque(255, 120, 150), Opaque(200, 20, 60),
                   static_cast<int>(((x - 7) * (x - 7) + (y - 7) * (y - 7)) * 1.6));
    });
    FillShape(c, 0, 0, 24, 24, Ellipse(7.5, 8.0, 2.6, 1.8), WithAlpha(Opaque(255, 255, 255), 220));
    return c;
}

Canvas DrawBlockSheet() {
    Canvas c(480, 24);
    for (int k = 1; k <= 10; ++k) {
        DrawBlock(c, (k - 1) * BlockWidth, 0, k);
    }
    return c;
}
