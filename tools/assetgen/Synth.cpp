// Oscillators, noise and the WAVE writer, using only + - * / so every build computes the same samples.
#include "assetgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Makes sounds as floating-point samples and writes them as 16-bit mono files. AddTone and
// AddNoise add onto what the sound already holds, so a cue is layered by calling them in turn, and
// the sum is not limited until WriteWave scales it to the wanted peak. Each added sample is a
// waveform or filtered noise times an Envelope. The waveforms are all sums of SineTurns, which
// takes its angle in whole turns.
double SineTurns(double turns) {
    double t = turns - std::floor(turns); // 0..1
    // Fold to -1/4..1/4 turn, where the odd Taylor series is accurate to about 1e-7.
    if (t > 0.75) {
        t -= 1.0;
    } else if (t > 0.25) {
        // The sine is mirrored about a quarter turn: 0.4 becomes 0.1, with the same value.
        t = 0.5 - t;
    }
    const double x = t * 6.283185307179586;
    const double x2 = x * x;
    return x *
           (1.0 - x2 / 6.0 * (1.0 - x2 / 20.0 * (1.0 - x2 / 42.0 * (1.0 - x2 / 72.0 * (1.0 - x2 / 110.0)))));
}

namespace {

double Envelope(double t, double length, double attack, int power) {
    // This also turns away a length of zero, so the division below cannot meet one.
    if (t < 0 || t >= length) {
        return 0;
    }
    const double rise = attack > 0 && t < attack ? t / attack : 1.0;
    const double fall = 1.0 - t / length;
    double e = 1.0;
    for (int i = 0; i < power; ++i) {
        e *= fall;
    }
    return rise * e;
}

// A wave built from its harmonics up to just below half the sample rate, so that high or gliding tones
// never fold back as whistles: every `step`-th harmonic k at 1/k^power, alternating in sign if asked.
double Harmonics(double phase, double frequency, int step, int power, bool alternate) {
    double sum = 0;
    // The frequency must be above zero, or the limit would never be reached. With step 2, k runs
    // 1, 3, 5, and (k - 1) / step counts 0, 1, 2, so every second term can change sign.
    for (int k = 1; k * frequency < 0.45 * SampleRate; k += step) {
        double a = power == 1 ? 1.0 / k : 1.0 / (static_cast<double>(k) * k);
        if (alternate && ((k - 1) / step) % 2 == 1) {
            a = -a;
        }
        sum += a * SineTurns(phase * k);
    }
    return sum;
}

double WaveAt(Wave wave, double phase, double frequency) {
    const double p = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine:
        return SineTurns(p);
    case Wave::Triangle:
        // The factors bring the sums close to 1: the full triangle series peaks at pi squared over
        // 8, about 1.234, and 0.81 of that is about 1.
        return Harmonics(p, frequency, 2, 2, true) * 0.81;
    case Wave::Saw:
        return Harmonics(p, frequency, 1, 1, false) * 0.6;
    case Wave::Square:
        return Harmonics(p, frequency, 2, 1, false) * 1.2;
    }
    return 0;
}

std::uint32_t XorShift(std::uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}

} // namespace

void AddTone(Sound& sound, const Tone& tone) {
    const int first = static_cast<int>(tone.start * SampleRate);
    const int count = static_cast<int>(tone.length * SampleRate);
    double phase = 0;
    for (int i = 0; i < count && first + i < sound.Size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const double u = static_cast<double>(i) / count;
        double f = tone.f0 + (tone.f1 - tone.f0) * u;
        if (tone.vibratoDepth > 0) {
            f *= 1.0 + tone.vibratoDepth * SineTurns(t * tone.vibratoRate);
        }
        sound.samples[static_cast<std::size_t>(first + i)] +=
            tone.level * Envelope(t, tone.length, tone.attack, tone.decayPower) * WaveAt(tone.wave, phase, f);
        // Adding up the phase keeps the wave unbroken while the pitch glides; a phase worked out
        // as f times t would run at the wrong pitch.
        phase += f / SampleRate;
    }
}

void AddNoise(Sound& sound, const Noise& noise) {
    const int first = static_cast<int>(noise.start * SampleRate);
    const int count = static_cast<int>(noise.length * SampleRate);
    // XorShift would never leave a state of 0.
    std::uint32_t seed = noise.seed ? noise.seed : 1;
    double low = 0;
    for (int i = 0; i < count && first + i < sound.Size(); ++i) {
        const double u = static_cast<double>(i) / count;
        const double white = static_cast<double>(XorShift(seed) >> 8) / 8388608.0 - 1.0;
        const double c = noise.c0 + (noise.c1 - noise.c0) * u;
        // A one-pole low-pass: c near 1 follows the noise closely, c near 0 smooths it heavily.
        // The high-pass output is what the smoothing leaves over.
        low += c * (white - low);
        const double v = noise.highPass ? white - low : low;
        sound.samples[static_cast<std::size_t>(first + i)] +=
            noise.level *
            Envelope(static_cast<double>(i) / SampleRate, noise.length, noise.attack, noise.decayPower) * v;
    }
}

bool WriteWave(const std::string& path, Sound sound, double peak, std::string& error) {
    const int n = sound.Size();
    const int fadeIn = SampleRate * 2 / 1000, fadeOut = SampleRate * 6 / 1000;
    // The fades take the first and last samples to 0, so the sound does not click. They come
    // before the peak search, so the scaling fits the samples as written.
    for (int i = 0; i < n; ++i) {
        double& v = sound.samples[static_cast<std::size_t>(i)];
        if (i < fadeIn) {
            v *= static_cast<double>(i) / fadeIn;
        }
        if (i >= n - fadeOut) {
            v *= static_cast<double>(n - 1 - i) / fadeOut;
        }
    }
    double top = 0;
    for (double s : sound.samples) {
        top = std::max(top, s < 0 ? -s : s);
    }
    // Silence has to stop here, because the scaling below divides by `top`.
    if (top == 0) {
        error = path + ": the sound is silent";
        return false;
    }
    std::vector<unsigned char> out;
    auto put = [&out](unsigned v, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out.push_back(static_cast<unsigned char>(v >> (8 * i)));
        }
    };
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    put(36u + 2u * static_cast<unsigned>(n), 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(SampleRate, 4);
    put(SampleRate * 2, 4);
    put(2, 2);
    put(16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put(2u * static_cast<unsigned>(n), 4);
    for (int i = 0; i < n; ++i) {
        const double v = sound.samples[static_cast<std::size_t>(i)] / top * peak;
        const int q = std::clamp(static_cast<int>(std::floor(v * 32767.0 + 0.5)), -32767, 32767);
        // The mask keeps the two's complement form, so -1 is stored as FF FF.
        put(static_cast<unsigned>(q) & 0xFFFFu, 2);
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // fclose stands first in the test so that the file is closed even after a short write; it can
    // also report a failed flush.
    if (std::fclose(f) != 0 || !ok) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
