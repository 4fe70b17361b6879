// The title, the stage-select menu, starting a stage and returning to the title.
#include "game/Screens.h"

#include "game/Controls.h"
#include "game/DrawPlayFrame.h"
#include "game/Paddle.h"
#include "game/Pools.h"
#include "game/StageFile.h"
#include "game/StageSelectText.h"
#include "game/StageTable.h"
#include "platform/Draw.h"
#include "platform/Sound.h"

// Moves the game between title, stage select and play by writing Screen and resetting the fields
// the next screen relies on. MenuCursor carries the choice: stage select or StartNextStage sets
// it, and StartStage turns it into StagePlayed. StartStage does not reset the ball, the bar,
// BlocksLeft or JingleStarted, so ReturnToTitle or StartNextStage must have done so before.
void UpdateTitle(GameState& state) {
    if (NewlyPressedA(state)) {
        state.Screen = ScreenStageSelect;
        state.MenuCursor = 0;
        state.BallMode = BallLost;
        StartSound(state.SndDecide, PlayOnce, 1);
        return;
    }
    DrawImage(0, 0, state.ImgTitle, 1);
}

bool UpdateStageSelect(GameState& state) {
    // Drawn before the cursor moves, so a step shows on the next call.
    DrawStageSelectText(state.MenuCursor);
    if (NewlyPressedUp(state)) {
        state.MenuCursor = state.MenuCursor == 0 ? StageCount - 1 : state.MenuCursor - 1;
        StartSound(state.SndCursor, PlayOnce, 1);
    } else if (NewlyPressedDown(state)) {
        state.MenuCursor = state.MenuCursor == StageCount - 1 ? 0 : state.MenuCursor + 1;
        StartSound(state.SndCursor, PlayOnce, 1);
    }
    if (NewlyPressedA(state)) {
        // The choice uses the cursor after this call's step, not the one just drawn.
        if (!StartStage(state)) {
            return false;
        }
        DrawPlayFrame(state);
    }
    return true;
}

bool StartStage(GameState& state) {
    // The ball at rest above the bar's centre, no block and no jingle: as the title leaves them, and as a
    // run's cleared stage must leave them for the next.
    state.Ball = Ball{};
    state.PaddleX = 320;
    state.BlocksLeft = 0;
    state.JingleStarted = 0;
    state.BallMode = BallHeld;
    state.Lives = 2;
    state.RecoveryTimer = 0;
    state.Screen = ScreenPlay;
    state.Overlay = OverlayNone;
    state.FrameCount = 0;
    state.SpiralStep = 0;
    ClearPools(state);
    state.StagePlayed = state.MenuCursor;
    StartSound(state.SndDecide, PlayOnce, 1);
    const StageEntry& stage = StageTable[state.MenuCursor];
    StartMusic(stage.tune, PlayLoop);
    return LoadStageFile(stage.file, state);
}

void ReturnToTitle(GameState& state) {
    HaltMusic();
    state.Ball.x = 320;
    state.Ball.y = HeldBallY;
    // Overlay and Lives keep their values here; StartStage resets them.
    state.Screen = ScreenTitle;
    state.Ball.angle = 0;
    state.BlocksLeft = 0;
    state.Ball.speed = 0;
    state.PaddleX = 320;
    state.BallMode = BallLost;
    state.JingleStarted = 0;
    StartSound(state.SndDecide, PlayOnce, 1);
}
