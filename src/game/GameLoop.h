// The frame loop one pass at a time, for a host that calls each frame itself (a browser's animation
// frame) as RunGame's own loop does.
#pragma once

#include "game/GameState.h"
#include "game/RunGame.h"

class GameLoop {
  public:
    // StartGame. False when the platform cannot start; nothing is loaded then.
    bool Start(const GameRunOptions& options);
    // One pass of the loop and the afterFrame hook. False once the loop has ended, the platform then shut
    // down and Status() the program's exit status; call it no more then.
    bool Step();
    int Status() const { return status_; }

  private:
    GameState state_;
    GameRunOptions options_;
    int frame_ = 0;
    int status_ = 0;
};
