// The look-ahead flight: the game's own ball, wall and block operations on a silent copy of the state.
#include "stagecheck/Ghost.h"

#include <algorithm>

#include "game/Ball.h"
#include "game/BlockPass.h"

namespace {

void Silence(GameState& g) {
    g.SndHit = g.SndMetal = g.SndPower = g.SndShot = g.SndCrash = -1;
}

bool Overlaps(const Ball& ball, const CellBox& b) {
    return b.left < ball.x + 3 && b.top < ball.y + 3 && ball.x - 3 < b.right && ball.y - 3 < b.bottom;
}

// The block pass without the firing check, over the few cells near the ball, in the pass's order.
void GhostBlockPass(GameState& g) {
    // A snap moves the ball at most 26 pixels, so a margin of 32 covers every cell it can reach.
    const int r0 = std::max(0, static_cast<int>(g.Ball.y - 3 - 32) / CellPitch - 1);
    const int r1 = std::min(GridRows - 1, static_cast<int>(g.Ball.y + 3 + 32) / CellPitch);
    const int c0 = std::max(0, static_cast<int>(g.Ball.x - 3 - (GridLeft + BlockWidth) - 32) / CellPitch - 1);
    const int c1 = std::min(GridColumns - 1, static_cast<int>(g.Ball.x + 3 + 32) / CellPitch);
    if (g.Ball.y - 3 > GridBottom + 32) {
        return;
    }
    bool bounced = false;
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            if (!Overlaps(g.Ball, CellBoxOf(c, r))) {
                continue;
            }
            if (g.BlockGrid[c][r] != 0 && !bounced) {
                ReflectOffBlock(g.Ball, CellBoxOf(c, r));
                bounced = true;
            }
            ApplyBlockHit(g, c, r);
        }
    }
}

bool InCatchBand(const Ball& ball) {
    return ball.y > 442 && ball.y <= 450;
}

// One frame of flight; true when the ball ends it in the catch band.
bool GhostFrame(GameState& g) {
    MoveBall(g);
    BounceOffWalls(g.Ball, -1);
    GhostBlockPass(g);
    const bool caught = InCatchBand(g.Ball);
    if (!caught) {
        StepRecoveryTimer(g);
    }
    return caught;
}

} // namespace

void PredictLanding(const GameState& state, int horizon, Landing& out) {
    out.lands = false;
    if (state.BallMode != BallFlying) {
        return;
    }
    out.state = state;
    Silence(out.state);
    for (int k = 1; k <= horizon; ++k) {
        if (GhostFrame(out.state)) {
            out.lands = true;
            out.frames = k;
            return;
        }
        if (out.state.Ball.y > 480) {
            return;
        }
    }
}

double ScoreFlight(GameState g, int horizon) {
    Silence(g);
    double score = 0;
    for (int t = 1; t <= horizon; ++t) {
        int before[GridColumns][GridRows];
        std::copy(&g.BlockGrid[0][0], &g.BlockGrid[0][0] + GridColumns * GridRows, &before[0][0]);
        const bool caught = GhostFrame(g);
        for (int c = 0; c < GridColumns; ++c) {
            for (int r = 0; r < GridRows; ++r) {
                if (before[c][r] != g.BlockGrid[c][r]) {
                    score += (g.BlockGrid[c][r] == 0 ? 100.0 : 40.0) * (1.0 - t / (2.0 * horizon));
                }
            }
        }
        // The first few frames leave the bar: a catch then is not the next one.
        if ((caught && t > 4) || g.Ball.y > 480) {
            break;
        }
    }
    return score;
}
