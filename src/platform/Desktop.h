// What the executable sets around the game on a desktop: display, volumes, mute and mouse steering. The
// platform's own keys (fullscreen, mute, volume) change them; none of it reaches the game's state.
#pragma once

#include <string>
#include <vector>

struct DesktopSettings {
    bool fullscreen = false;
    int scale = 0;         // window pixels per frame pixel, in logical pixels; 0 picks the largest that fits
    int musicVolume = 100; // 0 to 100
    int effectsVolume = 100;
    bool muted = false;
    bool muteInBackground = true;
    bool mouseSteering = true;

    bool operator==(const DesktopSettings&) const = default;
};

constexpr int VolumeMax = 100;
constexpr int VolumeStep = 10;

// First thing in main, before any thread starts. Every thread then allocates from one heap, large blocks
// included, so memory one thread frees serves the others: the soundfont's loader fills, at start, the
// memory the first tune's samples later take on the game's thread, which with an arena of its own it
// would fill in vain.
void PrepareTuneLoading();

// Before InitPlatform, or at any time after it.
void SetDesktopSettings(const DesktopSettings& settings);
DesktopSettings CurrentDesktopSettings();
// The largest window scale the screen holds at the desktop's own scale (at least 1), for a choice of
// scales; a scale the settings ask for is set even when larger.
int LargestWindowScale();
// True once for each change a platform key made since the last call, so the caller can save it.
bool TakeDesktopSettingsChange();

// Once a frame, what the pointer needs to know of the game: the bar's centre and whether a stage is
// being played (no overlay) or paused. The pointer hides and steers only while a stage is played.
void SetPointerSteering(int barX, bool playing, bool paused);

// Reads and decodes these pictures and sounds on threads of their own while the window opens, and looks up
// the default font once the first frame is shown. The game loads them as before: each load takes its
// file's result, waiting for it if need be, and names any fault in it just as reading the file then would.
// A call first waits for the reading of the one before to end.
void ReadAheadDataFiles(const std::vector<std::string>& pictures, const std::vector<std::string>& sounds);
