// The play screen's overlays: the pause menu and its entry, the game-over and clear overlays and their rules.
#pragma once

#include "game/GameState.h"

// B newly pressed during play opens the pause menu on entry 0.
void OpenPauseOnB(GameState& state);
// Up and Down move between the two entries; A resumes or goes back to the title.
void UpdatePauseMenu(GameState& state);
// The jingle once, then A goes back to the title, or in a run from a cleared stage on to the next.
// false when that stage's file cannot be read: the program must end with status -1.
bool UpdateEndOverlay(GameState& state);
// With no block left to break the stage is cleared, whatever the overlay was.
void ApplyClearRule(GameState& state);
// After the recovery timer: a Lives count below 0 ends the game.
void ApplyGameOverRule(GameState& state);
