// The invariants of the game's state that hold after every frame, whatever the player does.
#pragma once

#include "game/GameState.h"

// The first invariant `state` breaks, in words, or nullptr when it keeps them all.
const char* BrokenInvariant(const GameState& state);
