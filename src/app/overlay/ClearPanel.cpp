// The clear panel's lines, in a box above the clear picture, clear of the bar and the hearts; the ending's
// in a box over the whole field.
#include "app/overlay/ClearPanel.h"

#include <algorithm>
#include <vector>

#include "app/overlay/PanelLook.h"
#include "app/overlay/ResultLines.h"

namespace {

// The picture of the clear overlay starts below this line.
constexpr int PanelBottom = 236;
// Space in pixels around the text. Both panels scale it for their box edges, so a change here
// moves the two together.
constexpr int Margin = 8;
constexpr int LineStep = PanelLineHeight + 4;

// Plain leaves the switch for the white at the end, which also keeps a return on the path of a
// value outside the cases.
Color ColorOf(LineTone tone) {
    switch (tone) {
    case LineTone::New:
        return PanelChosen();
    case LineTone::Dim:
        return PanelDim();
    case LineTone::Plain:
        break;
    }
    return PanelWhite();
}

// Measures only to size the box: DrawLines centres each line by its own width. An empty list gives
// 0.
int WidestLine(const std::vector<ResultLine>& lines) {
    int width = 0;
    for (const ResultLine& line : lines) {
        width = std::max(width, TextLineWidth(line.text.c_str()));
    }
    return width;
}

void DrawLines(const std::vector<ResultLine>& lines, int top) {
    int y = top;
    for (const ResultLine& line : lines) {
        DrawTextLine(CentredX(line.text.c_str()), y, line.text.c_str(), ColorOf(line.tone), 0);
        y += LineStep;
    }
}

} // namespace

// The box's bottom edge is fixed and its top rises with the number of lines. With three lines the
// text starts at 236 - 3 * LineStep - 8, and the box 4 above that.
void DrawClearPanel(const ClearNews& news, const std::string& language, const std::string& aKey,
                    const std::string& retry) {
    const std::vector<ResultLine> lines = ClearLines(news, language, aKey, retry);
    const int width = WidestLine(lines);
    const int height = static_cast<int>(lines.size()) * LineStep;
    const int left = (ScreenWidth - width) / 2;
    const int top = PanelBottom - height - Margin;
    DrawPanelBox(left - Margin, top - Margin / 2, left + width + Margin, PanelBottom);
    DrawLines(lines, top);
}

void DrawEndingPanel(const ClearNews& news, const std::string& language, const std::string& aKey) {
    const std::vector<ResultLine> lines = EndingLines(news, language, aKey);
    // Short lines still get a box with at least half the screen's width inside its margins.
    const int width = std::max(WidestLine(lines), ScreenWidth / 2);
    const int height = static_cast<int>(lines.size()) * LineStep;
    const int left = (ScreenWidth - width) / 2;
    const int top = (ScreenHeight - height) / 2;
    // Less is added below than above (8 against 16), as the last line's step already leaves 4
    // empty pixels under its text.
    DrawPanelBox(left - 3 * Margin, top - 2 * Margin, left + width + 3 * Margin, top + height + Margin);
    DrawLines(lines, top);
}
