// Writes a tune as a format-1 Standard MIDI File.
#include <algorithm>

#include "assetgen/Tune.h"

namespace {

// EncodeMidi builds a whole file in memory. It collects each track as a list of events at absolute
// ticks, in whatever order is handy; PutTrack then sorts them, turns the ticks into gaps and wraps
// the bytes in a chunk. Title, tempo and metre go into a track of their own, ahead of the note
// tracks.
struct Event {
    int tick;
    int order; // at one tick: settings, then note-offs, then note-ons
    std::vector<unsigned char> bytes;
};

// Seven bits a byte, high group first, with the top bit set on every byte but the last. The groups
// are found lowest first, so they are stacked and popped: 480 becomes 0x83 0x60. Five bytes are
// enough for 32 bits.
void PutVarLen(std::vector<unsigned char>& out, unsigned value) {
    unsigned char stack[5];
    int n = 0;
    stack[n++] = static_cast<unsigned char>(value & 0x7F);
    while ((value >>= 7) != 0) {
        stack[n++] = static_cast<unsigned char>((value & 0x7F) | 0x80);
    }
    while (n > 0) {
        out.push_back(stack[--n]);
    }
}

void PutBig(std::vector<unsigned char>& out, unsigned value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) {
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }
}

std::vector<unsigned char> Meta(unsigned char type, const std::vector<unsigned char>& data) {
    std::vector<unsigned char> b{0xFF, type};
    PutVarLen(b, static_cast<unsigned>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

std::vector<unsigned char> Text(const std::string& s) {
    return {s.begin(), s.end()};
}

void PutTrack(std::vector<unsigned char>& file, std::vector<Event> events, int endTick) {
    // Stable, so events equal in tick and order stay in the sequence they were added.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    // Added after the sort so that it closes the track. endTick must not lie before the last
    // event, since the gap is written as unsigned.
    events.push_back(Event{endTick, 9, Meta(0x2F, {})});
    std::vector<unsigned char> body;
    int last = 0;
    for (const Event& e : events) {
        PutVarLen(body, static_cast<unsigned>(e.tick - last));
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
        last = e.tick;
    }
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    PutBig(file, static_cast<unsigned>(body.size()), 4);
    file.insert(file.end(), body.begin(), body.end());
}

unsigned char Log2(int unit) {
    return static_cast<unsigned char>(unit == 2 ? 1 : unit == 4 ? 2 : 3);
}

} // namespace

std::vector<unsigned char> EncodeMidi(const Tune& tune) {
    std::vector<unsigned char> file{'M', 'T', 'h', 'd'};
    PutBig(file, 6, 4);
    PutBig(file, 1, 2);
    PutBig(file, static_cast<unsigned>(tune.tracks.size() + 1), 2);
    PutBig(file, TicksPerQuarter, 2);

    const unsigned usPerQuarter = static_cast<unsigned>(tune.MicrosecondsPerQuarter());
    std::vector<Event> conductor;
    conductor.push_back(Event{0, 0, Meta(0x03, Text(tune.title))});
    // Tempo in three bytes, high first: 500000 gives 07 A1 20.
    conductor.push_back(Event{0, 0,
                              Meta(0x51, {static_cast<unsigned char>(usPerQuarter >> 16),
                                          static_cast<unsigned char>(usPerQuarter >> 8),
                                          static_cast<unsigned char>(usPerQuarter)})});
    // MIDI clocks per metronome click, at 24 to the quarter, so the click falls on the metre's own
    // unit.
    const unsigned char clocks = static_cast<unsigned char>(tune.unit == 8 ? 12 : tune.unit == 2 ? 48 : 24);
    conductor.push_back(
        Event{0, 0, Meta(0x58, {static_cast<unsigned char>(tune.beats), Log2(tune.unit), clocks, 8})});
    PutTrack(file, conductor, tune.TotalTicks());

    for (const TuneTrack& t : tune.tracks) {
        const auto ch = static_cast<unsigned char>(t.channel);
        std::vector<Event> events;
        events.push_back(Event{0, 0, Meta(0x03, Text(t.name))});
        events.push_back(
            Event{0, 0, {static_cast<unsigned char>(0xC0 | ch), static_cast<unsigned char>(t.program)}});
        const std::pair<int, int> controls[] = {{7, t.volume}, {10, t.pan}, {91, t.reverb}, {93, 0}};
        for (auto [number, value] : controls) {
            events.push_back(Event{0,
                                   0,
                                   {static_cast<unsigned char>(0xB0 | ch), static_cast<unsigned char>(number),
                                    static_cast<unsigned char>(value)}});
        }
        for (const TuneNote& n : t.notes) {
            const auto key = static_cast<unsigned char>(n.key);
            // The order values let a key that is struck again at the tick where it ends be
            // released first: the off at 480 sorts before the next on at 480. For the same reason
            // a length must be above zero, or a note's off would precede its own on.
            events.push_back(
                Event{n.tick,
                      2,
                      {static_cast<unsigned char>(0x90 | ch), key, static_cast<unsigned char>(n.velocity)}});
            events.push_back(Event{n.tick + n.length, 1, {static_cast<unsigned char>(0x80 | ch), key, 64}});
        }
        PutTrack(file, events, tune.TotalTicks());
    }
    return file;
}
