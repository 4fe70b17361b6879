// Block pictures: plain bricks in three colours, armoured bricks that shed a stud per hit, and the
// special kinds, each with a sign that says what it does.
#include "pictures/BlockArt.h"

#include <algorithm>

namespace {

Rgba Scale(Rgba c, int percent) {
    auto s = [percent](int v) { return static_cast<std::uint8_t>(std::clamp(v * percent / 100, 0, 255)); };
    return Rgba{s(c.r), s(c.g), s(c.b), 255};
}

Rgba Lighten(Rgba c, int t) {
    return Mix(c, Opaque(255, 255, 255), t);
}

// A bevelled brick: dark rim, lit top-left edges, shaded bottom-right edges, glossy upper half.
void Brick(Canvas& c, int x, int y, Rgba base, int bevel) {
    c.FillRect(x, y, BlockWidth, BlockHeight, Scale(base, 28));
    c.VerticalGradient(x + 1, y + 1, BlockWidth - 2, BlockHeight - 2, Lighten(base, 70), Scale(base, 80));
    for (int i = 0; i < bevel; ++i) {
        const int x0 = x + 1 + i, y0 = y + 1 + i, w = BlockWidth - 2 - 2 * i, h = BlockHeight - 2 - 2 * i;
        c.FillRect(x0, y0, w, 1, Lighten(base, 140 - 25 * i));
        c.FillRect(x0, y0, 1, h, Lighten(base, 100 - 20 * i));
        c.FillRect(x0, y0 + h - 1, w, 1, Scale(base, 50 + 8 * i));
        c.FillRect(x0 + w - 1, y0, 1, h, Scale(base, 58 + 8 * i));
    }
    // Gloss: a faint white band across the upper part of the face.
    c.FillRect(x + bevel + 2, y + bevel + 1, BlockWidth - 2 * bevel - 4, 4,
               WithAlpha(Opaque(255, 255, 255), 60));
}

void Stud(Canvas& c, double cx, double cy, Rgba metal) {
    const int x0 = static_cast<int>(cx) - 3, y0 = static_cast<int>(cy) - 3;
    FillShape(c, x0, y0, x0 + 7, y0 + 7, Ellipse(cx + 0.5, cy + 0.5, 2.6, 2.6), Scale(metal, 35));
    FillShape(c, x0, y0, x0 + 7, y0 + 7, Ellipse(cx, cy, 2.1, 2.1), [=](double px, double py) {
        return Mix(Lighten(metal, 150), metal, static_cast<int>((px + py - cx - cy + 3) * 40));
    });
}

// Armour: a metal frame of the given width around the brick, and studs across the middle.
void Armoured(Canvas& c, int x, int y, Rgba body, Rgba metal, int frame, int studs) {
    Brick(c, x, y, metal, 1);
    const int ix = x + frame, iy = y + frame, iw = BlockWidth - 2 * frame, ih = BlockHeight - 2 * frame;
    c.FillRect(ix - 1, iy - 1, iw + 2, ih + 2, Scale(metal, 35));
    c.VerticalGradient(ix, iy, iw, ih, Lighten(body, 60), Scale(body, 75));
    c.FillRect(ix, iy, iw, 1, Lighten(body, 120));
    const double cy = y + BlockHeight / 2.0;
    for (int i = 0; i < studs; ++i) {
        Stud(c, x + BlockWidth / 2.0 + (i - (studs - 1) / 2.0) * 11.0, cy, metal);
    }
}

void SpeedBlock(Canvas& c, int x, int y) {
    Brick(c, x, y, Opaque(250, 205, 40), 2);
    // Two chevrons pointing right with a trail of speed lines: "faster".
    const Rgba ink = Opaque(150, 60, 10);
    for (int k = 0; k < 2; ++k) {
        const double ox = x + 21 + k * 9;
        FillShape(c, x, y, x + BlockWidth, y + BlockHeight,
                  Polygon({ox, y + 5.0, ox + 7, y + 12.0, ox, y + 19.0, ox - 4, y + 19.0, ox + 3, y + 12.0,
                           ox - 4, y + 5.0}),
                  ink);
    }
    c.FillRect(x + 6, y + 8, 11, 2, WithAlpha(Opaque(255, 255, 255), 200));
    c.FillRect(x + 4, y + 12, 13, 2, WithAlpha(Opaque(255, 255, 255), 200));
    c.FillRect(x + 7, y + 16, 10, 2, WithAlpha(Opaque(255, 255, 255), 200));
}

void MetalBlock(Canvas& c, int x, int y) {
    const Rgba steel = Opaque(150, 158, 170);
    c.FillRect(x, y, BlockWidth, BlockHeight, Opaque(30, 32, 38));
    // Brushed steel: a diagonal sheen over a fine horizontal grain.
    for (int j = 1; j < BlockHeight - 1; ++j) {
        for (int i = 1; i < BlockWidth - 1; ++i) {
            const int d = (i - 2 * j + 60) % 48;
            const int sheen = d < 8 ? 90 - d * 10 : d > 40 ? (d - 40) * 10 : 0;
            Rgba p = Mix(Scale(steel, 85 + (j % 3 == 0 ? 6 : 0)), Opaque(245, 248, 255), sheen);
            c.Set(x + i, y + j, p);
        }
    }
    c.FillRect(x + 1, y + 1, BlockWidth - 2, 1, Opaque(235, 238, 245));
    c.FillRect(x + 1, y + 1, 1, BlockHeight - 2, Opaque(205, 210, 220));
    c.FillRect(x + 1, y + BlockHeight - 2, BlockWidth - 2, 1, Opaque(70, 74, 84));
    c.FillRect(x + BlockWidth - 2, y + 1, 1, BlockHeight - 2, Opaque(80, 84, 94));
    // An inset plate edge and four rivets: bolted down, not breakable.
    c.FillRect(x + 4, y + 4, BlockWidth - 8, 1, Opaque(95, 100, 112));
    c.FillRect(x + 4, y + BlockHeight - 5, BlockWidth - 8, 1, Opaque(225, 230, 238));
    for (double rx : {x + 6.5, x + BlockWidth - 6.5}) {
        for (double ry : {y + 7.5, y + BlockHeight - 7.5}) {
            Stud(c, rx, ry, Opaque(170, 176, 188));
        }
    }
}

void ShooterBlock(Canvas& c, int x, int y) {
    Brick(c, x, y, Opaque(92, 98, 112), 2);
    // A gun port with a red lens, its barrel pointing down at the bar.
    FillShape(c, x, y, x + BlockWidth, y + BlockHeight,
              RoundedRect(x + 14.0, y + 4.0, x + 34.0, y + 18.0, 5.0), Opaque(28, 26, 34));
    c.FillRect(x + 21, y + 15, 6, 8, Opaque(40, 38, 46));
    c.FillRect(x + 22, y + 15, 2, 8, Opaque(110, 108, 120));
    FillShape(c, x, y, x + BlockWidth, y + BlockHeight, Ellipse(x + 24.0, y + 11.0, 6.0, 5.0),
              [=](double px, double py) {
                  const double dx = px - (x + 22.5), dy = py - (y + 9.5);
                  return Mix(Opaque(255, 220, 200), Opaque(210, 20, 30),
                             static_cast<int>((dx * dx + dy * dy) * 9));
              });
    c.FillRect(x + 6, y + 11, 5, 2, Opaque(255, 80, 60));
    c.FillRect(x + BlockWidth - 11, y + 11, 5, 2, Opaque(255, 80, 60));
}

void SpiralBlock(Canvas& c, int x, int y) {
    Brick(c, x, y, Opaque(120, 60, 190), 2);
    // A pinwheel of four arms around a glowing hub: shots that turn as they fly out.
    const double cx = x + 24.0, cy = y + 12.0;
    const Rgba arm = Opaque(255, 140, 240);
    FillShape(c, x, y, x + BlockWidth, y + BlockHeight,
              Polygon({cx, cy - 1.5, cx + 9, cy - 8, cx + 11, cy - 4, cx + 1.5, cy}), arm);
    FillShape(c, x, y, x + BlockWidth, y + BlockHeight,
              Polygon({cx + 1.5, cy, cx + 8, cy + 9, cx + 4, cy + 10, cx, cy + 1.5}), arm);
    FillShape(c, x, y, x + BlockWidth, y + BlockHeight,
              Polygon({cx, cy + 1.5, cx - 9, cy + 8, cx - 11, cy + 4, cx - 1.5, cy}), arm);
    FillShape(c, x, y, x + BlockWidth, y + BlockHeight,
              Polygon({cx - 1.5, cy, cx - 8, cy - 9, cx - 4, cy - 10, cx, cy - 1.5}), arm);
    FillShape(c, x, y, x + BlockWidth, y + BlockHeight, Ellipse(cx, cy, 3.2, 3.2), Opaque(255, 250, 255));
}

} // namespace

void DrawBlock(Canvas& canvas, int x, int y, int kind) {
    switch (kind) {
    case 1:
        Brick(canvas, x, y, Opaque(60, 140, 235), 2);
        break;
    case 2:
        Armoured(canvas, x, y, Opaque(235, 130, 40), Opaque(190, 150, 110), 3, 2);
        break;
    case 3:
        Armoured(canvas, x, y, Opaque(200, 30, 45), Opaque(235, 195, 70), 4, 3);
        break;
    case 4:
        SpeedBlock(canvas, x, y);
        break;
    case 5:
        Brick(canvas, x, y, Opaque(60, 185, 85), 2);
        break;
    case 6:
        MetalBlock(canvas, x, y);
        break;
    case 7:
        ShooterBlock(canvas, x, y);
        break;
    case 8:
        Brick(canvas, x, y, Opaque(225, 85, 165), 2);
        break;
    case 9:
        SpiralBlock(canvas, x, y);
        break;
    default:
        Brick(canvas, x, y, Opaque(120, 120, 120), 2);
        break;
    }
}
