// The frame loop in pieces: start-up, one pass of the loop, the play update and the end-of-frame step.
#pragma once

#include "game/DrawPlayFrame.h"
#include "game/GameState.h"
#include "game/RunGame.h"

enum FrameResult : int {
    FrameGoesOn = 0,
    // The window was closed or Escape was down: the program ends with status 0.
    FrameLoopEnds = 1,
    // A stage file could not be read: the program ends at once with status -1.
    FrameStageFailed = 2,
};

// Window mode and title, InitPlatform, the seed, every asset, the first values and the draw target.
// 0, or -1 when the platform cannot start (then nothing is loaded and the platform is not shut down).
int StartGame(GameState& state, const GameRunOptions& options);

// The first values of every field, with the ball picture loaded among them as the game always has.
void SetFirstValues(GameState& state);

// One pass of the loop: messages, Escape, clear, input, then StepFrame's steps, shown.
FrameResult RunFrame(GameState& state);

// The frame from its buttons on, for the window and for a game no one sees (the ghost): the buttons
// decoded, the screen's update and drawing, the present when `shown`, the end-of-frame step and the
// latches.
FrameResult StepFrame(GameState& state, unsigned int padBits, bool shown);

// The twelve steps of a play frame without an overlay.
void UpdatePlay(GameState& state);

// The play screen's update (by overlay), the clear rule, the count of FrameCount and the drawing.
// false when a run's next stage file cannot be read: the program must end with status -1.
bool UpdatePlayScreen(GameState& state);

// After PresentFrame: the recovery timer and the game-over rule.
void EndOfFrame(GameState& state);
