// The look every panel shares, the game's own: its font, white lettering with the chosen line in the
// stage select's light red, on black boxes framed in white, all on whole pixels of the 640 x 480 frame.
#pragma once

#include "platform/Draw.h"

Color PanelWhite();
Color PanelChosen();
Color PanelDim();

constexpr int PanelLineHeight = 16;

// A black box with a one-pixel white frame over x1..x2-1, y1..y2-1.
void DrawPanelBox(int x1, int y1, int x2, int y2);
// The x at which `text` stands centred on the frame.
int CentredX(const char* text);
// One line in a box just large enough for it, centred on the frame with its top at `y`.
void DrawBoxedLine(int y, const char* text, Color color);
