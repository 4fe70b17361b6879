// Long names in a panel: cut between characters with an ellipsis to the width given, and a list of
// stage sets with a folder name hundreds of letters long drawn inside its box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/overlay/PanelList.h"
#include "app/overlay/TextFit.h"
#include "platform/Draw.h"
#include "platform/core/DrawingCore.h"

namespace {

// One unit a character, as a fixed-width font would measure.
int Characters(const char* text) {
    int count = 0;
    for (; *text != '\0'; ++text) {
        count += (static_cast<unsigned char>(*text) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

TEST(TextFit, ALongLineIsCutBetweenCharactersWithAnEllipsisToTheWidth) {
    const struct {
        const char* text;
        int width;
        const char* fitted;
    } cases[] = {
        {"masonry", 7, "masonry"},        // fits as it is
        {"masonry", 6, "mason…"},         // six characters' room: five and the ellipsis
        {"ステージセット", 4, "ステー…"}, // never cut inside a character
        {"masonry", 1, "…"},
        {"masonry", 0, ""},
        {"", 0, ""},
    };
    for (const auto& c : cases) {
        const std::string fitted = FitText(c.text, c.width, Characters);
        EXPECT_EQ(fitted, c.fitted) << c.text << " in " << c.width;
        EXPECT_LE(Characters(fitted.c_str()), c.width);
    }
}

TEST(TextFit, ASetNamedWithHundredsOfLettersStaysInsideTheList) {
    ASSERT_TRUE(StartDrawingCore());
    ASSERT_GT(TextLineWidth("W"), 0) << "no default font to draw with";
    const std::string name(250, 'W');
    const std::vector<PanelRow> rows = {
        {"Stage sets", "", true}, {name, "refused"}, {name, ""}, {"masonry (Someone)", "playing"}};
    FillBox(0, 0, ScreenWidth, ScreenHeight, 0, 1);
    PanelList list;
    list.Reset(rows);
    list.Draw("Stages", rows, "Esc back");
    // The box spans x 48 to 591: nothing of the rows right of it, and the names end inside it.
    const std::uint32_t* pixels = BackBufferPixels();
    int outside = 0, nearEdge = 0;
    for (int y = 56; y < 56 + 4 * 20; ++y) {
        for (int x = 592; x < ScreenWidth; ++x) {
            outside += pixels[y * ScreenWidth + x] != 0 ? 1 : 0;
        }
        for (int x = 500; x < 590; ++x) {
            nearEdge += pixels[y * ScreenWidth + x] != 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(nearEdge, 0); // the name without a value runs on towards the edge, not cut short at once
    StopDrawingCore();
}

} // namespace
