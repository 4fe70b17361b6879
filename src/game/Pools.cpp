// The effect and shot pools.
#include "game/Pools.h"

// Hands out slots of fixed arrays in GameState, so nothing is allocated during play. An effect
// slot is free while its style is EffectFree and a shot slot while its active is 0; other fields
// of a freed slot may hold old values. Spawning therefore fills the fields anew.
void SpawnEffect(GameState& state, int style, double x, double y) {
    for (Effect& effect : state.Effects) {
        if (effect.style == EffectFree) {
            effect.x = x;
            effect.y = y;
            effect.style = style;
            effect.age = 1;
            return;
        }
    }
}

void AgeEffects(GameState& state) {
    for (Effect& effect : state.Effects) {
        if (effect.style == EffectFree) {
            continue;
        }
        // An effect spawned at age 1 reaches 6 after five calls, and the sixth call frees it.
        if (effect.age == 6) {
            effect.style = EffectFree;
        } else {
            effect.age += 1;
        }
    }
}

int FirstFreeShot(const GameState& state) {
    // The scan starts from 0 each time, so the lowest free slot is reused first.
    for (int slot = 0; slot < PoolSize; ++slot) {
        if (state.Shots[slot].active == 0) {
            return slot;
        }
    }
    return -1;
}

bool SpawnShot(GameState& state, double x, double y, double angle, double speed) {
    const int slot = FirstFreeShot(state);
    if (slot < 0) {
        return false;
    }
    Shot& shot = state.Shots[slot];
    shot.x = x;
    shot.y = y;
    shot.angle = angle;
    shot.speed = speed;
    shot.active = 1;
    return true;
}

void ClearPools(GameState& state) {
    for (Effect& effect : state.Effects) {
        effect.style = EffectFree;
        effect.age = 0;
    }
    for (Shot& shot : state.Shots) {
        shot = Shot{};
    }
}
