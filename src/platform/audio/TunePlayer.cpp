// FluidSynth's file player, step for step, over a score read beforehand. Its arithmetic is kept as it is
// there (single-precision milliseconds a tick, rounding, the tempo taking effect from the block's tick, not
// the event's), since any difference shifts a note by a block and changes the tune's samples.
#include "platform/audio/TunePlayer.h"

#include "platform/audio/AudioCore.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int SynthBlockFrames = 64;
// After a single play's last event the player lets the voices ring out, then waits this long for the
// reverb before it resets the synthesizer.
constexpr int EndGraceMsec = 2000;
constexpr int SustainPedal = 64;
constexpr int SostenutoPedal = 66;
// A system exclusive message may reset the synthesizer or retune it: measured, a reset costs as much as
// some ten notes.
constexpr int SystemExclusiveWork = 16;
constexpr unsigned SystemExclusiveBytesPerWork = 16;
// Past any event a checked tune holds.
constexpr double LastTick = INT_MAX / 2;

} // namespace

void TunePlayer::Start(const TuneScore& score, bool loop) {
    score_ = &score;
    loop_ = loop;
    loaded_ = false;
    finished_ = false;
    blocks_ = 0;
    overran_ = false;
    busiestBlock_ = 0;
    curMsec_ = 0;
    startMsec_ = 0;
    curTicks_ = 0;
    startTicks_ = 0;
    midiTempo_ = 500000;
    externalTempo_ = score.externalBpm > 0 ? static_cast<int>(60000000L / score.externalBpm) : 0;
    msecPerTick_ = 4.0f;
    endMsec_ = -1;
    pedalsReleasedAtEnd_ = false;
    positions_.assign(score.tracks.size(), TrackPosition{});
}

void TunePlayer::Stop() {
    score_ = nullptr;
}

void TunePlayer::UpdateTempo() {
    if (score_->ticksPerQuarter == 0) {
        return;
    }
    const int tempo = externalTempo_ > 0 ? externalTempo_ : midiTempo_;
    msecPerTick_ = static_cast<float>(tempo) / static_cast<float>(score_->ticksPerQuarter) / 1000.0f;
    startMsec_ = static_cast<int>(curMsec_);
    startTicks_ = curTicks_;
}

void TunePlayer::Rewind(unsigned msec) {
    midiTempo_ = 500000;
    UpdateTempo();
    startMsec_ = static_cast<int>(msec);
    startTicks_ = 0;
    curTicks_ = 0;
    positions_.assign(positions_.size(), TrackPosition{}); // no allocation: the size is unchanged
    loaded_ = true;
}

void TunePlayer::Send(fluid_synth_t* synth, const ScoreEvent& event) const {
    const int channel = event.channel;
    switch (event.kind) {
    case ScoreEvent::Kind::SystemExclusive:
        fluid_synth_sysex(synth, reinterpret_cast<const char*>(score_->data.data() + event.dataOffset),
                          static_cast<int>(event.dataLength), nullptr, nullptr, nullptr, 0);
        return;
    case ScoreEvent::Kind::Channel:
        break;
    default:
        return; // text, tempo and the end of a track change nothing in the synthesizer
    }
    switch (event.status) {
    case 0x80:
        fluid_synth_noteoff(synth, channel, event.param1);
        break;
    case 0x90:
        fluid_synth_noteon(synth, channel, event.param1, event.param2);
        break;
    case 0xA0:
        fluid_synth_key_pressure(synth, channel, event.param1, event.param2);
        break;
    case 0xB0:
        fluid_synth_cc(synth, channel, event.param1, event.param2);
        break;
    case 0xC0:
        fluid_synth_program_change(synth, channel, event.param1);
        break;
    case 0xD0:
        fluid_synth_channel_pressure(synth, channel, event.param1);
        break;
    case 0xE0:
        fluid_synth_pitch_bend(synth, channel, event.param1);
        break;
    default:
        break;
    }
}

