// Where a run ended: how many whole frames it played and the state the last one left, to compare a
// replay or a watched run with the recording.
#pragma once

#include <string>

#include "game/GameState.h"
#include "recording/StateDump.h"

struct RunEnd {
    int framesDone = 0;
    GameState last;

    // From RunGame's afterFrame hook.
    void Note(const GameState& state, int frame) {
        framesDone = frame + 1;
        last = state;
    }
    // As a recording's `end` line holds it.
    std::string State() const { return framesDone > 0 ? StateFingerprint(last) : "-"; }
};
