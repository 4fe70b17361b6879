// The clock and the tally of the stages played and of a run, read from the state each frame leaves.
#pragma once

#include <string>

#include "game/GameState.h"

constexpr int FramesPerSecond = 60;

// One stage from its start to its end.
struct StageTally {
    int stage = 0;     // 0 to 7
    int frames = 0;    // frames in which the play update ran: neither paused nor under an overlay
    int ballsLost = 0; // to the bottom edge, to a shot or to self-destruct
};

// The whole run: all eight stages cleared one after the other, from the first.
struct RunTally {
    int frames = 0;
    int ballsLost = 0;
};

// What a frame did to the clock.
struct ClockEvents {
    bool stageStarted = false; // StartStage ran in this frame
    bool counted = false;      // the frame was a play frame of the stage: its clock went on by one
    bool cleared = false;      // the stage was cleared in this frame: its tally is final
    bool stageEnded = false;   // cleared, lost or left for the title in this frame
    bool runCleared = false;   // this clear was the eighth of a run: the run's tally is final
};

class RunClock {
  public:
    // From the afterFrame hook, with the state every frame leaves, from the first frame on. Reads only.
    ClockEvents Note(const GameState& state);

    bool InStage() const { return inStage_; }
    // The stage being played, or the last one played once it has ended.
    const StageTally& Stage() const { return stage_; }
    // The run so far; final when runCleared was reported.
    const RunTally& Run() const { return run_; }
    // A run from its first stage is under way, each stage so far cleared.
    bool RunGoingOn() const { return runStages_ > 0; }

  private:
    enum Screen lastScreen_ = ScreenTitle;
    enum Overlay lastOverlay_ = OverlayNone;
    enum BallMode lastBallMode_ = BallLost;
    int lastStagePlayed_ = 0;
    bool inStage_ = false;
    StageTally stage_;
    RunTally run_;
    int runStages_ = 0; // stages of this run cleared so far, plus the one being played; 0: no run
};

// Play frames as m:ss.cc (minutes, seconds and hundredths, the hundredths cut, not rounded).
std::string FormatPlayTime(int frames);
