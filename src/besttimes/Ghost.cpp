// Stepping the ghost's game: its own state, its own random stream, and every call it makes quiet.
#include "besttimes/Ghost.h"

#include "besttimes/UnseenFrame.h"
#include "platform/Random.h"
#include "recording/InputScript.h"

void Ghost::Load(const Recording& recording, int startFrame) {
    recording_ = recording;
    // Start-up's first values are the state's own; the ghost loads no pictures and no sounds, so its
    // handles stay -1 and its calls would find nothing even were they not quiet.
    game_ = GameState{};
    game_.StagesInARow = recording.stagesInARow ? 1 : 0;
    random_ = RandomStream{};
    {
        QuietFrames quiet(&random_);
        SeedRandom(recording.seed);
    }
    clock_ = RunClock{};
    startFrame_ = startFrame;
    frame_ = 0;
    playerFrames_ = 0;
    atStage_ = false;
    over_ = startFrame < 0 || startFrame >= recording.endFrame;
}

void Ghost::LoadFirstStart(const Recording& recording, int stage) {
    Load(recording, 0);
    startFrame_ = -1;
    stage_ = stage;
    over_ = recording.endFrame <= 0;
}

void Ghost::PlayOneFrame() {
    const FrameResult result = StepUnseenFrame(game_, InputAt(recording_.script, frame_));
    const ClockEvents events = clock_.Note(game_);
    if (result != FrameGoesOn || frame_ + 1 >= recording_.endFrame) {
        over_ = true;
    }
    if (frame_ == startFrame_) {
        atStage_ = events.stageStarted;
        over_ = over_ || !atStage_;
    } else if (startFrame_ < 0 && !atStage_) {
        atStage_ = events.stageStarted && game_.StagePlayed == stage_;
    } else if (atStage_ && events.stageEnded) {
        over_ = true;
    }
    ++frame_;
}

void Ghost::Follow(int playerFrames) {
    if (over_) {
        return;
    }
    playerFrames_ = playerFrames;
    QuietFrames quiet(&random_);
    for (int budget = FramesPerFollow; budget > 0 && !over_; --budget) {
        if (atStage_ && clock_.Stage().frames >= playerFrames) {
            return;
        }
        PlayOneFrame();
    }
}

bool Ghost::Shows() const {
    return atStage_ && !over_ && clock_.Stage().frames == playerFrames_;
}

GhostPose Ghost::Pose() const {
    return {game_.Ball.x, game_.Ball.y, game_.BallMode, game_.PaddleX};
}
