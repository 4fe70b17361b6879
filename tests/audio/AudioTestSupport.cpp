// Builders for WAVE and MIDI fixtures, and helpers that mix the output the way a backend would.
#include "audio/AudioTestSupport.h"

#include "platform/audio/AudioCore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

// Builds audio files byte by byte in memory, writes them to disk for the code under test, and
// measures what the mixer gives back. WAVE numbers go through the little-endian appenders here,
// while MIDI sizes and divisions are laid out high byte first. A tune is made inside out: events
// with their delta times, then a track chunk around them, then the file header before the tracks.
// Mix and Rms serve the other end, rendering blocks into one stereo buffer and taking the level of
// a stretch of it.
void Append16(Bytes& bytes, unsigned value) {
    bytes.push_back(value & 0xFF);
    bytes.push_back((value >> 8) & 0xFF);
}

void Append32(Bytes& bytes, std::uint32_t value) {
    Append16(bytes, value & 0xFFFF);
    Append16(bytes, value >> 16);
}

namespace {

int BitsOf(SampleFormat format) {
    switch (format) {
    case SampleFormat::U8:
        return 8;
    case SampleFormat::S16:
        return 16;
    case SampleFormat::S24:
        return 24;
    case SampleFormat::S32:
    case SampleFormat::F32:
        return 32;
    default:
        return 64;
    }
}

// Values run from -1 to just under 1. U8 is unsigned around 128, so 0 gives 128 and 0.5 gives 192,
// but 1.0 would give 256 and wrap to 0; 1.0 wraps in S16 too.
void AppendSample(Bytes& bytes, SampleFormat format, double value) {
    switch (format) {
    case SampleFormat::U8:
        bytes.push_back(static_cast<unsigned char>(std::lround(128 + value * 128)));
        break;
    case SampleFormat::S16:
        Append16(bytes, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(value * 32768))));
        break;
    case SampleFormat::S24: {
        // Going through a signed integer keeps the two's complement bits: -0.5 becomes -4194304,
        // or 0xFFC00000, whose low three bytes are written as 00 00 C0.
        const auto v = static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(value * 8388608)));
        bytes.push_back(v & 0xFF);
        bytes.push_back((v >> 8) & 0xFF);
        bytes.push_back((v >> 16) & 0xFF);
        break;
    }
    case SampleFormat::S32:
        Append32(bytes,
                 static_cast<std::uint32_t>(static_cast<std::int32_t>(std::llround(value * 2147483647.0))));
        break;
    case SampleFormat::F32: {
        const float f = static_cast<float>(value);
        std::uint32_t raw;
        std::memcpy(&raw, &f, sizeof raw);
        Append32(bytes, raw);
        break;
    }
    case SampleFormat::F64: {
        std::uint64_t raw;
        std::memcpy(&raw, &value, sizeof raw);
        // Low word first, so the eight bytes together are little-endian.
        Append32(bytes, raw & 0xFFFFFFFFu);
        Append32(bytes, raw >> 32);
        break;
    }
    }
}

// Seven bits to a byte, highest group first, with the top bit set on all but the last. 480 splits
// into 0x60 and 0x03 and is written as 83 60.
void AppendVarLen(Bytes& bytes, std::uint32_t value) {
    // 32 bits in groups of seven need at most five.
    unsigned char groups[5];
    int count = 0;
    // Runs at least once, so that a delta of 0 still writes its one byte.
    do {
        groups[count++] = value & 0x7F;
        value >>= 7;
    } while (value != 0);
    while (count > 1) {
        bytes.push_back(groups[--count] | 0x80);
    }
    bytes.push_back(groups[0]);
}

} // namespace

