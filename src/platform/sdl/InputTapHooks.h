// Where the input tap sits in the real backend's calls: the reads of input, the event loop, the present.
#pragma once

#include <SDL.h>

// Each returns what the game is to see: the real reading, or the script's while watching.
unsigned int TapPadBits(unsigned int real);
int TapKeyDown(int keyCode, int real);
// The end of PumpMessages with its result; a new frame starts with each call.
int TapPumped(int result);

// True for a watch key, which the event loop then passes over.
bool TapTakesEvent(const SDL_Event& e);
// True while watching is paused and no step was asked for: the event loop keeps waiting.
bool TapHolds();
// True for a frame that fast watching does not show: PresentFrame neither shows nor paces it.
bool TapSkipsPresent();
