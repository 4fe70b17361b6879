// The pause menu, the game-over and clear overlays, and the rules that raise them.
#include "game/Overlays.h"

#include "game/Controls.h"
#include "game/Screens.h"
#include "game/StageTable.h"
#include "platform/Sound.h"

// Raises and serves the overlays through the shared fields Overlay and MenuCursor. The two rules
// overwrite Overlay without looking at its old value, so if both hold, the one called later wins.
// JingleStarted makes UpdateEndOverlay start its tune once, and both ways out of that overlay
// clear it again.
void OpenPauseOnB(GameState& state) {
    if (!NewlyPressedB(state)) {
        return;
    }
    state.MenuCursor = 0;
    state.Overlay = OverlayPause;
    StartSound(state.SndPause, PlayOnce, 1);
}

void UpdatePauseMenu(GameState& state) {
    if (NewlyPressedUp(state)) {
        state.MenuCursor = state.MenuCursor <= 0 ? 1 : state.MenuCursor - 1;
        StartSound(state.SndCursor, PlayOnce, 1);
    } else if (NewlyPressedDown(state)) {
        state.MenuCursor = state.MenuCursor >= 1 ? 0 : state.MenuCursor + 1;
        StartSound(state.SndCursor, PlayOnce, 1);
    }
    // A is tested after the cursor step, so Up or Down together with A acts on the entry just
    // reached.
    if (!NewlyPressedA(state)) {
        return;
    }
    if (state.MenuCursor == 0) {
        state.Overlay = OverlayNone;
        StartSound(state.SndDecide, PlayOnce, 1);
    } else {
        ReturnToTitle(state);
    }
}

bool UpdateEndOverlay(GameState& state) {
    if (state.JingleStarted == 0) {
        HaltMusic();
        StartMusic(state.Overlay == OverlayGameOver ? GameOverTune : ClearTune, PlayOnce);
        state.JingleStarted = 1;
    }
    if (!NewlyPressedA(state)) {
        return true;
    }
    // A run ends at its eighth clear or at a game over, as a single stage does. Its next stage starts as
    // the stage select starts one; the fanfare needs no halt, the stage's tune replaces it.
    if (state.StagesInARow != 0 && state.Overlay == OverlayClear && state.StagePlayed < StageCount - 1) {
        state.MenuCursor = state.StagePlayed + 1;
        return StartStage(state);
    }
    ReturnToTitle(state);
    return true;
}

void ApplyClearRule(GameState& state) {
    if (state.BlocksLeft == 0) {
        state.Overlay = OverlayClear;
    }
}

void ApplyGameOverRule(GameState& state) {
    // A count of 0 still plays on; only -1 or lower ends the game.
    if (state.Lives < 0) {
        state.Overlay = OverlayGameOver;
        state.BallMode = BallLost;
    }
}
