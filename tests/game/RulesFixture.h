// A game state with known sound handles and a record of the cues and music calls the rules make.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameState.h"
#include "platform/audio/CallLog.h"

// The handle each cue gets in these tests; never loaded, so nothing sounds, but every call is recorded.
inline void GiveSoundHandles(GameState& state) {
    state.SndCursor = 101;
    state.SndDecide = 102;
    state.SndLaunch = 103;
    state.SndHit = 104;
    state.SndMetal = 105;
    state.SndPower = 106;
    state.SndShot = 107;
    state.SndCrash = 108;
    state.SndPause = 109;
}

inline std::string CueName(const GameState& s, int handle) {
    const std::pair<int, const char*> names[] = {
        {s.SndCursor, "SndCursor"}, {s.SndDecide, "SndDecide"}, {s.SndLaunch, "SndLaunch"},
        {s.SndHit, "SndHit"},       {s.SndMetal, "SndMetal"},   {s.SndPower, "SndPower"},
        {s.SndShot, "SndShot"},     {s.SndCrash, "SndCrash"},   {s.SndPause, "SndPause"},
    };
    for (const auto& [h, name] : names) {
        if (h == handle) {
            return name;
        }
    }
    return std::to_string(handle);
}

using Cues = std::vector<std::string>;

class RulesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GiveSoundHandles(state);
        SetSoundCallLog(&log);
    }
    void TearDown() override { SetSoundCallLog(nullptr); }

    // The cues played since the last call, by name.
    Cues TakeCues() {
        Cues names;
        for (int handle : log.sounds) {
            names.push_back(CueName(state, handle));
        }
        log.sounds.clear();
        return names;
    }
    // The music calls since the last call: "halt", or "start PATH TYPE".
    std::vector<std::string> TakeMusic() {
        std::vector<std::string> calls;
        for (const MusicCall& call : log.music) {
            calls.push_back(call.start ? "start " + call.path + " " + std::to_string(call.playType) : "halt");
        }
        log.music.clear();
        return calls;
    }

    int BusyEffects() const {
        int busy = 0;
        for (const Effect& e : state.Effects) {
            busy += e.style != EffectFree ? 1 : 0;
        }
        return busy;
    }
    int ActiveShots() const {
        int active = 0;
        for (const Shot& s : state.Shots) {
            active += s.active;
        }
        return active;
    }
    void FillShots() {
        for (Shot& s : state.Shots) {
            s.x = 320;
            s.y = 100;
            s.active = 1;
        }
    }

    GameState state;
    SoundCallLog log;
};
