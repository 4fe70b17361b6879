// The input tap: the game's reads reported to an observer, or a script played with the watch keys.
#include <string>

#include "platform/Input.h"
#include "platform/QuietPlay.h"
#include "platform/core/DrawingCore.h"
#include "platform/sdl/InputTap.h"
#include "platform/sdl/InputTapHooks.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

// In fast play one frame in four is shown: 3, 7, 11 and so on.
constexpr int FastFrames = 4;

struct Tap {
    InputObserver observer = nullptr;
    void* observerUser = nullptr;
    WatchSource source = nullptr;
    void* sourceUser = nullptr;
    std::string name;

    int frame = -1;
    FrameInput read;     // what the game has read this frame
    FrameInput scripted; // watching: the script's input for this frame
    int shownFrame = -1; // the last frame the window showed
    int firstShown = 0;  // frames before it run unseen
    bool paused = false;
    bool stepAsked = false;
    bool fast = false;
    bool ended = false; // the recording's end is held on the window until a key
};

Tap& TheTap() {
    static Tap tap;
    return tap;
}

// Runs after each read as well as at the pump, so the observer can hear of one frame several
// times, each time with what has been read so far.
void Report(Tap& t) {
    if (t.observer != nullptr) {
        t.observer(t.frame, t.read, t.observerUser);
    }
}

void ShowState(const Tap& t) {
    SdlPlatform& s = Sdl();
    if (s.window == nullptr) {
        return;
    }
    std::string title = s.title + " - watching " + t.name;
    if (t.ended) {
        title += " - the end (any key closes)";
    } else if (t.paused) {
        title += " - paused at frame " + std::to_string(t.shownFrame) + " (Space goes on, Right steps)";
    } else if (t.fast) {
        title += " - x" + std::to_string(FastFrames);
    }
    SDL_SetWindowTitle(s.window, title.c_str());
}

// The last frame again, for a window uncovered while paused.
void ShowAgain() {
    SdlShowPictureAgain();
}

// The recording's end: its last frame stays on the window, with what the layer shows over it (the clear
// panel), until a key, a click or the window's close.
void HoldTheEnd(Tap& t) {
    SdlPlatform& s = Sdl();
    t.ended = true;
    ShowState(t);
    const auto show = [&s] {
        if (s.overlay != nullptr)
            SdlOverlayRedrawHeld();
        else
            ShowAgain();
    };
    show();
    SDL_Event e;
    while (!s.closed) {
        if (!SDL_WaitEventTimeout(&e, 100))
            continue;
        if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) ||
            (e.type == SDL_KEYDOWN && e.key.repeat == 0) || e.type == SDL_MOUSEBUTTONDOWN ||
            e.type == SDL_CONTROLLERBUTTONDOWN)
            break;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED)
            show();
    }
}

} // namespace

void ObserveInput(InputObserver observer, void* user) {
    TheTap().observer = observer;
    TheTap().observerUser = user;
}

// A null source ends the watch. Quiet play has to end here too, since TapPumped touches it only
// while there is a source.
void WatchInput(WatchSource source, void* user, const char* name) {
    Tap& t = TheTap();
    t.source = source;
    t.sourceUser = user;
    t.name = name != nullptr ? name : "";
    if (source == nullptr && IsQuiet()) {
        EndQuiet();
    }
}

void WatchFromFrame(int first) {
    TheTap().firstShown = first;
}

// While a script plays, the real bits are dropped, and the observer is told the same mask the game
// gets.
unsigned int TapPadBits(unsigned int real) {
    Tap& t = TheTap();
    t.read.padBits = t.source != nullptr ? t.scripted.padBits : real;
    Report(t);
    return t.read.padBits;
}

int TapKeyDown(int keyCode, int real) {
    Tap& t = TheTap();
    if (keyCode != KeyEscape) { // the game asks only for Escape
        return t.source != nullptr ? 0 : real;
    }
    t.read.escape = t.source != nullptr ? t.scripted.escape : real != 0;
    Report(t);
    return t.read.escape ? 1 : 0;
}

int TapPumped(int result) {
    Tap& t = TheTap();
    ++t.frame;
    t.read = FrameInput{};
    if (t.source != nullptr) {
        t.stepAsked = false;
        if (t.frame == 0) {
            ShowState(t);
        }
        if (t.frame < t.firstShown && !IsQuiet()) {
            BeginQuiet(nullptr);
        } else if (t.frame >= t.firstShown && IsQuiet()) {
            EndQuiet();
        }
        t.scripted = t.source(t.frame, t.sourceUser);
        if (t.scripted.close) {
            if (result == 0 && !t.ended)
                HoldTheEnd(t);
            Sdl().closed = true;
            result = -1;
        }
    }
    t.read.close = result != 0;
    Report(t);
    return result;
}

// True keeps the event from the overlay and the platform keys. The release of a watch key is taken
// as well as its press, so neither gets half a keystroke.
bool TapTakesEvent(const SDL_Event& e) {
    Tap& t = TheTap();
    if (t.source == nullptr) {
        return false;
    }
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED && t.paused) {
        ShowAgain();
        // Not taken, so HandleEvent still does its own work for window events.
        return false;
    }
    if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) {
        return false;
    }
    const SDL_Keycode key = e.key.keysym.sym;
    const bool watchKey = key == SDLK_SPACE || key == SDLK_RIGHT || key == SDLK_f || key == SDLK_ESCAPE;
    if (!watchKey || e.type == SDL_KEYUP) {
        return watchKey;
    }
    if (key == SDLK_ESCAPE) {
        Sdl().closed = true;
    } else if (key == SDLK_SPACE && e.key.repeat == 0) {
        t.paused = !t.paused;
        ShowState(t);
    } else if (key == SDLK_RIGHT && t.paused) {
        t.stepAsked = true; // a held key steps on with the key repeat
    } else if (key == SDLK_f && e.key.repeat == 0) {
        t.fast = !t.fast;
        ShowState(t);
    }
    return true;
}

// PumpMessages waits in its event loop while this is true; a step request lets it out although the
// pause stays on.
bool TapHolds() {
    const Tap& t = TheTap();
    return t.source != nullptr && t.paused && !t.stepAsked;
}

bool TapSkipsPresent() {
    Tap& t = TheTap();
    if (t.source == nullptr) {
        return false;
    }
    // Fast play skips nothing while paused, so each single step is seen.
    const bool skip = t.frame < t.firstShown || (t.fast && !t.paused && (t.frame + 1) % FastFrames != 0);
    if (!skip) {
        t.shownFrame = t.frame;
        if (t.paused) {
            ShowState(t); // the frame a step has just shown
        }
    }
    return skip;
}
