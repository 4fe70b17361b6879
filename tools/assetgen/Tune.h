// The tunes' text notation, read into notes, and the Standard MIDI File written from them.
//
// A tune file is plain text; '#' starts a comment that runs to the end of the line. The header comes
// first, one setting a line:
//
//     title Forest path        the name stored in the file
//     tempo 126                quarter notes per minute
//     meter 4/4                beats per bar / beat unit (the unit is 2, 4 or 8)
//     bars 24                  the tune's length; every track must fill exactly this many bars, so a
//                              looping tune ends on a bar line and leads straight back to its start
//
// Then the tracks, each opened by a line of its own and followed by its music:
//
//     track lead program 73 volume 100 pan 64 reverb 40      a melodic track (General MIDI program 0-127)
//     drums kit volume 110                                   the drum track, on MIDI channel 10
//
// (volume, pan and reverb are 0-127 and optional; the channels are given out in order, skipping 10).
//
// The music is written in the style of MML; spaces and line breaks between symbols are free:
//
//     c d e f g a b   a note; + or # after it sharpens, - flattens; then an optional length and dots
//     r               a rest, with a length like a note
//     4 8. 16         lengths: 1 whole, 2 half, 4 quarter, 8 eighth, 16, 32; 3 6 12 24 for triplets;
//                     each dot adds half as much again
//     lN              the length used when a note gives none (starts at 4)
//     oN  > <         the octave (o4 holds middle C, 60; starts at 4), one up, one down
//     vN              the velocity of the following notes, 1-127 (starts at 96)
//     qN              how much of its length a note sounds, in eighths: q8 legato, q4 staccato
//                     (starts at 7)
//     ^N              ties more length to the previous note or rest: c4^16
//     [ceg]2          a chord: the notes inside sound together for the length after the bracket;
//                     octave changes inside it (o > <) last until the closing bracket
//     ( ... )3        plays the part inside three times; repeats can nest
//     |               a bar line: an error unless it falls exactly where a bar ends
//
// In a drums track a letter names a drum instead of a pitch (octaves do not apply there):
//     k kick   s snare   w side stick   c clap   h closed hat   p pedal hat   o open hat
//     x crash  y ride    b ride bell    t high tom   m middle tom   f floor tom   n tambourine
//     u shaker  e cowbell
#pragma once

#include <string>
#include <vector>

constexpr int TicksPerQuarter = 480;

struct TuneNote {
    int tick = 0;
    int length = 0; // ticks the note sounds
    int key = 60;
    int velocity = 96;
};

struct TuneTrack {
    std::string name;
    bool drums = false;
    int channel = 0; // 0-15; 9 is the drums
    int program = 0;
    int volume = 100;
    int pan = 64;
    int reverb = 40;
    std::vector<TuneNote> notes;
};

struct Tune {
    std::string title;
    int tempo = 120;
    int beats = 4, unit = 4;
    int bars = 0;
    std::vector<TuneTrack> tracks;
    int TicksPerBar() const { return beats * TicksPerQuarter * 4 / unit; }
    int TotalTicks() const { return bars * TicksPerBar(); }
    int MicrosecondsPerQuarter() const { return 60000000 / tempo; }
    double Seconds() const {
        return TotalTicks() / static_cast<double>(TicksPerQuarter) * MicrosecondsPerQuarter() / 1e6;
    }
};

// Reads a tune; false with `error` as "NAME:LINE: what is wrong".
bool ParseTune(const std::string& text, const std::string& name, Tune& tune, std::string& error);
// A format-1 Standard MIDI File: a tempo track, then one track per tune track, every note closed by
// its note-off and every track ending at the tune's last bar line.
std::vector<unsigned char> EncodeMidi(const Tune& tune);
