// The settings around the game in the page, as the executable hands them over: the surround sizes the
// canvas, the volumes go to the mixer and the tunes (WebVolumes.cpp), and what needs a desktop (a window's
// scale, a display to lose, files read ahead) has nothing to do, the data being in memory already.
#include "platform/Desktop.h"
#include "platform/web/WebPlatform.h"

// The page's display never goes away under it.
void OnDisplayLost(void (*)(void*), void*) {}

void SetDesktopSettings(const DesktopSettings& settings) {
    WebPlatform& s = Web();
    const bool surroundChanged = settings.surround != s.desktop.surround;
    s.desktop = settings;
    if (s.window != nullptr && surroundChanged)
        WebPlaceFrame();
    WebApplyVolumes();
}

DesktopSettings CurrentDesktopSettings() {
    return Web().desktop;
}

bool TakeDesktopSettingsChange() {
    WebPlatform& s = Web();
    const bool changed = s.desktopChanged;
    s.desktopChanged = false;
    return changed;
}

void SetPlayKeys(const PlayKeys& keys) {
    Web().keyAssignment = InputKeyAssignmentFor(keys);
}

// The browser shows the canvas as the page lays it out, at its own pixel size.
int LargestWindowScale() {
    return 1;
}

void ReadAheadDataFiles(const std::vector<std::string>&, const std::vector<std::string>&) {}

void SetPointerSteering(int barX, bool playing, bool paused) {
    if (Web().pointer.Tell(barX, playing, paused))
        WebApplyVolumes();
    SDL_ShowCursor(playing ? SDL_DISABLE : SDL_ENABLE);
}

void SetPointerMenu(const PointerMenuEntry* entries, int count, int cursor) {
    Web().pointer.SetMenu(entries, count, cursor);
}
