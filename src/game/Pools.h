// The fixed effect and shot pools: claimed from slot 0 upwards, a request with no free slot is dropped.
#pragma once

#include "game/GameState.h"

// Claims the first free effect slot with age 1; nothing happens when all are busy.
void SpawnEffect(GameState& state, int style, double x, double y);
// Ages every busy effect; one shown at age 6 is freed.
void AgeEffects(GameState& state);
// Claims the first free shot slot; false (and no change) when all are active.
bool SpawnShot(GameState& state, double x, double y, double angle, double speed);
// The first free shot slot, or -1.
int FirstFreeShot(const GameState& state);
// Every effect and shot slot freed, every field 0.
void ClearPools(GameState& state);
