// Writing a frame's state and calls as one JSON object on one line.
#include "recording/StateDump.h"

#include <charconv>
#include <cmath>

#include "recording/ContentHash.h"
#include "recording/ShortestDouble.h"

namespace {

// The number goes through a local buffer and only the written part is appended. The longest long
// long, with its sign, takes 20 characters, so 24 are enough and the error code can be ignored.
void AppendInt(std::string& out, long long value) {
    char text[24];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    (void)ec;
    out.append(text, end);
}

void AppendDouble(std::string& out, double value) {
    // JSON has no spelling for these; a string keeps the line readable by any parser.
    if (std::isnan(value)) {
        out += "\"nan\"";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "\"inf\"" : "\"-inf\"";
        return;
    }
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    // The shortest text that reads back to a double is at most 24 characters, as in
    // -2.2250738585072014e-308, so this call can't run out of room.
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    (void)ec;
    out.append(text, end);
#else
    // A C++ library without floating-point to_chars (the browser build's) writes the same text this way.
    AppendShortestDouble(out, value);
#endif
}

void AppendString(std::string& out, const std::string& value) {
    out += '"';
    // Taken as unsigned so that bytes from 0x80 up, as in UTF-8 text, pass through unchanged. As
    // negative chars they would count as below 0x20 and index Hex out of bounds.
    for (unsigned char c : value) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            static const char Hex[] = "0123456789abcdef";
            out += "\\u00";
            out += Hex[c >> 4];
            out += Hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
}

// The comma comes first, so this fits only after an earlier field of the same object. The name is
// written unescaped and must need no escaping.
void Key(std::string& out, const char* name) {
    out += ",\"";
    out += name;
    out += "\":";
}

void IntField(std::string& out, const char* name, long long value) {
    Key(out, name);
    AppendInt(out, value);
}

// One string per row, one character per column. The grid is indexed column first, hence [c][r]
// under a loop over rows.
void AppendGrid(std::string& out, const GameState& state) {
    out += '[';
    for (int r = 0; r < GridRows; ++r) {
        if (r > 0) {
            out += ',';
        }
        out += '"';
        for (int c = 0; c < GridColumns; ++c) {
            int kind = state.BlockGrid[c][r];
            // Keeps each cell one character wide, so a column's place in the string is its index:
            // 7 gives '7', 12 gives '?'. Kinds outside 0 to 9 can't be told apart in the dump.
            out += kind >= 0 && kind <= 9 ? static_cast<char>('0' + kind) : '?';
        }
        out += '"';
    }
    out += ']';
}

// Free slots are left out, so each entry starts with its slot index. The same shot in another slot
// therefore gives another text.
void AppendShots(std::string& out, const GameState& state) {
    out += '[';
    bool first = true;
    for (int i = 0; i < PoolSize; ++i) {
        const Shot& s = state.Shots[i];
        if (s.active == 0) {
            continue;
        }
        // The comma hangs on `first` rather than on i, because slots before the first active one
        // may have been skipped.
        out += first ? "[" : ",[";
        first = false;
        AppendInt(out, i);
        for (double v : {s.x, s.y, s.angle, s.speed}) {
            out += ',';
            AppendDouble(out, v);
        }
        out += ']';
    }
    out += ']';
}

void AppendEffects(std::string& out, const GameState& state) {
    out += '[';
    bool first = true;
    for (int i = 0; i < PoolSize; ++i) {
        const Effect& e = state.Effects[i];
        if (e.style == EffectFree) {
            continue;
        }
        out += first ? "[" : ",[";
        first = false;
        AppendInt(out, i);
        out += ',';
        AppendInt(out, e.style);
        out += ',';
        AppendInt(out, e.age);
        out += ',';
        AppendDouble(out, e.x);
        out += ',';
        AppendDouble(out, e.y);
        out += ']';
    }
    out += ']';
}

void AppendMusic(std::string& out, const SoundCallLog& calls) {
    out += '[';
    for (std::size_t i = 0; i < calls.music.size(); ++i) {
        const MusicCall& call = calls.music[i];
        if (i > 0) {
            out += ',';
        }
        if (call.start) {
            out += "[\"start\",";
            AppendString(out, call.path);
            out += ',';
            AppendInt(out, call.playType);
            out += ']';
        } else {
            out += "[\"halt\"]";
        }
    }
    out += ']';
}

} // namespace

