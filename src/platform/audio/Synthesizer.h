// The FluidSynth synthesizer that renders the tunes, with the game's settings and a soundfont.
#pragma once

#include <fluidsynth.h>

#include <string>
#include <vector>

struct Synthesizer {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    bool wholeSoundfont = false; // rather than one tune's cut
    bool readsCuts = false;      // FluidSynth has the loader of tunes' cuts
};

// A synthesizer with the game's rate, gain, voices and interpolation and no soundfont yet; false, with a
// line on stderr, when FluidSynth cannot make one.
bool NewSynthesizer(Synthesizer& synthesizer);
// Loads the soundfont FluidSynth's loaders open by `name`; false with FluidSynth's first complaint in
// `error`, which goes to no other log.
bool LoadSoundfont(fluid_synth_t* synth, const char* name, std::string& error);
// Where the whole General MIDI set may be, in the order tried: FluidSynth's own choice, then the usual
// places.
std::vector<std::string> WholeSoundfontPaths(fluid_settings_t* settings);
// Slow: reads the whole of the first General MIDI soundfont that loads into a synthesizer NewSynthesizer
// made, for when the tunes' own file fails. False, with a message on stderr and the synthesizer
// destroyed, when none can be loaded.
bool LoadWholeSoundfont(Synthesizer& synthesizer);
// A synthesizer that held the tunes' cuts made again on the same settings, with the whole set loaded as
// above. Settings made anew would ask the process's audio libraries for their devices again, and SDL's
// may be held by an audio device whose opening hangs (WaitForSynthesizerSettings).
bool RemakeWithWholeSoundfont(Synthesizer& synthesizer);
void DestroySynthesizer(Synthesizer& synthesizer);
