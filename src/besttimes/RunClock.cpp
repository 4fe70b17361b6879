// Telling stage starts, play frames, lost balls and ends apart from the states before and after a frame.
#include "besttimes/RunClock.h"

#include <cstdio>

#include "game/StageTable.h"

ClockEvents RunClock::Note(const GameState& state) {
    ClockEvents events;
    const bool wasPlaying = lastScreen_ == ScreenPlay;
    const bool onStage = state.Screen == ScreenPlay;
    // From the stage select, or in a run from A on the last stage's clear, the next stage's number.
    events.stageStarted =
        onStage && (!wasPlaying || (lastOverlay_ == OverlayClear && state.StagePlayed != lastStagePlayed_));
    if (events.stageStarted) {
        const bool firstOfRun = !wasPlaying && state.StagesInARow != 0 && state.StagePlayed == 0;
        const bool nextOfRun = wasPlaying && runStages_ > 0;
        if (firstOfRun) {
            run_ = RunTally{};
            runStages_ = 1;
        } else if (nextOfRun) {
            ++runStages_;
        } else {
            runStages_ = 0;
        }
        inStage_ = true;
        stage_ = StageTally{};
        stage_.stage = state.StagePlayed;
    } else if (inStage_ && wasPlaying && lastOverlay_ == OverlayNone) {
        // The play update ran: the frame counts, and so does a ball it lost.
        events.counted = true;
        ++stage_.frames;
        if (lastBallMode_ != BallLost && state.BallMode == BallLost) {
            ++stage_.ballsLost;
        }
    }
    if (inStage_ && (!onStage || state.Overlay == OverlayClear || state.Overlay == OverlayGameOver)) {
        inStage_ = false;
        events.stageEnded = true;
        events.cleared = onStage && state.Overlay == OverlayClear;
        if (events.cleared && runStages_ > 0) {
            run_.frames += stage_.frames;
            run_.ballsLost += stage_.ballsLost;
            events.runCleared = runStages_ == StageCount;
        }
        if (!events.cleared || events.runCleared) {
            runStages_ = 0;
        }
    }
    lastScreen_ = state.Screen;
    lastOverlay_ = state.Overlay;
    lastBallMode_ = state.BallMode;
    lastStagePlayed_ = state.StagePlayed;
    return events;
}

std::string FormatPlayTime(int frames) {
    const long long hundredths = static_cast<long long>(frames) * 100 / FramesPerSecond;
    const long long seconds = hundredths / 100;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld.%02lld", seconds / 60, seconds % 60, hundredths % 100);
    return text;
}
