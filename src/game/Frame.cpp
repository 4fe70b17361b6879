// Start-up and the frame: the order of every step is the game's timing, so it is kept exactly.
#include "game/Frame.h"

#include <ctime>

#include "game/Assets.h"
#include "game/Ball.h"
#include "game/BlockPass.h"
#include "game/Controls.h"
#include "game/Overlays.h"
#include "game/Paddle.h"
#include "game/Pools.h"
#include "game/Screens.h"
#include "game/Shots.h"
#include "platform/Draw.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Window.h"

int StartGame(GameState& state, const GameRunOptions& options) {
    ChangeWindowMode(1);
    SetWindowTitle("Zembrak");
    if (InitPlatform() != 0) {
        return -1;
    }
    const std::uint32_t seed =
        options.overrideSeed ? options.seed : static_cast<std::uint32_t>(std::time(nullptr));
    SeedRandom(seed);
    LoadAssets(state);
    SetFirstValues(state);
    // SetFirstValues leaves this field alone, and so does ReturnToTitle, so the choice holds for
    // every stage until the program ends.
    state.StagesInARow = options.stagesInARow ? 1 : 0;
    SetDrawTarget(DrawTargetBack);
    return 0;
}

void SetFirstValues(GameState& state) {
    state.Ball = Ball{};
    state.Ball.x = 320;
    state.Ball.y = HeldBallY;
    state.PaddleX = 320;
    state.SpiralStep = 0;
    LoadBallPicture(state);
    state.BallMode = BallLost;
    ClearPools(state);
    state.HeldLast = HeldFlags{};
    state.Screen = ScreenTitle;
    state.Overlay = OverlayNone;
    // LoadStageFile adds its count to BlocksLeft instead of setting it, so the field must be 0
    // before a stage is loaded.
    state.BlocksLeft = 0;
    state.MenuCursor = 0;
    state.FrameCount = 0;
    state.BlockHitThisFrame = 0;
    state.JingleStarted = 0;
    // Left open by the rules until a stage starts; the end-of-frame step reads them on the title.
    state.Lives = 0;
    state.RecoveryTimer = 0;
}

void UpdatePlay(GameState& state) {
    MoveBar(state);
    LaunchBall(state);
    // Opening the pause does not cut this frame short: the steps below still run, and the menu
    // takes over in the next frame.
    OpenPauseOnB(state);
    DropBall(state);
    // The ball moves before the wall, block and bar tests, so they all judge its new position.
    MoveBall(state);
    MoveShots(state);
    BounceOffWalls(state.Ball, state.SndHit);
    // The bar is brought back inside its limits before BounceOffBar reads PaddleX.
    ClampBar(state);
    BlockPass(state);
    BounceOffBar(state.Ball, state.PaddleX, state.ButtonsDown.Left, state.ButtonsDown.Right, state.SndHit);
    CheckBallLost(state);
    CheckShotHits(state);
}

bool UpdatePlayScreen(GameState& state) {
    switch (state.Overlay) {
    case OverlayNone:
        UpdatePlay(state);
        break;
    case OverlayPause:
        UpdatePauseMenu(state);
        break;
    case OverlayGameOver:
    case OverlayClear:
        if (!UpdateEndOverlay(state)) {
            return false;
        }
        break;
    }
    // ReturnToTitle sets BlocksLeft to 0, so a frame that goes back to the title also gets
    // OverlayClear here. EndOfFrame then does nothing on the title, and StartStage resets the
    // overlay.
    ApplyClearRule(state);
    state.FrameCount += 1;
    // The count runs under overlays too and stays in 0 to 999: 999 becomes 1000 and then 0.
    if (state.FrameCount == 1000) {
        state.FrameCount = 0;
    }
    // A menu handled above may have left play in this very frame, so the screen is tested again
    // before drawing.
    if (state.Screen == ScreenTitle) {
        DrawImage(0, 0, state.ImgTitle, 1);
    } else {
        DrawPlayFrame(state);
    }
    return true;
}

void EndOfFrame(GameState& state) {
    if (state.Overlay == OverlayNone) {
        StepRecoveryTimer(state);
        ApplyGameOverRule(state);
    } else if (state.Overlay == OverlayGameOver) {
        state.BallMode = BallLost;
    }
}

FrameResult RunFrame(GameState& state) {
    if (PumpMessages() != 0) {
        return FrameLoopEnds;
    }
    if (IsKeyDown(KeyEscape) != 0) {
        return FrameLoopEnds;
    }
    ClearTarget();
    return StepFrame(state, ReadPadState(InputKeyboardAndPad1), true);
}

FrameResult StepFrame(GameState& state, unsigned int padBits, bool shown) {
    DecodeButtons(state.ButtonsDown, padBits);
    switch (state.Screen) {
    case ScreenTitle:
        UpdateTitle(state);
        break;
    case ScreenStageSelect:
        if (!UpdateStageSelect(state)) {
            return FrameStageFailed;
        }
        break;
    case ScreenPlay:
        if (!UpdatePlayScreen(state)) {
            return FrameStageFailed;
        }
        break;
    }
    // Only the present depends on `shown`. The drawing has already run, and must, because
    // DrawPlayFrame also ages the effects.
    if (shown) {
        PresentFrame();
    }
    EndOfFrame(state);
    // Latching last makes a press count once: with A down in frames 10 to 12, NewlyPressedA holds
    // in frame 10 only, even if the screen changes in between.
    LatchButtons(state);
    return FrameGoesOn;
}
