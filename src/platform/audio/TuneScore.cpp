// Reads a checked MIDI file the way FluidSynth's file player reads it, so that the events, their ticks and
// what is dropped match it exactly.
#include "platform/audio/TuneScore.h"

#include "platform/audio/MidiCheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace {

// ReadTuneScore takes the timing from the file header, then walks the chunks after it and gives
// each one to a fresh TrackReader. The reader moves one cursor, pos_, through the track and turns
// its bytes into events with relative times. System exclusive bytes of all the tracks collect in
// the score's shared data, and the events point into it by offset. LengthTicks later adds those
// relative times up again.
constexpr int MetaText = 0x01;
constexpr int MetaLyric = 0x05;
constexpr int MetaEndOfTrack = 0x2F;
constexpr int MetaTempo = 0x51;

class TrackReader {
  public:
    TrackReader(std::span<const unsigned char> track, TuneScore& score) : track_(track), score_(score) {}

    std::vector<ScoreEvent> Read() {
        std::vector<ScoreEvent> events;
        // A track name at delta 10 followed by a note at delta 5 leaves one event, the note, with
        // delta 15.
        std::uint32_t delta = 0; // carried over the events that are dropped
        int running = 0;
        while (pos_ < track_.size()) {
            std::uint32_t step;
            if (!ReadVarLen(step)) {
                break;
            }
            delta += step;
            if (pos_ >= track_.size()) {
                break;
            }
            int status = track_[pos_];
            // A byte below 0x80 is already data, so the cursor stays on it and the previous status
            // serves again: after 90 3C 40, the bytes 10 3C 00 are another 0x90 message 16 ticks
            // later. With no status before it, running is 0 and the last branch below ends the
            // track.
            if (status < 0x80) {
                status = running;
            } else {
                ++pos_;
            }
            running = status;
            ScoreEvent event;
            event.delta = delta;
            bool kept = false;
            bool endOfTrack = false;
            if (status == 0xF0) {
                kept = ReadSystemExclusive(event);
            } else if (status == 0xFF) {
                kept = ReadMeta(event, endOfTrack);
            } else if (status >= 0x80 && status < 0xF0) {
                kept = ReadChannelMessage(status, event);
            } else {
                break; // refused by the check
            }
            if (kept) {
                events.push_back(event);
                delta = 0;
            }
            if (endOfTrack) {
                break; // the player reads nothing after the end of a track
            }
        }
        return events;
    }

  private:
    // Seven bits a byte, highest first, the top bit meaning that more follow: 81 48 gives 1 * 128
    // + 72 = 200. False when the track ends first or a fourth byte still asks for more.
    bool ReadVarLen(std::uint32_t& value) {
        value = 0;
        for (int i = 0; i < 4 && pos_ < track_.size(); ++i) {
            const unsigned char c = track_[pos_++];
            value = (value << 7) | (c & 0x7F);
            if ((c & 0x80) == 0) {
                return true;
            }
        }
        return false;
    }

    bool Take(std::uint32_t length, std::span<const unsigned char>& bytes) {
        // Comparing with what is left, rather than adding length to pos_, cannot overflow. On a
        // shortfall the cursor jumps to the end, which also stops the loop in Read.
        if (length > track_.size() - pos_) {
            pos_ = track_.size();
            return false;
        }
        bytes = track_.subspan(pos_, length);
        pos_ += length;
        return true;
    }

    bool ReadSystemExclusive(ScoreEvent& event) {
        std::uint32_t length;
        std::span<const unsigned char> bytes;
        // The zero test comes last so that the length byte is already consumed; it also guarantees
        // that bytes.back() below has a byte to look at.
        if (!ReadVarLen(length) || !Take(length, bytes) || length == 0) {
            return false;
        }
        // The length counts the closing F7: F0 05 7E 7F 09 01 F7 stores four bytes.
        if (bytes.back() == 0xF7) {
            bytes = bytes.first(bytes.size() - 1);
        }
        event.kind = ScoreEvent::Kind::SystemExclusive;
        // Taken before the insert, while the size is still where this message will start. An
        // offset stays valid when later messages make the vector reallocate; a pointer would not.
        event.dataOffset = static_cast<std::uint32_t>(score_.data.size());
        event.dataLength = static_cast<std::uint32_t>(bytes.size());
        score_.data.insert(score_.data.end(), bytes.begin(), bytes.end());
        return true;
    }

