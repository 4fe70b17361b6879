// The screens around play: the title, the stage-select menu, the start of a stage and the way back.
#pragma once

#include "game/GameState.h"

// A newly pressed leads to the stage-select screen and nothing is drawn; otherwise the title picture.
void UpdateTitle(GameState& state);
// The text with the cursor as it stood, the cursor step, then A starts the chosen stage and draws it.
// false when the stage file cannot be read: the program must end with status -1.
bool UpdateStageSelect(GameState& state);
// Starts the stage under MenuCursor: resets the play state, plays the cue, starts the stage's tune and
// loads its file. false as above.
bool StartStage(GameState& state);
// Halts the music and puts the ball, the bar and the screen back as the title wants them.
void ReturnToTitle(GameState& state);
