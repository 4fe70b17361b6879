// The play screen drawn from the state: bar and ball, blocks, shots, hearts, then overlay or effects.
#pragma once

struct GameState;

// Radius of a ring effect at ages 1 to 6.
constexpr int RingRadiusByAge[6] = {1, 10, 17, 23, 26, 28};

// Draws the play screen; in frames without an overlay it ends by ageing the effects.
void DrawPlayFrame(GameState& state);
