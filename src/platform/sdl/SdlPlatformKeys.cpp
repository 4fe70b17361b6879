// The platform's own keys, handled as they come in with the window's events.
#include "platform/sdl/PlatformKeys.h"
#include "platform/sdl/SdlPlatform.h"

bool SdlHandlePlatformKey(const SDL_KeyboardEvent& key) {
    // A held key repeats; one press is one step or one toggle.
    if (key.repeat)
        return false;
    const PlatformKey action = PlatformKeyOf(key.keysym.scancode, key.keysym.mod);
    if (action == PlatformKey::None)
        return false;
    SdlPlatform& s = Sdl();
    const DesktopSettings before = s.desktop;
    s.desktop = AfterPlatformKey(before, action);
    if (s.desktop.fullscreen != before.fullscreen)
        SdlSetFullscreen(s.desktop.fullscreen);
    SdlApplyVolumes();
    s.desktopChanged = true;
    if (s.overlay) {
        s.overlay->DesktopChanged(before, s.desktop);
        s.overlayFrame.changed = true;
    }
    return true;
}
