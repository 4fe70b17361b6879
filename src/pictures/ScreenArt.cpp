// The screen pictures: the title, the game-over and clear panels and the pause menu with its entries.
#include "pictures/ScreenArt.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "pictures/BlockArt.h"
#include "pictures/Lettering.h"
#include "pictures/SpriteArt.h"

namespace {

constexpr Rgba White = Opaque(255, 255, 255);

// A panel with a soft drop shadow, a dark translucent body and a bright rim.
void Panel(Canvas& c, double x0, double y0, double x1, double y1, Rgba body, Rgba rim) {
    // The box must hold the largest shadow, which at k = 6 reaches from x0 - 2 and y0 to x1 + 10
    // and y1 + 12; this leaves two pixels to spare on each side.
    const int bx0 = static_cast<int>(x0) - 4, by0 = static_cast<int>(y0) - 2;
    const int bx1 = static_cast<int>(x1) + 12, by1 = static_cast<int>(y1) + 14;
    // Six faint rectangles, each a pixel smaller on every side than the last, pile up towards the
    // middle, which gives the shadow its soft edge.
    for (int k = 6; k >= 1; --k) {
        FillShape(c, bx0, by0, bx1, by1,
                  RoundedRect(x0 - k + 4, y0 - k + 6, x1 + k + 4, y1 + k + 6, 14.0 + k),
                  WithAlpha(Opaque(0, 0, 0), 22));
    }
    // The rim is a whole rectangle. The body, inset by 3 with a corner radius of 11 instead of 14,
    // leaves an even band of it around the edge.
    FillShape(c, bx0, by0, bx1, by1, RoundedRect(x0, y0, x1, y1, 14.0), rim);
    FillShape(c, bx0, by0, bx1, by1, RoundedRect(x0 + 3, y0 + 3, x1 - 3, y1 - 3, 11.0),
              [=](double, double y) {
                  // Darkens towards black with a weight of 160 at the bottom, short of the 256
                  // that other gradients here reach. Black takes the body's alpha, so the panel is
                  // equally translucent from top to bottom.
                  return Mix(body, WithAlpha(Opaque(0, 0, 0), body.a),
                             static_cast<int>((y - y0) * 160 / (y1 - y0)));
              });
}

// Stars at fixed places: a small generator with a fixed seed, so the sky never changes.
void Stars(Canvas& c, int count, int maxY, std::uint32_t seed) {
    for (int i = 0; i < count; ++i) {
        // Each star takes three steps of the generator, for x, y and brightness, so adding or
        // dropping a step moves all the stars after it. Unsigned overflow wraps by definition.
        seed = seed * 1664525u + 1013904223u;
        // The shift drops the low bits, which repeat quickly in a generator of this kind, and
        // keeps the value positive as an int.
        const int x = static_cast<int>(seed >> 8) % c.Width();
        seed = seed * 1664525u + 1013904223u;
        const int y = static_cast<int>(seed >> 8) % maxY;
        seed = seed * 1664525u + 1013904223u;
        // Gives 90 to 255. Stars above 230 also light their four neighbours at a third: 240 gives
        // 80.
        const int bright = 90 + static_cast<int>(seed >> 24) % 166;
        c.Blend(x, y, Opaque(200, 210, 255), bright);
        if (bright > 230) {
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                c.Blend(x + dx, y + dy, Opaque(200, 210, 255), bright / 3);
            }
        }
    }
}

// A four-pointed star of eight corners: the tips lie r from the centre and the notches between
// them 0.22 r across and down, so r = 10 puts a notch at 2.2, 2.2.
void Sparkle(Canvas& c, double cx, double cy, double r, Rgba colour) {
    FillShape(c, static_cast<int>(cx - r) - 1, static_cast<int>(cy - r) - 1, static_cast<int>(cx + r) + 2,
              static_cast<int>(cy + r) + 2,
              Polygon({cx, cy - r, cx + r * 0.22, cy - r * 0.22, cx + r, cy, cx + r * 0.22, cy + r * 0.22, cx,
                       cy + r, cx - r * 0.22, cy + r * 0.22, cx - r, cy, cx - r * 0.22, cy - r * 0.22}),
              colour);
}

