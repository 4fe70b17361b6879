// The panels' shared look.
#include "app/overlay/PanelLook.h"

// Holds the colours and boxes that the panels draw with, placing centred text by its measured
// width.
Color PanelWhite() {
    return ColorOf(255, 255, 255);
}

Color PanelChosen() {
    return ColorOf(255, 128, 128);
}

Color PanelDim() {
    return ColorOf(128, 128, 128);
}

void DrawPanelBox(int x1, int y1, int x2, int y2) {
    // The black fill, one pixel smaller on each side, leaves the white showing as the frame.
    FillBox(x1, y1, x2, y2, PanelWhite(), 1);
    FillBox(x1 + 1, y1 + 1, x2 - 1, y2 - 1, ColorOf(0, 0, 0), 1);
}

int CentredX(const char* text) {
    return (ScreenWidth - TextLineWidth(text)) / 2;
}

void DrawBoxedLine(int y, const char* text, Color color) {
    constexpr int Margin = 6;
    const int x = CentredX(text);
    DrawPanelBox(x - Margin, y - Margin / 2, x + TextLineWidth(text) + Margin, y + PanelLineHeight + Margin / 2);
    DrawTextLine(x, y, text, color, 0);
}
