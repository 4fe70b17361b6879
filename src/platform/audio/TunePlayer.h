// Plays a TuneScore on a FluidSynth synthesizer block by block, keeping time exactly as FluidSynth's own
// file player does, loop and end included, so the tunes sound sample for sample as they did through it.
// Unlike that player, it never reads the file again when the tune loops: a loop reparsed the whole file on
// the audio thread, thousands of allocations in one block.
#pragma once

#include <fluidsynth.h>

#include <cstddef>
#include <vector>

#include "platform/audio/TuneScore.h"

// The most work a tune may ask of one 64-frame block (1.3 ms): an event counts 1, a system exclusive
// message 16 and 1 more for every 16 of its bytes. The game's tunes ask 45 at most; at this bound a block
// still renders in about its own time. A tune with a tempo of a microsecond a quarter, or a million
// messages at one tick, asks for millions, and one such block held the audio thread for seconds. A tune
// past the bound is stopped in that block.
constexpr int MaxBlockWork = 256;

class TunePlayer {
  public:
    // Starts `score` (which must outlive the play) from its beginning at the next block. Allocates; call it
    // where allocating is allowed.
    void Start(const TuneScore& score, bool loop);
    void Stop();
    bool Playing() const { return score_ != nullptr && !finished_; }
    // Stopped, silenced, for asking a block for more than MaxBlockWork.
    bool Overran() const { return overran_; }
    // The most work a block has asked for since Start.
    int BusiestBlock() const { return busiestBlock_; }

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
    bool SendDueEvents(fluid_synth_t* synth, const std::vector<ScoreEvent>& track, TrackPosition& at,
                       unsigned ticks);
    void Overrun(fluid_synth_t* synth);
    void Send(fluid_synth_t* synth, const ScoreEvent& event) const;
    bool EndOfSinglePlay(fluid_synth_t* synth, unsigned msec);

    const TuneScore* score_ = nullptr;
    bool loop_ = false;
    bool loaded_ = false;   // FluidSynth's player has its file loaded
    bool finished_ = false; // a single play is over and the synthesizer reset
    long long blocks_ = 0;  // rendered since Start
    bool overran_ = false;
    int blockWork_ = 0; // asked of the block being run
    int busiestBlock_ = 0;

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
