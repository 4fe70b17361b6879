// The game's entry: start-up, the loop until Escape, a closed window or an unreadable stage, and the end.
#include "game/RunGame.h"

#include "game/GameLoop.h"

int RunGame(const GameRunOptions& options) {
    GameLoop loop;
    if (!loop.Start(options)) {
        return -1;
    }
    while (loop.Step()) {
    }
    return loop.Status();
}