Bytes MakeWave(const WaveLayout& layout, int frames, double left, double right) {
    const bool isFloat = layout.format == SampleFormat::F32 || layout.format == SampleFormat::F64;
    const int bits = BitsOf(layout.format);
    // Bytes in one frame: 16-bit stereo gives 2 * 16 / 8 = 4, and at 48000 Hz 192000 bytes a
    // second.
    const int blockAlign = layout.channels * bits / 8;
    Bytes format;
    // The format tag: 1 is integer PCM, 3 is floating point, and 0xFFFE says that the real tag
    // stands in the extension below.
    Append16(format, layout.extensible ? 0xFFFE : (isFloat ? 3 : 1));
    Append16(format, layout.channels);
    Append32(format, layout.rate);
    Append32(format, layout.rate * blockAlign);
    Append16(format, blockAlign);
    Append16(format, bits);
    if (layout.extensible) {
        // The size of what follows in the extension: 2 bytes of valid bits, 4 of speaker mask, and
        // a 16-byte subformat made of the 2-byte tag and the 14-byte tail.
        Append16(format, 22);
        Append16(format, bits);
        Append32(format, layout.channels == 1 ? 0x4 : 0x3);
        Append16(format, isFloat ? 3 : 1);
        const unsigned char tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        format.insert(format.end(), tail, tail + sizeof tail);
    }
    Bytes data;
    for (int i = 0; i < frames; ++i) {
        AppendSample(data, layout.format, left);
        // A frame gets one sample or two, so the layout must have 1 or 2 channels to match its
        // header.
        if (layout.channels == 2) {
            AppendSample(data, layout.format, right);
        }
    }
    Bytes wave = {'R', 'I', 'F', 'F'};
    // Counts everything after this field: "WAVE", two 8-byte chunk headers and both bodies. Ten
    // 16-bit stereo frames give 4 + 8 + 16 + 8 + 40 = 76 in a file of 84 bytes.
    Append32(wave, static_cast<std::uint32_t>(4 + 8 + format.size() + 8 + data.size()));
    wave.insert(wave.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Append32(wave, static_cast<std::uint32_t>(format.size()));
    wave.insert(wave.end(), format.begin(), format.end());
    wave.insert(wave.end(), {'d', 'a', 't', 'a'});
    Append32(wave, static_cast<std::uint32_t>(data.size()));
    wave.insert(wave.end(), data.begin(), data.end());
    return wave;
}

void MidiEvent(Bytes& events, std::uint32_t delta, std::initializer_list<unsigned char> message) {
    AppendVarLen(events, delta);
    events.insert(events.end(), message);
}

Bytes MidiTrack(const Bytes& events) {
    Bytes track = {'M', 'T', 'r', 'k'};
    const auto size = static_cast<std::uint32_t>(events.size());
    // MIDI stores sizes high byte first, so Append32 cannot be used here.
    track.insert(track.end(), {static_cast<unsigned char>(size >> 24), static_cast<unsigned char>(size >> 16),
                               static_cast<unsigned char>(size >> 8), static_cast<unsigned char>(size)});
    track.insert(track.end(), events.begin(), events.end());
    return track;
}

Bytes MidiFile(int format, int division, std::initializer_list<Bytes> tracks) {
    // The header is always 14 bytes, an offset that tests rely on when they patch it. The track
    // count has one byte to itself, so at most 255 tracks fit. A division of 480 is written as 01
    // E0.
    Bytes file = {'M',
                  'T',
                  'h',
                  'd',
                  0,
                  0,
                  0,
                  6,
                  0,
                  static_cast<unsigned char>(format),
                  0,
                  static_cast<unsigned char>(tracks.size()),
                  static_cast<unsigned char>(division >> 8),
                  static_cast<unsigned char>(division & 0xFF)};
    for (const Bytes& track : tracks) {
        file.insert(file.end(), track.begin(), track.end());
    }
    return file;
}

Bytes ShortTune(std::uint32_t silentTicks) {
    Bytes events;
    MidiEvent(events, 0, {0xC0, 80}); // square lead: loud and steady while held
    // With no tempo event MIDI plays 120 quarter notes a minute, here 960 ticks a second: 192
    // ticks hold the note for 0.2 s and 288 more end the tune at 0.5 s. A silentTicks of 480 moves
    // both half a second later.
    MidiEvent(events, silentTicks, {0x90, 60, 110});
    MidiEvent(events, 192, {0x80, 60, 0});
    MidiEvent(events, 288, {0xFF, 0x2F, 0x00});
    return MidiFile(0, 480, {MidiTrack(events)});
}

namespace {

// This process's own folder, gone when it ends: another run of the tests at the same time (another
// build's, another checkout's) writes its files with the same names.
const std::string& TempFolder() {
    static const struct Folder {
        std::string path = testing::TempDir() + "zembrak_audio_" + std::to_string(getpid()) + "/";
        Folder() { std::filesystem::create_directories(path); }
        ~Folder() {
            // The overload taking an error code is used so that a failed removal cannot throw out
            // of a destructor at exit.
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } folder;
    return folder.path;
}

} // namespace

// Must be called while a test runs, since the test's name goes into the file's. The same name used
// twice in one test overwrites the first file. The stream closes on return, before the caller can
// open the path.
std::string WriteTempFile(const std::string& name, const Bytes& bytes) {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string stem = std::string(info->test_suite_name()) + "_" + info->name() + "_" + name;
    for (char& c : stem) {
        if (c == '/') {
            c = '_'; // parameterised test names hold slashes
        }
    }
    const std::string path = TempFolder() + stem;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::vector<float> Mix(int frames, int block) {
    std::vector<float> out(static_cast<std::size_t>(frames) * MixChannels);
    for (int done = 0; done < frames; done += block) {
        // The last block is cut to what remains: 1000 frames in blocks of 256 are mixed as 256,
        // 256, 256 and 232.
        MixAudio(out.data() + static_cast<std::size_t>(done) * MixChannels, std::min(block, frames - done));
    }
    return out;
}

// Averages over both channels together, so 0.5 on the left with a silent right gives about 0.354,
// not 0.5. The count must be above zero and the range must lie inside the buffer.
double Rms(const std::vector<float>& stereo, int first, int count) {
    double sum = 0.0;
    for (int i = first * MixChannels; i < (first + count) * MixChannels; ++i) {
        sum += static_cast<double>(stereo[i]) * stereo[i];
    }
    return std::sqrt(sum / (count * MixChannels));
}
