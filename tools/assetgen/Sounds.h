// The nine sound effects of the game.
#pragma once

#include <string>

bool WriteSounds(const std::string& dir, std::string& error);
