// The ghost that races the player: a record's recording played on a second game, quiet and with random
// numbers of its own, kept in step with the player's clock so that its ball and bar are where the
// record's were after as many play frames of the stage.
#pragma once

#include "besttimes/RunClock.h"
#include "game/GameState.h"
#include "platform/QuietPlay.h"
#include "recording/RecordingFile.h"

struct GhostPose {
    double ballX = 0;
    double ballY = 0;
    int ballMode = BallLost;
    int paddleX = 0;
};

class Ghost {
  public:
    // The frames a Follow may play, about 4 ms' worth: a ghost far behind (a stage late in a run's
    // recording, 70,000 frames in) catches up within a second instead of holding a frame up.
    static constexpr int FramesPerFollow = 1500;

    // Races the stage that started in frame `startFrame` of `recording`; nothing is played yet.
    void Load(const Recording& recording, int startFrame);
    // Races the first start of stage `stage` (0 to 7) in `recording`, wherever it falls: any recording
    // of a run, a record's or not, found as the ghost plays it.
    void LoadFirstStart(const Recording& recording, int stage);
    // After each of the player's frames, with the play frames the player's stage has counted so far:
    // the ghost plays on until its stage has counted as many.
    void Follow(int playerFrames);
    // In step with the player, its stage under way: its pose is the record's.
    bool Shows() const;
    GhostPose Pose() const;
    // Its stage has ended (cleared, lost) or the recording did not lead there: nothing more to show.
    bool Over() const { return over_; }
    // The frames of the recording played so far.
    int FramesPlayed() const { return frame_; }
    // The blocks its stage has left, as far as it has played.
    int BlocksLeft() const { return game_.BlocksLeft; }

  private:
    void PlayOneFrame();

    Recording recording_;
    GameState game_;
    RandomStream random_;
    RunClock clock_;
    int startFrame_ = 0; // -1: the first start of `stage_`
    int stage_ = 0;
    int frame_ = 0; // the next frame of the recording to play
    int playerFrames_ = 0;
    bool atStage_ = false;
    bool over_ = true;
};
