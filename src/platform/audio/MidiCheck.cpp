// Checks a Standard MIDI File before the synthesizer's player sees it, and puts it in the form the player
// reads.
//
// The game's player reads a tune as FluidSynth's file reader does, so anything that reader would refuse is
// refused here, with the reason: every chunk and every event must lie inside the file and be one it knows.
#include "platform/audio/MidiCheck.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// The player holds at most this many tracks and refuses a file with more.
constexpr int MaxTracks = 128;
// The game's tunes hold fewer than 6000 events. The player keeps some 30 bytes for each, so a file of 16 MB
// packed with events would hold 150 MB of them.
constexpr std::int64_t MaxEvents = 1 << 18;
constexpr std::int64_t MaxTrackTicks = INT32_MAX / 2;

std::uint32_t Read32(const unsigned char* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}
int Read16(const unsigned char* p) {
    return (p[0] << 8) | p[1];
}

class TrackReader {
  public:
    TrackReader(std::span<const unsigned char> track) : track_(track) {}

    // The tick of the track's last event that the player keeps and times: a channel message, a system
    // exclusive message that is not empty, a tempo or the end of the track. The time before any other
    // event is lost when nothing the player keeps follows it.
    std::int64_t Length() const { return length_; }
    std::int64_t Events() const { return events_; }

    bool Check(std::string& error) {
        int running = 0;
        std::int64_t ticks = 0;
        while (pos_ < track_.size()) {
            std::uint32_t delta;
            if (!ReadVarLen(delta, error)) {
                return false;
            }
            ticks += delta;
            ++events_;
            if (ticks > MaxTrackTicks) {
                error = "a track is too long";
                return false;
            }
            if (pos_ >= track_.size()) {
                return Fail("an event is cut off", error);
            }
            int status = track_[pos_];
            if (status < 0x80) {
                if (running == 0) {
                    return Fail("a data byte comes without a status", error);
                }
                status = running;
            } else {
                ++pos_;
            }
            if (status == 0xFF) {
                running = 0;
                bool endOfTrack = false;
                bool timed = false;
                if (!CheckMeta(endOfTrack, timed, error)) {
                    return false;
                }
                if (timed) {
                    length_ = ticks;
                }
                if (endOfTrack) {
                    return true; // the player reads nothing after the end of a track
                }
            } else if (status == 0xF0) {
                running = 0;
                std::uint32_t length;
                if (!ReadVarLen(length, error) || !Skip(length, error)) {
                    return false;
                }
                if (length > 0) { // the player drops an empty one, and the time before it
                    length_ = ticks;
                }
            } else if (status >= 0xF0) {
                error = "a track holds the system message " + std::to_string(status) +
                        ", which the player refuses";
                return false;
            } else {
                running = status;
                const int type = status & 0xF0;
                if (!CheckDataByte(error) || (type != 0xC0 && type != 0xD0 && !CheckDataByte(error))) {
                    return false;
                }
                length_ = ticks;
            }
        }
        return true;
    }

  private:
    bool Fail(const char* reason, std::string& error) {
        error = reason;
        return false;
    }

    bool ReadVarLen(std::uint32_t& value, std::string& error) {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            if (pos_ >= track_.size()) {
                return Fail("a number runs past the end of its track", error);
            }
            const unsigned char c = track_[pos_++];
            value = (value << 7) | (c & 0x7F);
            if ((c & 0x80) == 0) {
                return true;
            }
        }
        return Fail("a variable-length number is longer than four bytes", error);
    }

    bool Skip(std::uint32_t length, std::string& error) {
        if (length > track_.size() - pos_) {
            return Fail("an event runs past the end of its track", error);
        }
        pos_ += length;
        return true;
    }

    bool CheckDataByte(std::string& error) {
        if (pos_ >= track_.size()) {
            return Fail("an event runs past the end of its track", error);
        }
        if (track_[pos_++] >= 0x80) {
            return Fail("a channel message lacks a data byte", error);
        }
        return true;
    }

    bool CheckMeta(bool& endOfTrack, bool& timed, std::string& error) {
        if (pos_ >= track_.size()) {
            return Fail("a meta event is cut off", error);
        }
        const int type = track_[pos_++];
        std::uint32_t length;
        if (!ReadVarLen(length, error) || !Skip(length, error)) {
            return false;
        }
        // The player refuses these meta events unless their length is exactly the standard one.
        struct FixedLength {
            int type;
            std::uint32_t length;
            const char* name;
        };
        static const FixedLength fixed[] = {{0x2F, 0, "end of track"},
                                            {0x51, 3, "tempo"},
                                            {0x54, 5, "SMPTE offset"},
                                            {0x58, 4, "time signature"},
                                            {0x59, 2, "key signature"}};
        for (const auto& f : fixed) {
            if (f.type == type && f.length != length) {
                error = std::string("a ") + f.name + " event has the wrong length";
                return false;
            }
        }
        endOfTrack = type == 0x2F;
        timed = endOfTrack || type == 0x51;
        return true;
    }

    std::span<const unsigned char> track_;
    std::size_t pos_ = 0;
    std::int64_t length_ = 0;
    std::int64_t events_ = 0;
};

