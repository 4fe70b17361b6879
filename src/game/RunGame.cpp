// The game's entry: start-up, the loop until Escape, a closed window or an unreadable stage, and the end.
#include "game/RunGame.h"

#include "game/Frame.h"
#include "platform/Window.h"

int RunGame(const GameRunOptions& options) {
    GameState state;
    if (StartGame(state, options) != 0) {
        return -1;
    }
    int status = 0;
    for (int frame = 0;; ++frame) {
        const FrameResult result = RunFrame(state);
        if (result == FrameLoopEnds) {
            break;
        }
        if (result == FrameStageFailed) {
            status = -1;
            break;
        }
        if (options.afterFrame != nullptr) {
            options.afterFrame(state, frame, options.user);
        }
    }
    ShutdownPlatform();
    return status;
}
