// The tune player behind StartMusic and HaltMusic, as the audio core drives it.
#pragma once

#include <string>

#include "platform/audio/AudioCore.h"
#include "platform/audio/MidiCheck.h"

// A backend whose tunes play on a synthesizer of its own (the browser's page) is handed each tune the game
// cues, read and checked as ever, each stop, and the music's gain as the mixer would apply it; the mixer
// then renders no tune. The calls come on the game's thread, in the order the game makes them.
struct TuneOutlet {
    void (*play)(const PreparedTune& tune, bool loop);
    void (*halt)();
    void (*gain)(float music);
};
// Set before StartAudioCore(SoundfontLoading::Unheard); nullptr: the mixer's synthesizer again.
void SetTuneOutlet(const TuneOutlet* outlet);
// The outlet's gain, when one is set, from SetMixGains.
void TellTuneOutletGain(float music);

// Reads and checks the tune at `path` as StartMusic does; false with the reason when it cannot play.
bool ReadTuneFile(const char* path, PreparedTune& tune, std::string& error);

// Starts making the synthesizer; a tune started before it is ready waits for it, so it still starts at once.
void BeginMusic(SoundfontLoading loading);
// Waits for the soundfont loader, then discards the tune and the synthesizer.
void EndMusic();
// Writes `frames` stereo frames of the tune held over `stereoOut`; false, writing nothing, when there is
// none. The caller holds the audio lock.
bool RenderMusic(float* stereoOut, int frames);
// Replaces the tune held with `tune` (taken from), or with nothing when it is null; 0, or -1 when nothing
// plays. StartMusic calls it with what PrepareTune passed; tests hand it what the check would refuse.
int HoldTune(PreparedTune* tune, int playType);
