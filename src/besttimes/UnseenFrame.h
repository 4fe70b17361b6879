// One pass of the frame loop for a game no one sees or hears (the ghost, frames skipped unseen): the
// loop's own steps in its own order, without the window's messages, the clear and the present.
#pragma once

#include "game/Frame.h"
#include "platform/FrameInput.h"

// Call while quiet (QuietPlay.h): the screens' updates still draw and sound, into nothing.
FrameResult StepUnseenFrame(GameState& state, const FrameInput& input);
