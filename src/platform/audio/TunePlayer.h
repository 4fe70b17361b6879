// Plays a TuneScore on a FluidSynth synthesizer block by block, keeping time exactly as FluidSynth's own
// file player does, loop and end included, so the tunes sound sample for sample as they did through it.
// Unlike that player, it never reads the file again when the tune loops: a loop reparsed the whole file on
// the audio thread, thousands of allocations in one block.
#pragma once

#include <fluidsynth.h>

#include <cstddef>
#include <vector>

#include "platform/audio/TuneScore.h"

class TunePlayer {
  public:
    // Starts `score` (which must outlive the play) from its beginning at the next block. Allocates; call it
    // where allocating is allowed.
    void Start(const TuneScore& score, bool loop);
    void Stop();
    bool Playing() const { return score_ != nullptr && !finished_; }

    // Does the player's work for the block the synthesizer is about to render: sends the events due, loops
    // or ends the tune. Call it where FluidSynth runs its own player: at the start of each block, after the
    // events sent before the block (see BlockClock). Allocates nothing.
    void RunBlock(fluid_synth_t* synth);

    // The tick the tune has reached, as FluidSynth's player reports it.
    int CurrentTick() const { return curTicks_; }

  private:
    struct TrackPosition {
        std::size_t next = 0;
        unsigned ticks = 0;
    };

    void Rewind(unsigned msec);
    void UpdateTempo();
    void SendDueEvents(fluid_synth_t* synth, const std::vector<ScoreEvent>& track, TrackPosition& at,
                       unsigned ticks);
    void Send(fluid_synth_t* synth, const ScoreEvent& event) const;
    bool EndOfSinglePlay(fluid_synth_t* synth, unsigned msec);

    const TuneScore* score_ = nullptr;
    bool loop_ = false;
    bool loaded_ = false;   // FluidSynth's player has its file loaded
    bool finished_ = false; // a single play is over and the synthesizer reset
    long long blocks_ = 0;  // rendered since Start

    unsigned curMsec_ = 0;
    int startMsec_ = 0; // when the tempo last changed
    int curTicks_ = 0;
    int startTicks_ = 0;
    int midiTempo_ = 500000;
    int externalTempo_ = 0; // microseconds a quarter note from SMPTE timing; 0 follows the file's tempo
    float msecPerTick_ = 4.0f;
    int endMsec_ = -1;
    bool pedalsReleasedAtEnd_ = false;
    std::vector<TrackPosition> positions_;
};
