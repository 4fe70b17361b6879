// What the executable sets around the game on a desktop: display, volumes, mute and mouse steering. The
// platform's own keys (fullscreen, mute, volume) change them; none of it reaches the game's state.
#pragma once

#include <string>
#include <vector>

// DesktopSettings::scale for a picture fitted to the screen, its last step smoothed.
constexpr int ScaleFit = -1;

struct DesktopSettings {
    bool fullscreen = false;
    // Window pixels per frame pixel, in logical pixels; 0 picks the largest that fits, or the fit when whole
    // pixels would fill too little of the screen; -1 always fits the screen, smoothed (DisplayScaling.h).
    int scale = 0;
    bool surround = true;  // a border around the field and a panel beside it; false: the frame alone
    int musicVolume = 100; // 0 to 100
    int effectsVolume = 100;
    bool muted = false;
    bool muteInBackground = true;
    bool mouseSteering = true;
    // The music 12 dB lower while the game is paused or a panel of the executable is open.
    bool lowerMusicWhenPaused = true;

    bool operator==(const DesktopSettings&) const = default;
};

// The game's buttons a player may put on other keys, in the order the options show them.
enum PlayButton : int {
    PlayLeft,
    PlayRight,
    PlayUp,
    PlayDown,
    PlayA,
    PlayB,
    PlaySelfDestruct,
    PlayButtonCount
};

// The key on each of those buttons, by its place on the keyboard (KeyNames.h); the usual keys by default.
// The keypad's 2, 4, 6 and 8 stay on the directions besides, whatever the arrows' keys are.
struct PlayKeys {
    int key[PlayButtonCount] = {80 /* Left */, 79 /* Right */, 82 /* Up */, 81 /* Down */,
                                29 /* Z */,    27 /* X */,     20 /* Q */};
    bool operator==(const PlayKeys&) const = default;
};

constexpr int VolumeMax = 100;
constexpr int VolumeStep = 10;

// First thing in main, before any thread starts. Every thread then allocates from one heap, large blocks
// included, so memory one thread frees serves the others: the soundfont's loader fills, at start, the
// memory the first tune's samples later take on the game's thread, which with an arena of its own it
// would fill in vain.
void PrepareTuneLoading();

// The display may go away under the game: its X server ends, or the window is killed. The game cannot go
// on without it; one line says so, `save(user)` runs on the game's thread to keep what the run would have
// kept, and the process ends with DisplayLostStatus. Set it before InitPlatform.
constexpr int DisplayLostStatus = 3;
void OnDisplayLost(void (*save)(void* user), void* user);

// Before InitPlatform, or at any time after it.
void SetDesktopSettings(const DesktopSettings& settings);
DesktopSettings CurrentDesktopSettings();
// From now on the keyboard sets the game's buttons from these keys. A key no button may take
// (KeyNames.h) leaves its button on its usual key. A rebinding changes which key sets a button, never what
// the button does.
void SetPlayKeys(const PlayKeys& keys);

// The largest window scale the screen holds at the desktop's own scale (at least 1), for a choice of
// scales; a scale the settings ask for above it opens the window at this one, after a line on stderr.
int LargestWindowScale();
// True once for each change a platform key made since the last call, so the caller can save it.
bool TakeDesktopSettingsChange();

// Once a frame, what the pointer needs to know of the game: the bar's centre and whether a stage is
// being played (no overlay) or paused. The pointer hides and steers only while a stage is played.
void SetPointerSteering(int barX, bool playing, bool paused);

// An entry of a menu on the frame, the box the pointer chooses it in.
struct PointerMenuEntry {
    int x = 0, y = 0, width = 0, height = 0;
};
// Once a frame too: the menu the frame shows (none: count 0), its entries in the order its cursor steps
// through them, wrapping, and the entry the cursor is on. Over an entry the pointer takes the cursor
// there with Up and Down, and a click on one presses A once the cursor is on it; elsewhere a click is A.
void SetPointerMenu(const PointerMenuEntry* entries, int count, int cursor);

// Reads and decodes these pictures and sounds on threads of their own while the window opens, and looks up
// the default font once the first frame is shown. The game loads them as before: each load takes its
// file's result, waiting for it if need be, and names any fault in it just as reading the file then would.
// A call first waits for the reading of the one before to end.
void ReadAheadDataFiles(const std::vector<std::string>& pictures, const std::vector<std::string>& sounds);
