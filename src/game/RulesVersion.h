// The version of the game's rules: recordings made under other rules would play out differently.
#pragma once

// Raise it with any change that makes the same seed and buttons lead to another state or frame.
constexpr int RulesVersion = 1;
