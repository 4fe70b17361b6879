// The block pass and the effect of a hit on each block kind.
#include "game/BlockPass.h"

#include "game/Angles.h"
#include "game/Pools.h"
#include "game/Shots.h"
#include "platform/Sound.h"

namespace {

constexpr double BallHalfSize = 3;
constexpr double BoostSpeed = 8;
constexpr int BoostFrames = 60;

enum HitCue : int { CueHit, CueMetal };

struct KindRule {
    int newValue;
    int breaks; // 1: the cell counted in BlocksLeft is gone
    HitCue cue;
    int boost; // 1: the speed block's cue, speed and timer
    int effect;
};

// Kinds 1 to 9; any other value only turns the ball.
constexpr KindRule KindRules[9] = {
    {0, 1, CueHit, 0, EffectRing},    // 1 plain
    {1, 0, CueHit, 0, EffectFlash},   // 2 two hits
    {2, 0, CueHit, 0, EffectFlash},   // 3 three hits
    {0, 1, CueHit, 1, EffectRing},    // 4 speed
    {0, 1, CueHit, 0, EffectFree},    // 5 plain, no burst
    {6, 0, CueMetal, 0, EffectFlash}, // 6 unbreakable
    {0, 1, CueHit, 0, EffectRing},    // 7 shooter
    {0, 1, CueHit, 0, EffectFree},    // 8 plain, no burst
    {0, 1, CueHit, 0, EffectRing},    // 9 spiral shooter
};

bool Overlaps(const Ball& ball, const CellBox& box) {
    return box.left < ball.x + BallHalfSize && box.top < ball.y + BallHalfSize &&
           ball.x - BallHalfSize < box.right && ball.y - BallHalfSize < box.bottom;
}

// An edge strictly inside the ball's box along one axis.
bool EdgeWithin(double edge, double centre) {
    return centre - BallHalfSize < edge && edge < centre + BallHalfSize;
}

} // namespace

void ReflectOffBlock(Ball& ball, const CellBox& box) {
    // Three of the snaps leave the ball a pixel inside the block on purpose: a ball whose new heading
    // does not carry it away is struck again in the next frame, as the game has always played.
    const double below = box.top + 26;
    const double above = box.top - 2;
    if (EdgeWithin(box.bottom, ball.y)) {
        ball.angle = -ball.angle;
        ball.y = below;
    } else if (EdgeWithin(box.top, ball.y)) {
        ball.angle = -ball.angle;
        ball.y = above;
    } else if (EdgeWithin(box.left, ball.x)) {
        ball.angle = MirrorHorizontally(ball.angle);
        ball.x = box.left - 2;
    } else if (EdgeWithin(box.right, ball.x)) {
        ball.angle = MirrorHorizontally(ball.angle);
        ball.x = box.right + 3;
    } else if (box.top + 12 < ball.y && ball.y < box.bottom) {
        ball.angle = -ball.angle;
        ball.y = below;
    } else if (box.top < ball.y && ball.y < box.top + 12) {
        ball.angle = -ball.angle;
        ball.y = above;
    }
}

void ApplyBlockHit(GameState& state, int column, int row) {
    int& cell = state.BlockGrid[column][row];
    if (cell < 1 || cell > 9) {
        return;
    }
    const KindRule& rule = KindRules[cell - 1];
    cell = rule.newValue;
    state.BlocksLeft -= rule.breaks;
    if (rule.boost != 0) {
        state.Ball.speed = BoostSpeed;
        state.RecoveryTimer = BoostFrames;
    }
    StartSound(rule.cue == CueMetal ? state.SndMetal : state.SndHit, PlayOnce, 1);
    if (rule.boost != 0) {
        StartSound(state.SndPower, PlayOnce, 1);
    }
    const CellBox box = CellBoxOf(column, row);
    if (rule.effect == EffectRing) {
        SpawnEffect(state, EffectRing, CellCentreX(column), CellCentreY(row));
    } else if (rule.effect == EffectFlash) {
        SpawnEffect(state, EffectFlash, box.left, box.top);
    }
}

void BlockPass(GameState& state) {
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            const CellBox box = CellBoxOf(column, row);
            if (Overlaps(state.Ball, box)) {
                if (state.BlockGrid[column][row] != 0 && state.BlockHitThisFrame == 0) {
                    ReflectOffBlock(state.Ball, box);
                    state.BlockHitThisFrame = 1;
                }
                ApplyBlockHit(state, column, row);
            }
            FireFromBlock(state, column, row);
        }
    }
    state.BlockHitThisFrame = 0;
}
