// The frame loop's order (game/Frame.cpp, RunFrame) with the input given instead of read.
#include "besttimes/UnseenFrame.h"

#include "game/Controls.h"
#include "game/Screens.h"

FrameResult StepUnseenFrame(GameState& state, const FrameInput& input) {
    if (input.close || input.escape) {
        return FrameLoopEnds;
    }
    DecodeButtons(state.ButtonsDown, input.padBits);
    switch (state.Screen) {
    case ScreenTitle:
        UpdateTitle(state);
        break;
    case ScreenStageSelect:
        if (!UpdateStageSelect(state)) {
            return FrameStageFailed;
        }
        break;
    case ScreenPlay:
        if (!UpdatePlayScreen(state)) {
            return FrameStageFailed;
        }
        break;
    }
    EndOfFrame(state);
    LatchButtons(state);
    return FrameGoesOn;
}
