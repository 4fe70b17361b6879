// The block pass: each cell tested against the ball, one bounce at most, every touched block struck.
#pragma once

#include "game/GameState.h"

// A cell's rectangle on the screen: 48 x 24 at (8 + 24c, 24r); neighbouring columns overlap by half.
struct CellBox {
    int left;
    int top;
    int right;
    int bottom;
};

constexpr CellBox CellBoxOf(int column, int row) {
    return CellBox{8 + 24 * column, 24 * row, 56 + 24 * column, 24 + 24 * row};
}
constexpr int CellCentreX(int column) {
    return 32 + 24 * column;
}
constexpr int CellCentreY(int row) {
    return 12 + 24 * row;
}

// Every cell row by row: bounce off the first block the ball's 6 x 6 box overlaps, strike every one it
// overlaps, give each cell its firing check; BlockHitThisFrame is clear again at the end.
void BlockPass(GameState& state);
// Turns the ball off the struck edge and sets it just outside (or on) that edge.
void ReflectOffBlock(Ball& ball, const CellBox& box);
// What a hit does to the cell's kind: break, step down, boost, ring as metal; nothing for an empty cell.
void ApplyBlockHit(GameState& state, int column, int row);