// Gives the name of the GameState field that holds the handle, or the bare number when none does.
// If two fields hold the same handle, the earlier one in the table wins.
std::string SoundHandleName(const GameState& state, int handle) {
    // Tested before the table, or a field that itself holds -1 would lend its name to this value.
    if (handle == -1) {
        return "-1";
    }
    struct Named {
        const char* name;
        int GameState::*field;
    };
    static constexpr Named Sounds[] = {
        {"SndCursor", &GameState::SndCursor}, {"SndDecide", &GameState::SndDecide},
        {"SndLaunch", &GameState::SndLaunch}, {"SndHit", &GameState::SndHit},
        {"SndMetal", &GameState::SndMetal},   {"SndPower", &GameState::SndPower},
        {"SndShot", &GameState::SndShot},     {"SndCrash", &GameState::SndCrash},
        {"SndPause", &GameState::SndPause},
    };
    for (const Named& n : Sounds) {
        if (state.*n.field == handle) {
            return n.name;
        }
    }
    return std::to_string(handle);
}

// Appends to `out` without clearing it, so lines for several frames can be gathered in one string.
// StateFingerprint hashes this text, so a change to a key, the order of fields or a number's form
// changes the fingerprints too, and those in existing recordings no longer match.
void AppendStateDump(std::string& out, const GameState& state, int frame, const SoundCallLog& calls) {
    out += "{\"frame\":";
    AppendInt(out, frame);
    IntField(out, "Screen", state.Screen);
    IntField(out, "Overlay", state.Overlay);
    IntField(out, "MenuCursor", state.MenuCursor);
    IntField(out, "JingleStarted", state.JingleStarted);
    IntField(out, "FrameCount", state.FrameCount);
    IntField(out, "BallMode", state.BallMode);
    Key(out, "Ball");
    out += '[';
    AppendDouble(out, state.Ball.x);
    out += ',';
    AppendDouble(out, state.Ball.y);
    out += ',';
    AppendDouble(out, state.Ball.angle);
    out += ',';
    AppendDouble(out, state.Ball.speed);
    out += ']';
    IntField(out, "PaddleX", state.PaddleX);
    IntField(out, "Lives", state.Lives);
    IntField(out, "RecoveryTimer", state.RecoveryTimer);
    IntField(out, "BlocksLeft", state.BlocksLeft);
    IntField(out, "BlockHitThisFrame", state.BlockHitThisFrame);
    IntField(out, "SpiralStep", state.SpiralStep);
    Key(out, "BlockGrid");
    AppendGrid(out, state);
    Key(out, "Shots");
    AppendShots(out, state);
    Key(out, "Effects");
    AppendEffects(out, state);
    Key(out, "Sounds");
    out += '[';
    for (std::size_t i = 0; i < calls.sounds.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        AppendString(out, SoundHandleName(state, calls.sounds[i]));
    }
    out += ']';
    Key(out, "Music");
    AppendMusic(out, calls);
    out += "}\n";
}

// Hashes the dump line, newline included. Frame 0 and an empty call log are fixed, so the result
// depends on the state alone, and only on the fields AppendStateDump writes; sound handles don't
// count, as they are looked up only for logged calls.
std::string StateFingerprint(const GameState& state) {
    std::string line;
    AppendStateDump(line, state, 0, SoundCallLog{});
    ContentHash hash;
    hash.Add(line.data(), line.size());
    return hash.Hex();
}
