// Readers for the shipped files' headers and contents, just deep enough for the content tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace content {

// Returns the whole file as raw bytes. A file that cannot be opened gives an empty vector and no
// error, which the readers below then report as not valid.
inline std::vector<unsigned char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The path starts from the source folder fixed at build time, so the tests find data/ from any
// working directory.
inline std::string DataPath(const std::string& name) {
    return std::string(ZEMBRAK_SOURCE_DIR) + "/data/" + name;
}

// Reads a little-endian number of up to four bytes by starting from the last byte: 10 02 gives
// 0x0210, or 528. An offset past the end throws std::out_of_range through at(). The result is
// unsigned, so callers cast it where the field is signed.
inline unsigned Le(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    unsigned v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | b.at(at + static_cast<std::size_t>(i));
    }
    return v;
}

// The big-endian counterpart, for PNG and MIDI fields: 01 E0 gives 0x01E0, or 480. It throws past
// the end in the same way.
inline unsigned Be(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    unsigned v = 0;
    for (int i = 0; i < bytes; ++i) {
        v = (v << 8) | b.at(at + static_cast<std::size_t>(i));
    }
    return v;
}

// The sizes may be filled in even when valid is false, so check valid before using them.
struct PictureHeader {
    bool valid = false;
    int width = 0, height = 0;
    bool alpha = false;
};

// A 24-bit uncompressed bottom-up BMP or an 8-bit RGBA PNG; anything else is not valid.
inline PictureHeader ReadPictureHeader(const std::vector<unsigned char>& b) {
    PictureHeader h;
    // The BMP file header takes 14 bytes and the info header 40, so more than 54 bytes means that
    // all the fields read here exist.
    if (b.size() > 54 && b[0] == 'B' && b[1] == 'M') {
        // Height is signed in a BMP, and a negative one marks rows stored top-down. The cast keeps
        // the sign so that the check below can refuse such files.
        const int height = static_cast<std::int32_t>(Le(b, 22, 4));
        h.valid = Le(b, 14, 4) == 40 && Le(b, 28, 2) == 24 && Le(b, 30, 4) == 0 && height > 0;
        h.width = static_cast<int>(Le(b, 18, 4));
        h.height = height;
    } else if (b.size() > 33 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G') {
        // The PNG signature takes 8 bytes and the IHDR chunk's length and type 8 more, which puts
        // width at 16, height at 20, bit depth at 24 and colour type at 25.
        h.width = static_cast<int>(Be(b, 16, 4));
        h.height = static_cast<int>(Be(b, 20, 4));
        h.valid = b[24] == 8 && b[25] == 6;
        h.alpha = true;
    }
    return h;
}

// Pixel (x, y) of a 24-bit bottom-up BMP as 0xRRGGBB.
inline unsigned BmpPixel(const std::vector<unsigned char>& b, int x, int y) {
    const int w = static_cast<int>(Le(b, 18, 4)), h = static_cast<int>(Le(b, 22, 4));
    // BMP rows are padded to a multiple of four bytes: 5 pixels take 15 bytes, stored as 16.
    const std::size_t stride = static_cast<std::size_t>((w * 3 + 3) / 4 * 4);
    // The file's own offset field says where the pixels start. Row 0 is the top of the picture but
    // is stored last, hence h - 1 - y. Neither x nor y is checked against the size, so callers
    // must stay inside the picture.
    const std::size_t at =
        Le(b, 10, 4) + stride * static_cast<std::size_t>(h - 1 - y) + 3 * static_cast<std::size_t>(x);
    return (b.at(at + 2) << 16) | (b.at(at + 1) << 8) | b.at(at);
}

// samples holds the values of all channels, so its size divided by channels is the number of
// frames. valid is set only once a 16-bit data chunk has been read after the format.
struct Wave {
    bool valid = false;
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<int> samples; // interleaved
};

inline Wave ReadWave(const std::vector<unsigned char>& b) {
    Wave w;
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        return w;
    }
    bool haveFormat = false;
    // Walks the chunks, each an 8-byte header of id and size followed by its body. Chunks with
    // other ids are stepped over.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
        const std::size_t size = Le(b, at + 4, 4);
        if (at + 8 + size > b.size()) {
            return w;
        }
        if (id == "fmt ") {
            w.format = static_cast<int>(Le(b, at + 8, 2));
            w.channels = static_cast<int>(Le(b, at + 10, 2));
            w.rate = static_cast<int>(Le(b, at + 12, 4));
            w.bits = static_cast<int>(Le(b, at + 22, 2));
            haveFormat = true;
        } else if (id == "data" && haveFormat && w.bits == 16) {
            // The cast to 16 bits restores the sign: 00 80 reads as 0x8000 and becomes -32768. A
            // lone odd byte at the end is dropped.
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                w.samples.push_back(static_cast<std::int16_t>(Le(b, at + 8 + i, 2)));
            }
            w.valid = true;
        }
        // RIFF chunks start on even offsets, so an odd body has a pad byte that its size leaves
        // out: a size of 3 moves on by 12.
        at += 8 + size + (size & 1);
    }
    return w;
}

// Channels count from 0, so the drum channel that musicians call 10 is 9 here. The on and off
// times are ticks from the start of the track.
struct MidiNote {
    int channel, key, on, off;
};

