// The platform's own keys (fullscreen, mute, volume) and what each does to the desktop settings. None of
// them sets a pad bit, so the game never sees them.
#pragma once

#include "platform/Desktop.h"

#include <SDL_keycode.h>
#include <SDL_scancode.h>

enum class PlatformKey { None, ToggleFullscreen, ToggleMute, VolumeDown, VolumeUp };

// F11, or Enter with Alt, toggles fullscreen; M mutes; minus and plus (or =) on either keyboard part step
// both volumes. Keys with Ctrl or the logo key held belong to the desktop.
constexpr PlatformKey PlatformKeyOf(SDL_Scancode key, Uint16 modifiers) {
    if (modifiers & (KMOD_CTRL | KMOD_GUI))
        return PlatformKey::None;
    const bool alt = (modifiers & KMOD_ALT) != 0;
    if (key == SDL_SCANCODE_F11 || (alt && (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER)))
        return PlatformKey::ToggleFullscreen;
    if (alt)
        return PlatformKey::None;
    switch (key) {
    case SDL_SCANCODE_M:
        return PlatformKey::ToggleMute;
    case SDL_SCANCODE_MINUS:
    case SDL_SCANCODE_KP_MINUS:
        return PlatformKey::VolumeDown;
    case SDL_SCANCODE_EQUALS:
    case SDL_SCANCODE_KP_PLUS:
        return PlatformKey::VolumeUp;
    default:
        return PlatformKey::None;
    }
}

constexpr int StepVolume(int volume, int step) {
    const int v = volume + step;
    return v < 0 ? 0 : v > VolumeMax ? VolumeMax : v;
}

// The settings after the key. A volume key also unmutes, since a player who turns the sound up wants
// to hear it.
constexpr DesktopSettings AfterPlatformKey(DesktopSettings settings, PlatformKey key) {
    switch (key) {
    case PlatformKey::ToggleFullscreen:
        settings.fullscreen = !settings.fullscreen;
        break;
    case PlatformKey::ToggleMute:
        settings.muted = !settings.muted;
        break;
    case PlatformKey::VolumeDown:
    case PlatformKey::VolumeUp: {
        const int step = key == PlatformKey::VolumeUp ? VolumeStep : -VolumeStep;
        settings.musicVolume = StepVolume(settings.musicVolume, step);
        settings.effectsVolume = StepVolume(settings.effectsVolume, step);
        settings.muted = false;
        break;
    }
    case PlatformKey::None:
        break;
    }
    return settings;
}
