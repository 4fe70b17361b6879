// The frame loop in passes: the end of a pass is where RunGame's loop either goes round or stops.
#include "game/GameLoop.h"

#include "game/Frame.h"
#include "platform/Window.h"

bool GameLoop::Start(const GameRunOptions& options) {
    options_ = options;
    frame_ = 0;
    status_ = 0;
    return StartGame(state_, options_) == 0;
}

bool GameLoop::Step() {
    const FrameResult result = RunFrame(state_);
    if (result == FrameLoopEnds || result == FrameStageFailed) {
        status_ = result == FrameStageFailed ? -1 : 0;
        ShutdownPlatform();
        return false;
    }
    if (options_.afterFrame != nullptr) {
        options_.afterFrame(state_, frame_, options_.user);
    }
    ++frame_;
    return true;
}