// A tick of -1 means that no such event was met.
struct MidiTrack {
    int endTick = -1;
    std::vector<MidiNote> notes;
    int unmatchedOffs = 0; // note-offs with no note sounding
    int openAtEnd = 0;     // notes still sounding at the end of the track
    int firstNoteTick = -1;
    int lastSetupTick = -1; // the latest program change, tempo or time signature
    std::vector<int> programs;
};

// The starting values are those a MIDI file has when it sets nothing: 120 quarters a minute in
// 4/4. With a division of 480, 6/8 gives 480 * 4 * 6 / 8 = 1440 ticks a bar, and 960 ticks at the
// default tempo last one second.
struct Midi {
    bool valid = false;
    int format = 0, division = 0;
    int usPerQuarter = 500000, beats = 4, unit = 4;
    std::vector<MidiTrack> tracks;
    int TicksPerBar() const { return division * 4 * beats / unit; }
    double SecondsOf(int ticks) const { return ticks / static_cast<double>(division) * usPerQuarter / 1e6; }
};

// Reads a Standard MIDI File whose tempo never changes after the start (as the game's tunes are written).
inline Midi ReadMidi(const std::vector<unsigned char>& b) {
    Midi m;
    if (b.size() < 14 || std::string(b.begin(), b.begin() + 4) != "MThd") {
        return m;
    }
    m.format = static_cast<int>(Be(b, 8, 2));
    const int count = static_cast<int>(Be(b, 10, 2));
    m.division = static_cast<int>(Be(b, 12, 2));
    std::size_t at = 8 + Be(b, 4, 4);
    for (int t = 0; t < count; ++t) {
        if (at + 8 > b.size() ||
            std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4) != "MTrk") {
            return m;
        }
        const std::size_t end = at + 8 + Be(b, at + 4, 4);
        if (end > b.size()) {
            return m;
        }
        MidiTrack track;
        std::vector<std::pair<int, int>> sounding; // (channel * 128 + key, start tick)
        std::size_t p = at + 8;
        int tick = 0;
        // Kept between events for running status: an event that starts with a byte below 0x80
        // reuses the last status and begins directly with its data.
        unsigned char status = 0;
        // Reads a variable-length number, seven bits a byte, while the high bit is set: 83 60
        // gives 3 * 128 + 96 = 480. It moves p forward, so calls must follow the file's order.
        auto varLen = [&]() {
            unsigned v = 0;
            unsigned char c = 0;
            do {
                c = b.at(p++);
                v = (v << 7) | (c & 0x7F);
            } while (c & 0x80);
            return static_cast<int>(v);
        };
        while (p < end && track.endTick < 0) {
            tick += varLen();
            if (b.at(p) & 0x80) {
                status = b.at(p++);
            }
            if (status == 0xFF) {
                const unsigned char type = b.at(p++);
                const int len = varLen();
                if (type == 0x2F) {
                    track.endTick = tick;
                } else if (type == 0x51) {
                    m.usPerQuarter = static_cast<int>(Be(b, p, 3));
                    track.lastSetupTick = std::max(track.lastSetupTick, tick);
                } else if (type == 0x58) {
                    m.beats = b.at(p);
                    // The time signature stores its lower number as a power of two: 3 means
                    // eighths.
                    m.unit = 1 << b.at(p + 1);
                    track.lastSetupTick = std::max(track.lastSetupTick, tick);
                }
                // The declared length skips the body of every meta event, including the types not
                // read above.
                p += static_cast<std::size_t>(len);
                continue;
            }
            const int kind = status & 0xF0, channel = status & 0x0F;
            // Program change and channel pressure carry one data byte; the events handled below
            // are read with two.
            if (kind == 0xC0 || kind == 0xD0) {
                if (kind == 0xC0) {
                    track.programs.push_back(b.at(p));
                    track.lastSetupTick = std::max(track.lastSetupTick, tick);
                }
                p += 1;
                continue;
            }
            const int key = b.at(p), velocity = b.at(p + 1);
            p += 2;
            // A note-on with velocity 0 counts as a note-off, so it falls through to the next
            // branch.
            if (kind == 0x90 && velocity > 0) {
                sounding.emplace_back(channel * 128 + key, tick);
                if (track.firstNoteTick < 0) {
                    track.firstNoteTick = tick;
                }
            } else if (kind == 0x80 || kind == 0x90) {
                // New notes are added at the back and the search runs from the front, so when a
                // key is struck twice the earlier note closes first.
                auto it = std::find_if(sounding.begin(), sounding.end(),
                                       [&](const auto& s) { return s.first == channel * 128 + key; });
                if (it == sounding.end()) {
                    ++track.unmatchedOffs;
                } else {
                    // Notes are stored as they close, so the list is in order of their ends, not
                    // their starts.
                    track.notes.push_back(MidiNote{channel, key, it->second, tick});
                    sounding.erase(it);
                }
            }
        }
        track.openAtEnd = static_cast<int>(sounding.size());
        m.tracks.push_back(track);
        // The next track is found from the declared length, not from where the events stopped.
        at = end;
    }
    // Reached only when every track the header counts was read; the earlier returns leave valid
    // false though some tracks may be filled in.
    m.valid = true;
    return m;
}

} // namespace content
