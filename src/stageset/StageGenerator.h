// Stages made from a number: the same seed and difficulty give the same grid on every machine, so a
// date can name one stage for every player.
#pragma once

#include <cstdint>
#include <string>

#include "game/GameState.h"

constexpr int LowestDifficulty = 1;
constexpr int HighestDifficulty = 5;

// The grid of candidate `seed` at `difficulty` (clamped to the range above). Blocks stand whole, two
// columns wide, mirrored about the field's middle; nothing here checks that the stage can be cleared.
void GenerateStage(std::uint64_t seed, int difficulty, int (&grid)[GridColumns][GridRows]);

// The grid as a stage file's text: fifteen rows of digits, each ended by CR LF.
std::string StageText(const int (&grid)[GridColumns][GridRows]);

// The seed a calendar day stands for (its number of days since 1970-01-01, mixed), and the difficulty
// the day asks: an easy Monday rising to a hard weekend.
std::uint64_t DaySeed(int year, int month, int day);
int DayDifficulty(int year, int month, int day);

// Reads "YYYY-MM-DD" into a real calendar day; false for anything else.
bool ParseDate(const std::string& text, int& year, int& month, int& day);
