// Sixty frames a second out of the browser's animation frames, whatever the display's rate.
#pragma once

// Told the time of each animation frame, says whether the game's next frame is due in it. A display of
// 60 Hz runs a frame in each; a faster one skips some; a page left hidden does not run its missed frames
// all at once when it comes back.
class FramePacer {
  public:
    static constexpr double FrameMs = 1000.0 / 60.0;
    // An animation frame this early still takes its frame: the browser's clock jitters by a little.
    static constexpr double EarlyMs = 2.0;
    // Behind by more than this, the pacer starts afresh rather than hurry.
    static constexpr double MostBehindMs = 100.0;

    bool Due(double nowMs) {
        if (!started_ || nowMs - next_ > MostBehindMs) {
            started_ = true;
            next_ = nowMs;
        }
        if (nowMs + EarlyMs < next_)
            return false;
        next_ += FrameMs;
        return true;
    }

  private:
    bool started_ = false;
    double next_ = 0.0;
};
