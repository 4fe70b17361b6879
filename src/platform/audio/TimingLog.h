// An opt-in log of when frames begin and when a tune is cued and first heard, for measuring the desktop game.
#pragma once

// Set ZEMBRAK_TIMING_LOG to a file path to get one line per event there, in CLOCK_MONOTONIC nanoseconds:
// "frame T" at each frame's start, "tune-cue T" at each StartMusic, "tune-heard T" at the first audible
// block of the tune cued last. Unset, nothing is measured or written.
bool TimingLogWanted();
// The game thread, once a frame: writes the frame's line and any tune marks the mixer left since.
void LogFrameTiming();
// The game thread, at StartMusic.
void MarkTuneCue();
// The mixing thread: stores a time and never blocks or allocates.
void MarkTuneHeard();
