// Text in the default font: glyphs in one flat colour, the pen's advance, spaces, clipping and a missing
// font.
#include "DrawingTestSupport.h"

#include "platform/TextCatalog.h"
#include "platform/core/DefaultFont.h"

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <utility>

namespace {

constexpr Color White = 0xFFFFFF;
constexpr Color LightRed = 0xFF8080;

using Ink = std::set<std::pair<int, int>>; // (x, y) of every pixel that is not black

Ink InkOnCanvas() {
    Ink ink;
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            if (PixelAt(x, y) != 0) {
                ink.insert({x, y});
            }
        }
    }
    return ink;
}

Ink InkOf(const std::string& text, int x, int y) {
    ClearTarget();
    DrawTextLine(x, y, text.c_str(), White, 0);
    return InkOnCanvas();
}

// The ink moved by (dx, dy), keeping only what lands on the surface.
Ink Shifted(const Ink& ink, long long dx, long long dy) {
    Ink moved;
    for (auto [x, y] : ink) {
        long long nx = x + dx;
        long long ny = y + dy;
        if (nx >= 0 && nx < ScreenWidth && ny >= 0 && ny < ScreenHeight) {
            moved.insert({static_cast<int>(nx), static_cast<int>(ny)});
        }
    }
    return moved;
}

// The stage-select screen's lines, as the game keeps them.
const char* const MenuLines[] = {
    "Stage1",
    "Stage8",
    "・操作",
    "←→　　：バーの移動",
    "Ｚ　　　：玉の発射",
    "Ｚ＋←→：バーの高速移動",
    "Ｘ　　　：ポーズ画面",
    "Ｑ　　　：自爆",
};

class TextDrawing : public DrawingCoreTest {
  protected:
    void SetUp() override {
        DrawingCoreTest::SetUp();
        ASSERT_TRUE(HasDefaultFont()) << "the machine needs a Japanese Gothic face (fonts-ipafont-gothic)";
    }
};

TEST_F(TextDrawing, EachLineIsOneFlatColourWithinItsSixteenRows) {
    for (const char* line : MenuLines) {
        SCOPED_TRACE(line);
        ClearTarget();
        ASSERT_EQ(DrawTextLine(3, 100, line, White, 0), 0);
        Ink ink = InkOnCanvas();
        ASSERT_FALSE(ink.empty());
        for (auto [x, y] : ink) {
            EXPECT_EQ(PixelAt(x, y), White) << "no shades between glyph and background at " << x << "," << y;
            EXPECT_GE(y, 100);
            EXPECT_LT(y, 116);
            EXPECT_GE(x, 3);
        }
    }
}

// Pinned for the default face, IPAGothic at 16 pixels: the baseline lies 14 rows below the line's top
// (its ascent of 14.08 pixels, the fraction dropped), so capitals end on row 12 and descenders reach row 14.
TEST_F(TextDrawing, StageLineSitsOnTheFacesBaselineAtFixedPitch) {
    Ink ink = InkOf("Stage1", 0, 100);
    ASSERT_FALSE(ink.empty());
    int left = ScreenWidth, right = -1, top = ScreenHeight, bottom = -1;
    for (auto [x, y] : ink) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    EXPECT_EQ(top, 102);
    EXPECT_EQ(bottom, 114);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 44);
    Ink capital = InkOf("E", 0, 100);
    EXPECT_EQ(
        std::max_element(capital.begin(), capital.end(), [](auto a, auto b) { return a.second < b.second; })
            ->second,
        112);
}

TEST_F(TextDrawing, ALineDrawnAgainInAnotherColourShowsOnlyTheSecondColour) {
    FillBox(0, 40, 200, 41, 0x00FF00, 1); // something under the text that must show between its glyphs
    Ink background = InkOnCanvas();
    DrawTextLine(0, 32, "Stage3", White, 0);
    Ink white = InkOnCanvas();
    DrawTextLine(0, 32, "Stage3", LightRed, 0);
    EXPECT_EQ(InkOnCanvas(), white);
    int red = 0;
    for (auto [x, y] : white) {
        Color pixel = PixelAt(x, y);
        EXPECT_TRUE(pixel == LightRed || (pixel == 0x00FF00 && background.count({x, y}) == 1))
            << x << "," << y;
        red += pixel == LightRed;
    }
    EXPECT_GT(red, 20);
    EXPECT_GT(std::count_if(background.begin(), background.end(),
                            [](auto p) { return PixelAt(p.first, p.second) == 0x00FF00; }),
              100)
        << "pixels around the glyphs are left alone";
}

