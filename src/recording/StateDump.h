// One line of JSON per frame: the state a frame left behind and the sound and music calls it made.
#pragma once

#include <string>

#include "game/GameState.h"
#include "platform/audio/CallLog.h"

// The name of the GameState field holding `handle` ("SndHit"), "-1" for -1, else the number itself.
std::string SoundHandleName(const GameState& state, int handle);

// Appends the frame's object and a line end to `out`. Doubles are written in their shortest form that
// reads back to the same value, so two dumps are equal exactly when the states are.
void AppendStateDump(std::string& out, const GameState& state, int frame, const SoundCallLog& calls);

// A hash of the state as its dump writes it (without the frame's number and calls): two states have
// the same fingerprint when their dumps agree.
std::string StateFingerprint(const GameState& state);
