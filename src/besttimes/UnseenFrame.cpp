// The frame loop's pass with the input given instead of read, and nothing cleared or presented.
#include "besttimes/UnseenFrame.h"

FrameResult StepUnseenFrame(GameState& state, const FrameInput& input) {
    if (input.close || input.escape) {
        return FrameLoopEnds;
    }
    return StepFrame(state, input.padBits, false);
}