TEST_F(TextDrawing, SpacesAndBrokenBytesOnlyMoveThePenByTheirAdvance) {
    const Ink alone = InkOf("Ｚ", 40, 60);
    ASSERT_FALSE(alone.empty());
    struct Case {
        const char* prefix;
        int shift;
    };
    const Case cases[] = {
        {" ", 8},                // half-width space
        {"\xe3\x80\x80", 16},    // full-width space U+3000: a full-width advance
        {"A", 8},                // a half-width letter
        {"Ｚ", 16},              // a full-width letter
        {"\xff", 0},             // a byte that never starts UTF-8
        {"\x80", 0},             // a stray continuation byte
        {"\xe3\x80", 0},         // a sequence cut short by the next character
        {"\xc0\xaf", 0},         // an overlong '/'
        {"\xed\xa0\x80", 0},     // a surrogate
        {"\xf4\x90\x80\x80", 0}, // past U+10FFFF
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "prefix of " << std::string(c.prefix).size() << " bytes, shift " << c.shift);
        Ink prefixInk = InkOf(c.prefix, 40, 60);
        Ink both = InkOf(std::string(c.prefix) + "Ｚ", 40, 60);
        Ink expected = Shifted(alone, c.shift, 0);
        expected.insert(prefixInk.begin(), prefixInk.end());
        EXPECT_EQ(both, expected);
        if (c.prefix[0] != 'A' && std::string(c.prefix) != "Ｚ") {
            EXPECT_TRUE(prefixInk.empty()) << "spaces and skipped bytes draw nothing";
        }
    }
}

TEST_F(TextDrawing, TextPartlyOffTheSurfaceKeepsItsOnSurfacePixels) {
    const std::string text = "Ｚ操g";
    const Ink reference = InkOf(text, 100, 100);
    struct Position {
        int x, y;
    };
    const Position positions[] = {{-5, -5},           {630, 470},       {-20, 100},      {600, -10},
                                  {INT_MIN, INT_MAX}, {INT_MAX - 5, 0}, {0, INT_MIN + 3}};
    for (Position p : positions) {
        SCOPED_TRACE(testing::Message() << "at " << p.x << "," << p.y);
        EXPECT_EQ(InkOf(text, p.x, p.y), Shifted(reference, 1LL * p.x - 100, 1LL * p.y - 100));
    }
}

TEST_F(TextDrawing, WithoutAFontTextDrawsNothingAndTheGameGoesOn) {
    EXPECT_FALSE(OpenFontFile("/nonexistent/font.ttf"));
    EXPECT_FALSE(HasDefaultFont());
    EXPECT_EQ(DrawTextLine(0, 0, "Stage1", White, 0), 0);
    EXPECT_TRUE(InkOnCanvas().empty());
    EXPECT_TRUE(OpenDefaultFont());
    EXPECT_FALSE(InkOf("Stage1", 0, 0).empty());
    EXPECT_EQ(DrawTextLine(0, 0, nullptr, White, 0), -1);
}

TEST_F(TextDrawing, GlyphsAreDrawnOnceAndKeptAcrossFrames) {
    const Glyph* first = GlyphOf(U'操');
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->ink, nullptr);
    DrawTextLine(0, 0, "・操作", White, 0);
    const Glyph* again = GlyphOf(U'操');
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->ink, first->ink);
    EXPECT_EQ(first->advance, 16 * 64);
}

// A catalog letters listed lines in another language, whole lines only, until it is taken back.
TEST_F(TextDrawing, CatalogDrawsTheTranslationOfAListedLine) {
    const TextTranslation catalog[] = {{"・操作", "- Controls"}, {"Ｘ　　　：ポーズ画面", "X : pause"}};
    const Ink japanese = InkOf("・操作", 0, 144);
    const Ink english = InkOf("- Controls", 0, 144);
    ASSERT_NE(japanese, english);
    SetTextTranslations(catalog, 2);
    EXPECT_EQ(InkOf("・操作", 0, 144), english);
    EXPECT_EQ(InkOf("Ｘ　　　：ポーズ画面", 0, 0), InkOf("X : pause", 0, 0));
    EXPECT_NE(InkOf("・操作 ", 0, 144), english); // whole lines only: this one is not listed
    SetTextTranslations(nullptr, 0);
    EXPECT_EQ(InkOf("・操作", 0, 144), japanese);
}

} // namespace