    bool ReadMeta(ScoreEvent& event, bool& endOfTrack) {
        if (pos_ >= track_.size()) {
            return false;
        }
        const int type = track_[pos_++];
        std::uint32_t length;
        std::span<const unsigned char> bytes;
        // The payload is consumed before the type is looked at, so an ignored type still leaves
        // the cursor on the next event.
        if (!ReadVarLen(length) || !Take(length, bytes)) {
            return false;
        }
        switch (type) {
        case MetaText:
        case MetaLyric:
            // Kept and sent, though the synthesizer does nothing with them: they carry time.
            event.kind = ScoreEvent::Kind::Text;
            return true;
        case MetaEndOfTrack:
            // The event is kept as well as stopping the loop, so silence before the end of the
            // track counts in LengthTicks.
            endOfTrack = true;
            event.kind = ScoreEvent::Kind::EndOfTrack;
            return true;
        case MetaTempo:
            // The three reads below need exactly three bytes: 07 A1 20 gives 500000.
            if (length != 3) {
                return false;
            }
            event.kind = ScoreEvent::Kind::Tempo;
            event.param1 = (bytes[0] << 16) | (bytes[1] << 8) | bytes[2];
            return true;
        default:
            return false;
        }
    }

    bool ReadChannelMessage(int status, ScoreEvent& event) {
        const int type = status & 0xF0;
        // Program change (0xC0) and channel pressure (0xD0) carry one data byte; for them param2
        // stays 0.
        const bool twoBytes = type != 0xC0 && type != 0xD0;
        if (track_.size() - pos_ < (twoBytes ? 2u : 1u)) {
            pos_ = track_.size();
            return false;
        }
        event.kind = ScoreEvent::Kind::Channel;
        event.status = static_cast<std::uint8_t>(type);
        event.channel = static_cast<std::uint8_t>(status & 0x0F);
        event.param1 = track_[pos_++];
        if (twoBytes) {
            event.param2 = track_[pos_++];
        }
        // The low seven bits come first: E0 00 40 gives 0x40 << 7 = 8192, the centre of the bend.
        if (type == 0xE0) {
            event.param1 = ((event.param2 & 0x7F) << 7) | (event.param1 & 0x7F);
            event.param2 = 0;
        }
        return true;
    }

    std::span<const unsigned char> track_;
    TuneScore& score_;
    std::size_t pos_ = 0;
};

std::uint32_t Read32(const unsigned char* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

} // namespace

int TuneScore::LengthTicks() const {
    std::int64_t longest = 0;
    for (const auto& track : tracks) {
        std::int64_t ticks = 0;
        for (const ScoreEvent& event : track) {
            ticks += event.delta;
        }
        // Tracks play side by side, so the longest one counts, not their sum. Without tracks the
        // result is 0.
        longest = std::max(longest, ticks);
    }
    return static_cast<int>(longest);
}

TuneScore ReadTuneScore(const PreparedTune& tune) {
    TuneScore score;
    const std::span<const unsigned char> file(tune.bytes);
    if (file.size() < 14) {
        return score;
    }
    score.ticksPerQuarter = (file[12] << 8) | file[13];
    score.externalBpm = tune.externalBpm;
    // PrepareTune leaves a 6-byte header followed by the track chunks alone.
    std::size_t pos = 14;
    // pos never passes the end of the file, so the unsigned subtraction cannot wrap. Eight bytes
    // are a chunk's name and its length.
    while (file.size() - pos >= 8) {
        const std::uint32_t length = Read32(file.data() + pos + 4);
        // A chunk that claims more than the file holds ends the walk; the tracks read before it
        // are kept.
        if (length > file.size() - pos - 8) {
            break;
        }
        score.tracks.push_back(TrackReader(file.subspan(pos + 8, length), score).Read());
        pos += 8 + length;
    }
    return score;
}
