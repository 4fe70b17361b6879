// The clock's file and its player.
#include "platform/audio/BlockClock.h"

#include "platform/audio/AudioCore.h"

#include <array>
#include <vector>

namespace {

// The player's time is whole milliseconds of rendered samples, and the tick callback runs only when the
// tick moves: at one tick a millisecond, that is every block as long as a block lasts a millisecond or more.
constexpr int SynthBlockFrames = 64;
static_assert(SynthBlockFrames * 1000 >= MixRate, "a block must last at least a millisecond");

// Division 500 at the default 500,000 microseconds a quarter note: exactly one millisecond a tick. Seven
// markers each 0x0FFFFFFF ticks apart, which the reader drops and whose time it carries, then the end of
// the track: 1.88 billion milliseconds, about three weeks, short of the tick counter's overflow.
std::vector<unsigned char> ClockFile() {
    std::vector<unsigned char> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xF4};
    std::vector<unsigned char> events;
    for (int marker = 0; marker < 7; ++marker) {
        events.insert(events.end(), {0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0x06, 0x00});
    }
    events.insert(events.end(), {0x00, 0xFF, 0x2F, 0x00});
    const auto length = static_cast<unsigned>(events.size());
    file.insert(file.end(), {'M', 'T', 'r', 'k', 0, 0, static_cast<unsigned char>(length >> 8),
                             static_cast<unsigned char>(length & 0xFF)});
    file.insert(file.end(), events.begin(), events.end());
    return file;
}

int IgnoreEvent(void*, fluid_midi_event_t*) {
    return FLUID_OK;
}

} // namespace

fluid_player_t* StartBlockClock(fluid_synth_t* synth, handle_midi_tick_func_t hook, void* data) {
    fluid_player_t* clock = new_fluid_player(synth);
    if (!clock) {
        return nullptr;
    }
    const std::vector<unsigned char> file = ClockFile();
    if (fluid_player_add_mem(clock, file.data(), file.size()) != FLUID_OK) {
        delete_fluid_player(clock);
        return nullptr;
    }
    fluid_player_set_playback_callback(clock, &IgnoreEvent, nullptr);
    fluid_player_play(clock);
    std::array<float, SynthBlockFrames * 2> dropped;
    fluid_synth_write_float(synth, SynthBlockFrames, dropped.data(), 0, 2, dropped.data(), 1, 2);
    // Set only now, so the first call comes with the next block.
    fluid_player_set_tick_callback(clock, hook, data);
    return clock;
}

void StopBlockClock(fluid_player_t*& clock) {
    if (clock) {
        fluid_player_stop(clock);
        delete_fluid_player(clock);
        clock = nullptr;
    }
}
