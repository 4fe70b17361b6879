// The desktop settings as the executable hands them over and the platform keys change them.
#include "platform/audio/AudioCore.h"
#include "platform/audio/MixVolume.h"
#include "platform/sdl/SdlPlatform.h"

void SetDesktopSettings(const DesktopSettings& settings) {
    SdlPlatform& s = Sdl();
    const bool wasFullscreen = s.desktop.fullscreen;
    s.desktop = settings;
    if (s.window && settings.fullscreen != wasFullscreen)
        SdlSetFullscreen(settings.fullscreen);
    if (s.window)
        SdlApplyVolumes();
}

DesktopSettings CurrentDesktopSettings() {
    return Sdl().desktop;
}

bool TakeDesktopSettingsChange() {
    SdlPlatform& s = Sdl();
    const bool changed = s.desktopChanged;
    s.desktopChanged = false;
    return changed;
}

void SdlApplyVolumes() {
    const SdlPlatform& s = Sdl();
    const bool silent = s.desktop.muted || (s.desktop.muteInBackground && !s.focused);
    SetMixGains(silent ? 0.0f : GainFromVolume(s.desktop.musicVolume),
                silent ? 0.0f : GainFromVolume(s.desktop.effectsVolume));
}