bool IsAsciiId(const unsigned char* id) {
    for (int i = 0; i < 4; ++i) {
        if (id[i] >= 0x80) {
            return false;
        }
    }
    return true;
}

} // namespace

bool PrepareTune(std::span<const unsigned char> file, PreparedTune& tune, std::string& error) {
    if (file.size() < 14 || std::memcmp(file.data(), "MThd", 4) != 0) {
        error = "it is not a Standard MIDI File";
        return false;
    }
    const std::uint32_t headerLength = Read32(file.data() + 4);
    if (headerLength < 6 || headerLength > file.size() - 8) {
        error = "its header length " + std::to_string(headerLength) + " is unusable";
        return false;
    }
    const int format = Read16(file.data() + 8);
    const int trackCount = Read16(file.data() + 10);
    const int division = Read16(file.data() + 12);
    if (format > 2) {
        error = "its format " + std::to_string(format) + " is not 0, 1 or 2";
        return false;
    }
    if (trackCount < 1 || trackCount > MaxTracks) {
        error = "it declares " + std::to_string(trackCount) + " tracks (1 to " + std::to_string(MaxTracks) +
                " are played)";
        return false;
    }
    int ticksPerQuarter = division;
    double externalBpm = 0.0;
    if (division & 0x8000) {
        // SMPTE timing counts ticks per second. The player reads only ticks per quarter note, so the file
        // gets a division of frames x ticks per frame and a fixed tempo of one quarter note per second.
        const int framesPerSecond = -static_cast<std::int8_t>(division >> 8);
        const int ticksPerFrame = division & 0xFF;
        if ((framesPerSecond != 24 && framesPerSecond != 25 && framesPerSecond != 29 &&
             framesPerSecond != 30) ||
            ticksPerFrame == 0) {
            error = "its SMPTE time division is unusable";
            return false;
        }
        const int nominalFrames = framesPerSecond == 29 ? 30 : framesPerSecond;
        ticksPerQuarter = nominalFrames * ticksPerFrame;
        externalBpm = framesPerSecond == 29 ? 60.0 * 30000.0 / 30030.0 : 60.0;
    } else if (division == 0) {
        error = "its time division is zero ticks per quarter note";
        return false;
    }

    const unsigned char header[14] = {'M',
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
                                      static_cast<unsigned char>(trackCount),
                                      static_cast<unsigned char>(ticksPerQuarter >> 8),
                                      static_cast<unsigned char>(ticksPerQuarter & 0xFF)};
    tune.bytes.assign(header, header + sizeof header);
    tune.externalBpm = externalBpm;

    // Only the track chunks are handed over: the player cannot step over a chunk of another kind.
    std::size_t pos = 8 + headerLength;
    int tracksFound = 0;
    std::int64_t longestTrack = 0;
    std::int64_t events = 0;
    while (tracksFound < trackCount) {
        if (file.size() - pos < 8) {
            error = "it declares " + std::to_string(trackCount) + " tracks but holds " +
                    std::to_string(tracksFound);
            return false;
        }
        const unsigned char* chunk = file.data() + pos;
        const std::uint32_t length = Read32(chunk + 4);
        if (!IsAsciiId(chunk)) {
            error = "a chunk has a corrupt name";
            return false;
        }
        if (length > file.size() - pos - 8) {
            error = "a chunk declares " + std::to_string(length) + " bytes but only " +
                    std::to_string(file.size() - pos - 8) + " remain in the file";
            return false;
        }
        if (std::memcmp(chunk, "MTrk", 4) == 0) {
            TrackReader reader(file.subspan(pos + 8, length));
            if (!reader.Check(error)) {
                error = "track " + std::to_string(tracksFound + 1) + ": " + error;
                return false;
            }
            events += reader.Events();
            if (events > MaxEvents) {
                error = "it holds more than " + std::to_string(MaxEvents) + " events, which no tune needs";
                return false;
            }
            tune.bytes.insert(tune.bytes.end(), chunk, chunk + 8 + length);
            longestTrack = std::max(longestTrack, reader.Length());
            ++tracksFound;
        }
        pos += 8 + length;
    }
    // Looping a tune that ends where it starts would restart it without end and sound nothing.
    if (longestTrack == 0) {
        error = "it lasts no time: no event comes after its first tick, so there is nothing to play";
        return false;
    }
    return true;
}