// The largest size up to `pixelSize` at which the line fits `width`: a long key's name is lettered
// smaller rather than past its panel's edge.
int FittingSize(Lettering& l, const std::string& text, Face face, int pixelSize, int width) {
    int size = pixelSize;
    // Tries one size after another downwards and stops at 8 even if the line is still too wide. A
    // size of 8 or less comes back as it was.
    while (size > 8 && l.Measure(text, face, size) > width) {
        --size;
    }
    return size;
}

// `width` is only the limit for the line; the text is centred on centreX at the size that fits.
void DrawFitted(Lettering& l, Mask& mask, const std::string& text, Face face, int pixelSize, int width,
                int centreX, int baseline) {
    l.DrawCentred(mask, text, face, FittingSize(l, text, face, pixelSize, width), centreX, baseline);
}

std::string Upper(std::string text) {
    for (char& c : text) {
        // The cast matters because toupper is undefined for negative values, which bytes of UTF-8
        // text can be where char is signed.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// The title's prompt, in Japanese and in English.
std::string TitlePrompt(const PictureKeys& keys) {
    return FullWidthKey(keys.a) + "キーでスタート";
}
std::string TitlePress(const PictureKeys& keys) {
    return "PRESS  " + Upper(keys.a) + "  TO  START";
}

// Paints from back to front, so the order of the steps decides what covers what. Both languages
// are on this one picture, so it takes no language.
Canvas DrawTitle(Lettering& l, const PictureKeys& keys) {
    Canvas c(640, 480);
    c.VerticalGradient(0, 0, 640, 300, Opaque(8, 8, 30), Opaque(40, 22, 78));
    // Begins with the colour the upper gradient ends on, so no seam shows at y = 300.
    c.VerticalGradient(0, 300, 640, 180, Opaque(40, 22, 78), Opaque(10, 6, 24));
    Stars(c, 260, 480, 20240611u);

    // A stage in the making: rows of blocks with gaps where the ball has broken through.
    const char* rows[4] = {"3333333333333", "2222622226222", "1511815118151", "9715517155179"};
    const char* gone[4] = {".............", "...x.........", ".x.......x...", "...xx.x...xx."};
    for (int r = 0; r < 4; ++r) {
        for (int i = 0; i < 13; ++i) {
            if (gone[r][i] != 'x') {
                // The digit is the block's kind. Thirteen columns of 48 from x = 8 end at 632,
                // which leaves 8 on either side.
                DrawBlock(c, 8 + 48 * i, 28 + 24 * r, rows[r][i] - '0');
            }
        }
    }
    // The ball's path: a dotted trail from the bar up into a gap.
    for (int i = 0; i < 14; ++i) {
        // t runs from 0 at (420, 420) to 1 at (190, 120), while the dots grow from radius 1.2 to
        // 2.6 and their alpha from 60 to 180.
        const double t = i / 13.0;
        const double x = 420 - 230 * t, y = 420 - 300 * t;
        FillShape(c, static_cast<int>(x) - 4, static_cast<int>(y) - 4, static_cast<int>(x) + 5,
                  static_cast<int>(y) + 5, Ellipse(x, y, 1.2 + 1.4 * t, 1.2 + 1.4 * t),
                  WithAlpha(Opaque(190, 220, 255), 60 + 120 * i / 13));
    }
    const Canvas ball = DrawBall();
    // The 8 x 8 ball is centred on the trail's end at (190, 120), in the gap at column 3 of the
    // bottom row. Move the trail, the ball and the gap together.
    c.Compose(ball, 186, 116);
    const Canvas bar = DrawBar();
    // The bar is 64 wide, so its middle is at x = 420, under the trail's start.
    c.Compose(bar, 388, 430);

    // The name, large, in gold over a dark outline and a soft shadow.
    Mask name(640, 480);
    l.DrawCentred(name, "Zembrak", Face::Latin, 104, 320, 258);
    // The last three numbers are outline radius, shadow offset and shadow blur; 180 and 258 bound
    // the gradient, with 258 also the baseline.
    PaintStyled(c, name,
                TitleStyle{Opaque(255, 244, 170), Opaque(240, 130, 20), Opaque(60, 20, 10),
                           WithAlpha(Opaque(0, 0, 0), 190), 4, 6, 3},
                180, 258);
    Mask sub(640, 480);
    l.DrawCentred(sub, "ゼンブラク  ～ブロックくずし～", Face::Japanese, 24, 320, 306);
    PaintStyled(c, sub,
                TitleStyle{White, Opaque(190, 210, 255), Opaque(20, 10, 50), WithAlpha(Opaque(0, 0, 0), 150),
                           2, 2, 1},
                284, 306);

    // The prompt.
    FillShape(c, 188, 334, 452, 394, RoundedRect(190, 336, 450, 392, 12), WithAlpha(Opaque(10, 6, 30), 170));
    // The smaller rectangle cut out of the larger leaves a frame two pixels wide.
    FillShape(c, 188, 334, 452, 394,
              Minus(RoundedRect(190, 336, 450, 392, 12), RoundedRect(192, 338, 448, 390, 10)),
              WithAlpha(Opaque(255, 210, 120), 200));
    Mask prompt(640, 480);
    // Fitted because the key's name can be long: 240 leaves 10 on either side of the 260-wide box.
    DrawFitted(l, prompt, TitlePrompt(keys), Face::Japanese, 26, 240, 320, 368);
    // The shadow has alpha 0, so only outline and fill are meant to show.
    PaintStyled(
        c, prompt,
        TitleStyle{White, Opaque(255, 230, 170), Opaque(40, 20, 0), WithAlpha(Opaque(0, 0, 0), 0), 2, 0, 0},
        344, 368);
    Mask press(640, 480);
    DrawFitted(l, press, TitlePress(keys), Face::Latin, 12, 240, 320, 385);
    Paint(c, press, Opaque(255, 210, 120));
    return c;
}

// The lines a picture carries in one language, and the face they are lettered in.
struct Words {
    Face face;
    std::string line;
    // DrawResult letters this in `face`, but the pause panel and its entries always use the Latin
    // face, so their small lines must stay in Latin letters in both languages.
    std::string small;
};

// The game-over and clear panels share one layout: a heading, a line in the player's language and the
// way on.
Canvas DrawResult(Lettering& l, const char* heading, const Words& words, const TitleStyle& style, Rgba rim,
                  bool sparkles) {
    Canvas c(320, 240);
    Panel(c, 14, 10, 306, 184, WithAlpha(Opaque(24, 18, 52), 225), rim);
    if (sparkles) {
        Sparkle(c, 36, 34, 11, Opaque(255, 250, 200));
        Sparkle(c, 286, 40, 8, Opaque(255, 240, 170));
        Sparkle(c, 280, 160, 7, Opaque(255, 250, 200));
        Sparkle(c, 42, 158, 6, Opaque(255, 240, 170));
    }
    Mask head(320, 240);
    // The heading is a fixed text at a fixed size; the lines below go through DrawFitted, since
    // the last one names a key.
    l.DrawCentred(head, heading, Face::Latin, 34, 160, 78);
    PaintStyled(c, head, style, 53, 78);
    Mask sub(320, 240);
    DrawFitted(l, sub, words.line, words.face, 24, 270, 160, 120);
    PaintStyled(
        c, sub,
        TitleStyle{White, Opaque(210, 210, 230), Opaque(10, 6, 20), WithAlpha(Opaque(0, 0, 0), 120), 2, 2, 1},
        98, 120);
    Mask way(320, 240);
    DrawFitted(l, way, words.small, words.face, 16, 270, 160, 160);
    Paint(c, way, Opaque(255, 230, 160));
    return c;
}

Canvas DrawPausePanel(Lettering& l, const Words& words) {
    Canvas c(320, 320);
    Panel(c, 8, 4, 312, 312, WithAlpha(Opaque(20, 24, 56), 220), Opaque(150, 190, 255));
    Mask head(320, 320);
    l.DrawCentred(head, words.line, words.face, 34, 160, 60);
    PaintStyled(c, head,
                TitleStyle{White, Opaque(170, 210, 255), Opaque(10, 20, 60), WithAlpha(Opaque(0, 0, 0), 160),
                           3, 3, 2},
                28, 60);
    Mask sub(320, 320);
    // This line can name three keys in English, so it is fitted to 280 of the panel's 304 pixels.
    DrawFitted(l, sub, words.small, Face::Latin, 16, 280, 160, 88);
    Paint(c, sub, Opaque(170, 200, 255));
    // Slots for the two entries, the size of a chosen entry, so the unchosen one sits in a frame.
    for (int top : {120, 210}) {
        // A slot is 240 x 90, one and a half times the 160 x 60 of DrawPauseEntry. The first ends
        // at 210, where the second begins.
        FillShape(c, 40, top, 280, top + 90, RoundedRect(42, top + 3, 278, top + 87, 10),
                  WithAlpha(Opaque(0, 0, 20), 140));
        FillShape(
            c, 40, top, 280, top + 90,
            Minus(RoundedRect(42, top + 3, 278, top + 87, 10), RoundedRect(44, top + 5, 276, top + 85, 8)),
            WithAlpha(Opaque(120, 150, 220), 120));
    }
    return c;
}

// Layers a shadow, a pale rim, the coloured face and a gloss over its upper part, then the words.
// The button spans x = 0 to 158, which leaves room for the shadow, so text is centred on 79 and
// not 80.
Canvas DrawPauseEntry(Lettering& l, const Words& words, Rgba top, Rgba bottom) {
    Canvas c(160, 60);
    FillShape(c, 0, 0, 160, 60, RoundedRect(1, 2, 159, 59, 12), WithAlpha(Opaque(0, 0, 0), 110));
    FillShape(c, 0, 0, 160, 60, RoundedRect(0, 0, 158, 56, 12), Opaque(245, 245, 255));
    // The weight reaches 256 at y = 54, the lower edge of this shape.
    FillShape(c, 0, 0, 160, 60, RoundedRect(2, 2, 156, 54, 10),
              [=](double, double y) { return Mix(top, bottom, static_cast<int>(y * 256 / 54)); });
    FillShape(c, 0, 0, 160, 60, RoundedRect(6, 4, 152, 20, 7), WithAlpha(White, 55));
    Mask text(160, 60);
    l.DrawCentred(text, words.line, words.face, 22, 79, 31);
    PaintStyled(
        c, text,
        TitleStyle{White, Opaque(235, 240, 255), Opaque(0, 0, 0), WithAlpha(Opaque(0, 0, 0), 0), 1, 0, 0}, 10,
        31);
    Mask small(160, 60);
    DrawFitted(l, small, words.small, Face::Latin, 11, 148, 79, 47);
    Paint(c, small, WithAlpha(White, 220));
    return c;
}

// The words of each lettered picture, in Japanese (the game's own) and in English, with the keys.
struct Lettered {
    // The title is not among these; its lines come from TitlePrompt and TitlePress.
    Words gameOver, clear, pause, resume, toTitle;
};

// The one source of these words for both ScreenPictureWords and DrawScreenPicture. Any language
// but "en" gives Japanese.
Lettered LetteredWords(const std::string& language, const PictureKeys& keys) {
    if (language == "en") {
        // One line serves both result panels: with the usual key it reads "Z: back to the title".
        const std::string way = keys.a + ": back to the title";
        return Lettered{
            {Face::Latin, "No balls left", way},
            {Face::Latin, "All blocks broken!", way},
            {Face::Latin, "Paused", Upper(keys.up) + " OR " + Upper(keys.down) + ", THEN " + Upper(keys.a)},
            {Face::Latin, "Play on", "BACK TO THE STAGE"},
            {Face::Latin, "Give up", "BACK TO THE TITLE"},
        };
    }
    const std::string way = FullWidthKey(keys.a) + "：タイトルへ";
    return Lettered{
        {Face::Japanese, "ゲームオーバー", way},
        {Face::Japanese, "ステージクリア！", way},
        {Face::Japanese, "ポーズ", "PAUSE"},
        {Face::Japanese, "つづける", "CONTINUE"},
        {Face::Japanese, "タイトルへ", "BACK TO TITLE"},
    };
}

constexpr TitleStyle Lost{
    Opaque(255, 150, 150), Opaque(190, 20, 40), Opaque(40, 0, 10), WithAlpha(Opaque(0, 0, 0), 170), 3, 3, 2};
constexpr TitleStyle Won{
    Opaque(255, 250, 190), Opaque(245, 160, 20), Opaque(60, 25, 0), WithAlpha(Opaque(0, 0, 0), 170), 3, 3, 2};

} // namespace

const char* ScreenPictureName(ScreenPicture picture) {
    switch (picture) {
    case ScreenPicture::Title:
        return "title.png";
    case ScreenPicture::GameOver:
        return "gameover.png";
    case ScreenPicture::Clear:
        return "clear.png";
    case ScreenPicture::Pause:
        return "pause.png";
    case ScreenPicture::PauseResume:
        return "pause1.png";
    case ScreenPicture::PauseToTitle:
        return "pause2.png";
    }
    // Reached only by a value outside the enumerators, as the switch handles all six.
    return "";
}

std::string ScreenPictureFile(ScreenPicture picture, const std::string& language) {
    const std::string name = ScreenPictureName(picture);
    // GameOver gives "en/gameover.png" for "en" and "gameover.png" for any other language,
    // matching the fallback in LetteredWords.
    return language == "en" && picture != ScreenPicture::Title ? "en/" + name : name;
}

// Must list whatever text of a picture depends on language or keys, so a new line of that kind in
// a drawing function belongs here too. Fixed headings such as "GAME OVER" are left out.
std::vector<std::string> ScreenPictureWords(ScreenPicture picture, const std::string& language,
                                            const PictureKeys& keys) {
    const Lettered words = LetteredWords(language, keys);
    const auto lines = [](const Words& w) { return std::vector<std::string>{w.line, w.small}; };
    switch (picture) {
    case ScreenPicture::Title:
        return {TitlePrompt(keys), TitlePress(keys)};
    case ScreenPicture::GameOver:
        return lines(words.gameOver);
    case ScreenPicture::Clear:
        return lines(words.clear);
    case ScreenPicture::Pause:
        return lines(words.pause);
    case ScreenPicture::PauseResume:
        return lines(words.resume);
    case ScreenPicture::PauseToTitle:
        return lines(words.toTitle);
    }
    return {};
}

// Needs a Lettering whose Open has succeeded. The large headings of the result panels are English
// in both languages; only the lines below them follow `language`.
Canvas DrawScreenPicture(Lettering& l, ScreenPicture picture, const std::string& language,
                         const PictureKeys& keys) {
    const Lettered words = LetteredWords(language, keys);
    switch (picture) {
    case ScreenPicture::Title:
        return DrawTitle(l, keys);
    case ScreenPicture::GameOver:
        return DrawResult(l, "GAME OVER", words.gameOver, Lost, Opaque(230, 90, 110), false);
    case ScreenPicture::Clear:
        return DrawResult(l, "STAGE CLEAR!", words.clear, Won, Opaque(255, 210, 90), true);
    case ScreenPicture::Pause:
        return DrawPausePanel(l, words.pause);
    case ScreenPicture::PauseResume:
        return DrawPauseEntry(l, words.resume, Opaque(60, 200, 140), Opaque(20, 110, 80));
    case ScreenPicture::PauseToTitle:
        return DrawPauseEntry(l, words.toTitle, Opaque(240, 130, 70), Opaque(160, 50, 40));
    }
    return Canvas(1, 1);
}

std::string FullWidthKey(const std::string& name) {
    // Empty and longer names become '\0', which fails the range test below, so they come back
    // unchanged.
    const char c = name.size() == 1 ? name[0] : '\0';
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) {
        return name;
    }
    // The full-width forms follow ASCII's order, with U+FF00 standing where 0x20 would be: 'Z' is
    // 0x5A and gives 0xFF00 + 0x3A = U+FF3A.
    const char32_t wide = U'\uFF00' + static_cast<char32_t>(c - 0x20);
    // Code points from U+0800 to U+FFFF take three bytes in UTF-8; U+FF3A becomes EF BC BA.
    return {static_cast<char>(0xE0 | (wide >> 12)), static_cast<char>(0x80 | ((wide >> 6) & 0x3F)),
            static_cast<char>(0x80 | (wide & 0x3F))};
}
