// The soak's invariants, each a plain look at the state; a broken one names itself.
#include "soak/SoakChecks.h"

#include <cmath>

#include "game/Paddle.h"
#include "game/StageFile.h"
#include "game/StageTable.h"

namespace {

bool Finite(double value) {
    return std::isfinite(value);
}

bool AllDoublesFinite(const GameState& state) {
    const Ball& ball = state.Ball;
    if (!Finite(ball.x) || !Finite(ball.y) || !Finite(ball.angle) || !Finite(ball.speed)) {
        return false;
    }
    for (const Effect& effect : state.Effects) {
        if (!Finite(effect.x) || !Finite(effect.y)) {
            return false;
        }
    }
    for (const Shot& shot : state.Shots) {
        if (!Finite(shot.x) || !Finite(shot.y) || !Finite(shot.angle) || !Finite(shot.speed)) {
            return false;
        }
    }
    return true;
}

// The pools are fixed arrays, so their size caps the busy slots; what can go wrong is a slot that is
// neither free nor busy in a form the game makes, which would also throw the count of busy slots off.
bool PoolSlotsValid(const GameState& state) {
    for (const Effect& effect : state.Effects) {
        const bool free = effect.style == EffectFree;
        const bool busy =
            (effect.style == EffectRing || effect.style == EffectFlash) && effect.age >= 1 && effect.age <= 6;
        if (!free && !busy) {
            return false;
        }
    }
    for (const Shot& shot : state.Shots) {
        if (shot.active != 0 && shot.active != 1) {
            return false;
        }
    }
    return true;
}

// The stage-select menu's cursor is also the stage being played; the pause menu has two lines.
bool CursorInItsMenu(const GameState& state) {
    const bool pauseMenu = state.Screen == ScreenPlay && state.Overlay == OverlayPause;
    const int lines = pauseMenu ? 2 : StageCount;
    return state.MenuCursor >= 0 && state.MenuCursor < lines;
}

} // namespace

const char* BrokenInvariant(const GameState& state) {
    if (state.Screen == ScreenPlay && state.BlocksLeft != CountBreakableBlocks(state.BlockGrid)) {
        return "BlocksLeft differs from the blocks on the grid that are neither 0 nor 6";
    }
    if (!CursorInItsMenu(state)) {
        return "MenuCursor is outside its menu";
    }
    if (state.Lives < -1) {
        return "Lives is below -1";
    }
    if (!AllDoublesFinite(state)) {
        return "a double of the state is NaN or infinite";
    }
    if (!PoolSlotsValid(state)) {
        return "a pool slot is neither free nor busy";
    }
    if (state.FrameCount < 0 || state.FrameCount > 999) {
        return "FrameCount is outside 0-999";
    }
    if (state.PaddleX < PaddleMinX || state.PaddleX > PaddleMaxX) {
        return "the bar is outside the field";
    }
    return nullptr;
}
