// Builders for WAVE and MIDI fixtures, and helpers that mix the output the way a backend would.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

void Append16(Bytes& bytes, unsigned value);
void Append32(Bytes& bytes, std::uint32_t value);

enum class SampleFormat { U8, S16, S24, S32, F32, F64 };

struct WaveLayout {
    SampleFormat format = SampleFormat::S16;
    int channels = 2;
    int rate = 48000;
    bool extensible = false;
};

// `frames` frames holding the constant `left` (and `right` in stereo), in a complete RIFF WAVE file.
Bytes MakeWave(const WaveLayout& layout, int frames, double left, double right = 0.0);

// A track chunk from raw event bytes (each event: delta time as a variable-length number, then the message).
Bytes MidiTrack(const Bytes& events);
Bytes MidiFile(int format, int division, std::initializer_list<Bytes> tracks);
// Appends a delta time and a message to a track's event bytes.
void MidiEvent(Bytes& events, std::uint32_t delta, std::initializer_list<unsigned char> message);
// One sustained note from 0.0 s to 0.2 s, and the end of the track at 0.5 s (480 ticks per quarter, 120 bpm),
// optionally after `silentTicks` of nothing.
Bytes ShortTune(std::uint32_t silentTicks = 0);

// Writes the bytes into a fresh file under the test's temporary directory; returns its path.
std::string WriteTempFile(const std::string& name, const Bytes& bytes);

// Mixes `frames` stereo frames in blocks of `block`, as a device callback would.
std::vector<float> Mix(int frames, int block = 256);
// Root mean square of the frames [first, first + count) of a mixed stereo buffer.
double Rms(const std::vector<float>& stereo, int first, int count);
