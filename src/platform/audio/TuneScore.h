// A checked MIDI file read once, on the game's thread, into the events the tune player sends: playing it,
// however often it loops, reads nothing and allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

struct PreparedTune;

// One timed event of a track, as FluidSynth's file reader keeps it: events it drops (names, markers, time
// and key signatures, empty system exclusive messages) hand their time on to the next one kept.
struct ScoreEvent {
    enum class Kind : std::uint8_t { Channel, SystemExclusive, Text, Tempo, EndOfTrack };
    std::uint32_t delta = 0; // ticks since the track's previous event
    Kind kind = Kind::Channel;
    std::uint8_t status = 0; // a channel message's status without its channel
    std::uint8_t channel = 0;
    int param1 = 0; // key, controller, program, pressure, 14-bit bend; microseconds a quarter for a tempo
    int param2 = 0; // velocity, value or key pressure
    std::uint32_t dataOffset = 0; // a system exclusive message's bytes in TuneScore::data, without F0 and F7
    std::uint32_t dataLength = 0;
};

struct TuneScore {
    int ticksPerQuarter = 0;
    double externalBpm = 0.0; // for SMPTE timing, as PreparedTune has it
    std::vector<std::vector<ScoreEvent>> tracks;
    std::vector<unsigned char> data;

    // The tick of the last event of the longest track: where a single play ends.
    int LengthTicks() const;
};

// Reads a tune PrepareTune passed. Never fails on such a file; on any other it keeps what it could read.
TuneScore ReadTuneScore(const PreparedTune& tune);
