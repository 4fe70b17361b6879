// The desktop settings as the executable hands them over and the platform keys change them.
#include "platform/audio/AudioCore.h"
#include "platform/audio/MixVolume.h"
#include "platform/sdl/SdlPlatform.h"

void SetDesktopSettings(const DesktopSettings& settings) {
    SdlPlatform& s = Sdl();
    const DesktopSettings before = s.desktop;
    s.desktop = settings;
    if (s.window && settings.fullscreen != before.fullscreen)
        SdlSetFullscreen(settings.fullscreen);
    else if (s.window && !settings.fullscreen &&
             (settings.scale != before.scale || settings.surround != before.surround))
        SdlSizeWindow(s.window);
    // A fullscreen picture takes the new surround or scale in the same size.
    if (s.window && (settings.scale != before.scale || settings.surround != before.surround))
        SdlPlaceFrame();
    if (s.window)
        SdlApplyVolumes();
}

DesktopSettings CurrentDesktopSettings() {
    return Sdl().desktop;
}

// Reading clears the flag, so a change is reported once.
bool TakeDesktopSettingsChange() {
    SdlPlatform& s = Sdl();
    const bool changed = s.desktopChanged;
    s.desktopChanged = false;
    return changed;
}

void SdlApplyVolumes() {
    const SdlPlatform& s = Sdl();
    const bool silent = s.desktop.muted || (s.desktop.muteInBackground && !s.focused);
    const bool lowered = s.desktop.lowerMusicWhenPaused && (s.pointer.paused || SdlOverlayHolds());
    const MixGains gains = DesktopMixGains(s.desktop.musicVolume, s.desktop.effectsVolume, silent, lowered);
    SetMixGains(gains.music, gains.effects);
}
