// Building blocks of the sound effects: oscillators, noise, filters and envelopes in plain arithmetic.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int SampleRate = 44100;

// sin(2 pi turns) from a polynomial, so the result is the same in every build.
double SineTurns(double turns);

// A sound being built, as doubles; written out scaled to a peak near full scale.
struct Sound {
    std::vector<double> samples;
    explicit Sound(double seconds) : samples(static_cast<std::size_t>(seconds * SampleRate)) {}
    int Size() const { return static_cast<int>(samples.size()); }
};

enum class Wave { Sine, Triangle, Square, Saw };

// One voice: a wave whose frequency glides from f0 to f1 over its length, shaped by an envelope that
// rises over `attack` seconds and falls as (1 - t)^decayPower to zero at the end.
struct Tone {
    Wave wave = Wave::Sine;
    double start = 0; // seconds
    double length = 0.1;
    double f0 = 440, f1 = 440;
    double level = 1.0;
    double attack = 0.002;
    int decayPower = 2;
    double vibratoDepth = 0; // fraction of the frequency
    double vibratoRate = 6;  // Hz
};
void AddTone(Sound& sound, const Tone& tone);

// White noise through a one-pole low-pass whose cutoff coefficient glides from c0 to c1 (0..1),
// with the same envelope shape as a tone.
struct Noise {
    double start = 0, length = 0.1;
    double level = 1.0;
    double c0 = 0.5, c1 = 0.5;
    double attack = 0.001;
    int decayPower = 2;
    bool highPass = false;
    std::uint32_t seed = 1;
};
void AddNoise(Sound& sound, const Noise& noise);

// Scales the peak to `peak` of full scale, fades the ends over a few milliseconds so they never click,
// and writes a 16-bit mono RIFF WAVE file.
bool WriteWave(const std::string& path, Sound sound, double peak, std::string& error);
