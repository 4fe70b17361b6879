// Where the cell of column c and row r lies on the screen: the one place the block pass, the firing
// blocks, the drawing, the stage checker and the stage editor all take the grid's pixels from.
#pragma once

#include "game/GameState.h"

// Columns are half a block apart, so the boxes of neighbouring columns overlap by half their width;
// rows are a whole block apart and never overlap.
constexpr int GridLeft = 8;
constexpr int CellPitch = 24;
constexpr int BlockWidth = 48;
constexpr int BlockHeight = 24;
// Below the last row, and right of the last column's pitch (a block there reaches 16 pixels further).
constexpr int GridBottom = GridRows * CellPitch;
constexpr int GridRight = GridLeft + GridColumns * CellPitch;

// A cell's rectangle on the screen, the size of a block picture; right and bottom lie just outside it.
struct CellBox {
    int left;
    int top;
    int right;
    int bottom;
};

constexpr CellBox CellBoxOf(int column, int row) {
    return CellBox{GridLeft + CellPitch * column, CellPitch * row, GridLeft + BlockWidth + CellPitch * column,
                   BlockHeight + CellPitch * row};
}
constexpr int CellCentreX(int column) {
    return GridLeft + BlockWidth / 2 + CellPitch * column;
}
constexpr int CellCentreY(int row) {
    return BlockHeight / 2 + CellPitch * row;
}

// The column and row whose pitch square (the cell's left half) holds the pixel (x, y); false outside
// the grid.
constexpr bool CellAtPoint(int x, int y, int& column, int& row) {
    if (x < GridLeft || x >= GridRight || y < 0 || y >= GridBottom) {
        return false;
    }
    column = (x - GridLeft) / CellPitch;
    row = y / CellPitch;
    return true;
}
