// The FluidSynth synthesizer that renders the tunes, made with the first General MIDI soundfont that loads.
#pragma once

#include <fluidsynth.h>

struct Synthesizer {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
};

// Slow: reads the whole soundfont. False, with a message on stderr, when no soundfont can be loaded.
bool CreateSynthesizer(Synthesizer& synthesizer);
void DestroySynthesizer(Synthesizer& synthesizer);
