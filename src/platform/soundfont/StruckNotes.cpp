// Reading the notes of a Standard MIDI File as the synthesizer will strike them.
#include "platform/soundfont/StruckNotes.h"

#include <cstdint>
#include <cstring>

namespace {

using Bytes = std::vector<unsigned char>;

// Builds the value from 7-bit groups, highest first, and leaves `at` past the bytes it used: 0x81
// 0x48 gives (1 << 7) | 0x48 = 200. Fails when the range ends early or a fourth byte still has its
// top bit set.
bool ReadVarLen(const Bytes& b, std::size_t& at, std::size_t end, std::uint32_t& value) {
    value = 0;
    for (int i = 0; i < 4; ++i) {
        if (at >= end) {
            return false;
        }
        const unsigned char c = b[at++];
        value = (value << 7) | (c & 0x7F);
        if ((c & 0x80) == 0) {
            return true;
        }
    }
    return false;
}

std::uint32_t ReadBig32(const unsigned char* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// `program` and `bank` are the caller's arrays, so what one track selects still holds when the
// next track is read. Notes appended before a failure stay in `notes`.
bool CollectTrackNotes(const Bytes& b, std::size_t at, std::size_t end, int (&program)[16], int (&bank)[16],
                       std::vector<StruckNote>& notes) {
    // The last channel status, reused when an event starts straight with a data byte; 0 means none
    // has been seen yet.
    unsigned char status = 0;
    while (at < end) {
        std::uint32_t delta = 0;
        if (!ReadVarLen(b, at, end, delta) || at >= end) {
            return false;
        }
        if (b[at] == 0xFF && at + 1 < end && b[at + 1] == 0x2F) {
            return true; // the player reads a track no further than its end
        }
        if (b[at] == 0xFF || b[at] == 0xF0 || b[at] == 0xF7) {
            // A meta event has a type byte before its length, a system exclusive event has none.
            // Stepping over two bytes can pass `end`, so that is tested before `end - at`, which
            // would wrap around.
            at += b[at] == 0xFF ? 2 : 1;
            std::uint32_t length = 0;
            if (at > end || !ReadVarLen(b, at, end, length) || length > end - at) {
                return false;
            }
            at += length;
            continue;
        }
        if (b[at] & 0x80) {
            status = b[at++];
        }
        if (status == 0) {
            return false;
        }
        const int channel = status & 0x0F;
        const int kind = status & 0xF0;
        // Program change and channel pressure carry one data byte, the other channel messages two.
        const std::size_t size = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
        if (end - at < size) {
            return false;
        }
        const int first = b[at];
        const int second = size == 2 ? b[at + 1] : 0;
        at += size;
        if (kind == 0xC0) {
            program[channel] = first;
        } else if (kind == 0xB0 && first == 0) {
            bank[channel] = second;
        } else if (kind == 0x90 && second > 0) {
            // A note-on with velocity 0 is a note-off and strikes nothing. Channels count from 0
            // here, so 9 is the drum channel, which ignores any bank selected on it.
            notes.push_back(StruckNote{channel == 9 ? 128 : bank[channel], program[channel], first, second});
        }
    }
    return true;
}

} // namespace

bool CollectStruckNotes(const std::vector<unsigned char>& midi, std::vector<StruckNote>& notes) {
    if (midi.size() < 14 || std::memcmp(midi.data(), "MThd", 4) != 0) {
        return false;
    }
    int program[16] = {};
    int bank[16] = {};
    std::size_t at = 8 + ReadBig32(&midi[4]);
    while (at + 8 <= midi.size()) {
        const std::size_t length = ReadBig32(&midi[at + 4]);
        // The loop condition guarantees eight bytes from `at`, so this subtraction cannot wrap,
        // while adding `length` to `at` first might.
        if (length > midi.size() - at - 8) {
            return false;
        }
        // Chunks of other types are stepped over by their length.
        if (std::memcmp(&midi[at], "MTrk", 4) == 0 &&
            !CollectTrackNotes(midi, at + 8, at + 8 + length, program, bank, notes)) {
            return false;
        }
        at += 8 + length;
    }
    return true;
}