// False, sending nothing more, once the block has been asked for more than it may do.
bool TunePlayer::SendDueEvents(fluid_synth_t* synth, const std::vector<ScoreEvent>& track, TrackPosition& at,
                               unsigned ticks) {
    while (at.next < track.size()) {
        const ScoreEvent& event = track[at.next];
        if (at.ticks + event.delta > ticks) {
            return true;
        }
        blockWork_ +=
            event.kind == ScoreEvent::Kind::SystemExclusive
                ? SystemExclusiveWork + static_cast<int>(event.dataLength / SystemExclusiveBytesPerWork)
                : 1;
        if (blockWork_ > MaxBlockWork) {
            return false;
        }
        at.ticks += event.delta;
        Send(synth, event);
        if (event.kind == ScoreEvent::Kind::Tempo) {
            midiTempo_ = event.param1;
            UpdateTempo();
        }
        ++at.next;
    }
    return true;
}

void TunePlayer::Overrun(fluid_synth_t* synth) {
    overran_ = true;
    finished_ = true;
    busiestBlock_ = std::max(busiestBlock_, blockWork_);
    fluid_synth_all_sounds_off(synth, -1);
}

// Past the last event of a single play, the player keeps going while voices sound (letting go of the
// pedals once) and for a grace after; true while it does.
bool TunePlayer::EndOfSinglePlay(fluid_synth_t* synth, unsigned msec) {
    bool playing = false;
    if (fluid_synth_get_active_voice_count(synth) > 0) {
        if (!pedalsReleasedAtEnd_) {
            for (int channel = 0; channel < fluid_synth_count_midi_channels(synth); ++channel) {
                fluid_synth_cc(synth, channel, SustainPedal, 0);
                fluid_synth_cc(synth, channel, SostenutoPedal, 0);
            }
            pedalsReleasedAtEnd_ = true;
        }
        playing = true;
    }
    if (!playing && endMsec_ < 0) {
        endMsec_ = static_cast<int>(msec) + EndGraceMsec;
    }
    return playing || (endMsec_ >= 0 && msec < static_cast<unsigned>(endMsec_));
}

void TunePlayer::RunBlock(fluid_synth_t* synth) {
    if (!Playing()) {
        return;
    }
    const auto msec = static_cast<unsigned>(
        static_cast<long>(1000.0 * static_cast<double>(blocks_ * SynthBlockFrames) / MixRate));
    ++blocks_;
    // A single play starts once; a loop starts again within the block in which it ends, as FluidSynth's
    // player reloads its file there, but only once a block: a tune whose events all fall on its first tick
    // would otherwise restart for ever.
    bool load = !loaded_;
    bool rewound = false;
    bool playing = false;
    blockWork_ = 0;
    do {
        if (load) {
            load = false;
            if (loaded_ && !loop_) {
                finished_ = true;
                return;
            }
            if (rewound) {
                return;
            }
            Rewind(msec);
            rewound = true;
        }
        curMsec_ = msec;
        // Held short of the counter's end, which a tempo of a microsecond a quarter passes within a second.
        const double ticks =
            msecPerTick_ > 0
                ? startTicks_ +
                      static_cast<double>(curMsec_ - static_cast<unsigned>(startMsec_)) / msecPerTick_ + 0.5
                : LastTick;
        curTicks_ = static_cast<int>(std::min(ticks, LastTick));
        for (std::size_t track = 0; track < positions_.size(); ++track) {
            if (!SendDueEvents(synth, score_->tracks[track], positions_[track],
                               static_cast<unsigned>(curTicks_))) {
                Overrun(synth);
                return;
            }
            if (positions_[track].next < score_->tracks[track].size()) {
                playing = true;
            }
        }
        if (!loop_ && !playing) {
            playing = EndOfSinglePlay(synth, msec);
        }
        if (!playing) {
            fluid_synth_system_reset(synth);
            load = true;
        }
    } while (load);
    busiestBlock_ = std::max(busiestBlock_, blockWork_);
}
