// Drawing the play screen back to front: bar, ball, blocks, shots, hearts, then the overlay or the effects.
#include "game/DrawPlayFrame.h"

#include "game/CellGeometry.h"
#include "game/GameState.h"
#include "game/Paddle.h"
#include "game/Pixels.h"
#include "game/Pools.h"
#include "platform/Draw.h"

namespace {

// Paints in call order, so later pictures cover earlier ones. The helpers only read the state;
// DrawPlayFrame changes it through AgeEffects alone, and only without an overlay, so effects are
// neither drawn nor aged here while an overlay is up. A lost ball hides the bar as well as the
// ball.
void DrawBarAndBall(const GameState& state) {
    // A held ball blinks: hidden in one frame of every three.
    const bool shown =
        state.BallMode == BallFlying || (state.BallMode == BallHeld && state.FrameCount % 3 != 0);
    if (!shown) {
        return;
    }
    DrawImage(state.PaddleX - PaddleHalfWidth, PaddleTopY, state.ImgBar, 1);
    DrawImage(PixelOf(state.Ball.x) - 4, PixelOf(state.Ball.y) - 4, state.ImgBall, 1);
}

void DrawBlocks(const GameState& state) {
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            const int kind = state.BlockGrid[column][row];
            // Kind 1 uses picture 0 and kind 10 picture 9; an empty cell would index -1.
            if (kind < 1 || kind > BlockPictureCount) {
                continue;
            }
            // Pictures of neighbouring columns overlap: column 0 spans x 8 to 56 and column 1
            // starts at 32, so the right-hand one is drawn on top.
            const CellBox box = CellBoxOf(column, row);
            DrawImage(box.left, box.top, state.ImgBlock[kind - 1], 1);
        }
    }
}

void DrawShots(const GameState& state) {
    for (const Shot& shot : state.Shots) {
        if (shot.active == 1) {
            DrawImage(PixelOf(shot.x - 4), PixelOf(shot.y - 4), state.ImgBullet, 1);
        }
    }
}

void DrawHearts(const GameState& state) {
    for (int i = 0; i < state.Lives; ++i) {
        DrawImage(24 * i, 456, state.ImgHeart, 1);
    }
}

void DrawPausePanel(const GameState& state) {
    DrawImage(160, 160, state.ImgPause, 1);
    // The entry under the cursor is drawn stretched to 240 by 90 pixels; any value other than 0
    // selects the second.
    if (state.MenuCursor == 0) {
        DrawImageStretched(200, 280, 440, 370, state.ImgPause1, 1);
        DrawImage(240, 385, state.ImgPause2, 1);
    } else {
        DrawImageStretched(200, 370, 440, 460, state.ImgPause2, 1);
        DrawImage(240, 295, state.ImgPause1, 1);
    }
}

void DrawEffects(const GameState& state) {
    for (const Effect& effect : state.Effects) {
        // The age range also keeps the radius lookup in bounds: age 1 reads entry 0 and age 6
        // reads entry 5.
        if (effect.style == EffectFree || effect.age < 1 || effect.age > 6) {
            continue;
        }
        if (effect.style == EffectRing) {
            DrawCircleOutline(PixelOf(effect.x), PixelOf(effect.y), RingRadiusByAge[effect.age - 1],
                              ColorOf(255, 255, 0), 0);
        } else if (effect.style == EffectFlash) {
            // ApplyBlockHit stores a flash at the cell's top left corner, but a ring at its
            // centre, so only the flash adds the block's size.
            FillBox(PixelOf(effect.x), PixelOf(effect.y), PixelOf(effect.x + BlockWidth),
                    PixelOf(effect.y + BlockHeight), ColorOf(255, 255, 255), 1);
        }
    }
}

} // namespace

void DrawPlayFrame(GameState& state) {
    DrawBarAndBall(state);
    DrawBlocks(state);
    DrawShots(state);
    DrawHearts(state);
    switch (state.Overlay) {
    case OverlayGameOver:
        DrawImage(160, 240, state.ImgGameOver, 1);
        break;
    case OverlayClear:
        DrawImage(160, 240, state.ImgClear, 1);
        break;
    case OverlayPause:
        DrawPausePanel(state);
        break;
    case OverlayNone:
        DrawEffects(state);
        AgeEffects(state);
        break;
    }
}
