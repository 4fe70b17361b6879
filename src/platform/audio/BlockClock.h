// A hook at the start of each block a FluidSynth synthesizer renders, where FluidSynth runs its own file
// player: after the events sent before the block took effect, before the block is rendered. Events sent
// there sound from the next block, as the player's do. FluidSynth offers that place only to players, so the
// clock is a player of a silent file that lasts three weeks, which calls the hook as its tick advances.
#pragma once

#include <fluidsynth.h>

// Starts a clock on `synth` calling `hook(data, tick)` once a block from the next block on. Renders one block
// itself, in which FluidSynth reads the clock's file (allocating): call it off the audio thread, while the
// synthesizer is silent or its output is to be dropped anyway. Null when FluidSynth cannot make a player.
fluid_player_t* StartBlockClock(fluid_synth_t* synth, handle_midi_tick_func_t hook, void* data);
void StopBlockClock(fluid_player_t*& clock);
