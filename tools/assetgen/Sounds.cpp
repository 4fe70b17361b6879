// The sound effects, one recipe each: every cue has its own pitch, direction and colour so that the
// player can tell the events apart without looking.
#include "assetgen/Sounds.h"

#include "assetgen/Synth.h"

namespace {

// Menu cursor: a short bright tick that rises a tone.
Sound Cursor() {
    Sound s(0.06);
    AddTone(s, Tone{Wave::Square, 0.0, 0.06, 1760, 1975, 0.8, 0.001, 3});
    AddTone(s, Tone{Wave::Sine, 0.0, 0.05, 3520, 3950, 0.25, 0.001, 3});
    return s;
}

// Menu decision: two bell notes a fifth apart, rising.
Sound Decide() {
    Sound s(0.34);
    for (auto [start, f] : {std::pair{0.0, 1046.5}, {0.07, 1568.0}}) {
        AddTone(s, Tone{Wave::Sine, start, 0.27, f, f, 0.7, 0.002, 3});
        AddTone(s, Tone{Wave::Sine, start, 0.12, f * 2.0, f * 2.0, 0.22, 0.001, 2});
        AddTone(s, Tone{Wave::Sine, start, 0.27, f * 1.003, f * 1.003, 0.3, 0.002, 3});
    }
    return s;
}

// Launch: a rising whoosh, the ball leaving the bar.
Sound Launch() {
    Sound s(0.2);
    AddTone(s, Tone{Wave::Triangle, 0.0, 0.19, 330, 1320, 0.8, 0.004, 2});
    AddTone(s, Tone{Wave::Sine, 0.0, 0.16, 660, 2640, 0.3, 0.004, 2});
    AddNoise(s, Noise{0.0, 0.08, 0.5, 0.6, 0.15, 0.001, 2, true, 7});
    return s;
}

// Ball hit: a short wooden knock, pleasant when it repeats many times a second.
Sound Hit() {
    Sound s(0.075);
    AddTone(s, Tone{Wave::Sine, 0.0, 0.075, 880, 700, 0.9, 0.0005, 4});
    AddTone(s, Tone{Wave::Sine, 0.0, 0.03, 2350, 2100, 0.3, 0.0005, 3});
    AddNoise(s, Noise{0.0, 0.006, 0.5, 0.7, 0.7, 0.0002, 1, true, 29});
    return s;
}

// Metal: an inharmonic clang that rings on, telling that this block will not break.
Sound Metal() {
    Sound s(0.45);
    const double f = 620;
    const double partials[][3] = {
        {1.0, 0.7, 3}, {2.76, 0.5, 4}, {5.40, 0.35, 5}, {8.93, 0.2, 6}, {1.007, 0.35, 3}};
    for (const auto& p : partials) {
        AddTone(s, Tone{Wave::Sine, 0.0, 0.45, f * p[0], f * p[0], p[1], 0.0005, static_cast<int>(p[2])});
    }
    AddNoise(s, Noise{0.0, 0.01, 0.6, 0.8, 0.8, 0.0002, 1, true, 13});
    return s;
}

// Power-up: a quick climbing arpeggio with a warble over a rising sweep.
Sound Power() {
    Sound s(0.42);
    const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0, 2637.0};
    for (int i = 0; i < 5; ++i) {
        AddTone(s, Tone{Wave::Square, i * 0.055, i == 4 ? 0.2 : 0.07, notes[i], notes[i], 0.5, 0.002, 1,
                        0.01, 18});
    }
    AddTone(s, Tone{Wave::Sine, 0.0, 0.4, 400, 1600, 0.35, 0.01, 1});
    return s;
}

// A block's shot: a bright falling zap, loud enough at a low volume.
Sound Shot() {
    Sound s(0.13);
    AddTone(s, Tone{Wave::Square, 0.0, 0.13, 2600, 700, 0.8, 0.001, 2});
    AddTone(s, Tone{Wave::Saw, 0.0, 0.09, 3900, 1100, 0.25, 0.001, 2});
    AddNoise(s, Noise{0.0, 0.03, 0.3, 0.6, 0.6, 0.001, 2, true, 4});
    return s;
}

// Crash: the ball lost, a thump and a falling rumble of debris.
Sound Crash() {
    Sound s(1.1);
    AddTone(s, Tone{Wave::Sine, 0.0, 0.5, 140, 38, 0.9, 0.003, 2});
    AddTone(s, Tone{Wave::Square, 0.0, 0.25, 420, 90, 0.3, 0.002, 2});
    AddNoise(s, Noise{0.0, 1.1, 0.8, 0.5, 0.02, 0.002, 3, false, 2});
    AddNoise(s, Noise{0.0, 0.35, 0.4, 0.6, 0.2, 0.001, 2, true, 3});
    // Late rattles of falling parts.
    AddNoise(s, Noise{0.22, 0.12, 0.25, 0.3, 0.1, 0.001, 2, true, 5});
    AddNoise(s, Noise{0.41, 0.10, 0.18, 0.3, 0.1, 0.001, 2, true, 6});
    return s;
}

// Pause: two soft notes falling, the game holding its breath.
Sound Pause() {
    Sound s(0.28);
    AddTone(s, Tone{Wave::Triangle, 0.0, 0.13, 1318.5, 1318.5, 0.8, 0.002, 2});
    AddTone(s, Tone{Wave::Triangle, 0.09, 0.19, 880.0, 880.0, 0.8, 0.002, 2});
    AddTone(s, Tone{Wave::Sine, 0.09, 0.19, 1760.0, 1760.0, 0.2, 0.002, 2});
    return s;
}

} // namespace

bool WriteSounds(const std::string& dir, std::string& error) {
    struct Cue {
        const char* file;
        Sound (*make)();
    };
    const Cue cues[] = {{"cursor5.wav", Cursor}, {"decide18.wav", Decide}, {"gun14_a.wav", Launch},
                        {"push29.wav", Hit},     {"metal13.wav", Metal},   {"power00.wav", Power},
                        {"shoot04.wav", Shot},   {"mecha02.wav", Crash},   {"decide4.wav", Pause}};
    for (const Cue& cue : cues) {
        if (!WriteWave(dir + "/" + cue.file, cue.make(), 0.93, error)) {
            return false;
        }
    }
    return true;
}
