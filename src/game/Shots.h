// The firing blocks, the shots' flight and their strikes on the bar's core.
#pragma once

#include "game/GameState.h"

// Kind 7: now and then one shot nearly straight down. Kind 9: every tenth frame a turning cross of four.
void FireFromBlock(GameState& state, int column, int row);
// Moves the active shots and frees those whose centre has left -32..672 x -32..512.
void MoveShots(GameState& state);
// While the ball flies, the first shot on the bar's core loses it; the shot flies on.
void CheckShotHits(GameState& state);
