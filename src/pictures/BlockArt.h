// The look of each block kind, shared by the block sheet and the title picture.
#pragma once

#include "pictures/Canvas.h"

constexpr int BlockWidth = 48;
constexpr int BlockHeight = 24;

// Draws the 48 x 24 picture of block kind 1 to 9 (10 is the spare piece) with its top-left at (x, y).
void DrawBlock(Canvas& canvas, int x, int y, int kind);
