// The frame loop's order (game/Frame.cpp, RunFrame) with the input given instead of read.
#include "records/UnseenFrame.h"

#include "game/Controls.h"

FrameResult StepUnseenFrame(GameState& state, const FrameInput& input) {
    if (input.close || input.escape) {
        return FrameLoopEnds;
    }
    DecodeButtons(state.ButtonsDown, input.padBits);
    if (!UpdateScreen(state)) {
        return FrameStageFailed;
    }
    EndOfFrame(state);
    LatchButtons(state);
    return FrameGoesOn;
}
