// The surround: the executable's picture around the frame in the real window, a border that shows the
// field's walls and a panel beside it. The frame inside stays the game's own, pixel for pixel; the game,
// its recordings and the headless backend never see the surround.
#pragma once

#include "platform/Draw.h"

// The border around the field, in the surround's pixels.
constexpr int SurroundBorderWidth = 8;

// Where the surround's parts lie, in its own pixels (the frame's, at the window's scale).
struct SurroundPlace {
    int width = 0, height = 0;  // the whole picture
    int fieldX = 0, fieldY = 0; // the frame's top-left pixel
    int panelX = 0, panelY = 0, panelWidth = 0, panelHeight = 0;
    // Nothing drawn before is left (a first picture, or a new size): everything must be drawn.
    bool fresh = false;
};

// Drawing on the surround, for the layer's DrawSurround only; cut to the picture, never over the frame.
void SurroundFill(int x1, int y1, int x2, int y2, Color color);
void SurroundText(int x, int y, const char* text, Color color);
