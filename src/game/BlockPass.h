// The block pass: each cell tested against the ball, one bounce at most, every touched block struck.
#pragma once

#include "game/CellGeometry.h"
#include "game/GameState.h"

// Every cell row by row: bounce off the first block the ball's 6 x 6 box overlaps, strike every one it
// overlaps, give each cell its firing check; BlockHitThisFrame is clear again at the end.
void BlockPass(GameState& state);
// Turns the ball off the struck edge and sets it just outside (or on) that edge.
void ReflectOffBlock(Ball& ball, const CellBox& box);
// What a hit does to the cell's kind: break, step down, boost, ring as metal; nothing for an empty cell.
void ApplyBlockHit(GameState& state, int column, int row);
