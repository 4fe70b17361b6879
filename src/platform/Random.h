// The game's random numbers: MT19937 with its 1998 seeding routine.
#pragma once

#include <cstdint>

void SeedRandom(std::uint32_t seed);
// A number from 0 to n inclusive: the next output u as (u * (n + 1)) >> 32.
int RandomUpTo(int n);
