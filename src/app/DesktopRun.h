// The game's run on the desktop: its settings from the file and the command line at start, the pointer
// told where the bar is after each frame, and the settings saved when a platform key changed them.
#pragma once

#include <string>

#include "app/CommandLine.h"
#include "app/Settings.h"

struct GameState;

struct DesktopRun {
    std::string settingsPath;      // empty: nowhere to save
    Settings saved;                // what the file holds, or will once a setting changes
    std::string savedText;         // the file's text, as read or last written
    bool fileUnreadable = false;   // the file could not be read at all: it is never written over
    Settings applied;              // this run's settings as the platform last had them
    std::string language;          // "ja" or "en": the applied `lang` with "auto" resolved from the locale
    bool picturesLettered = false; // the lettered pictures shown in `language` since the game loaded them
    bool saveFailed = false;       // told once
};

// Reads the settings file (one line on stderr when it is unusable), lays the command line over it for
// this run and hands the result to the platform. Call once the data folder has been entered.
// Then starts reading the game's pictures and sounds ahead (ReadAheadAssets).
void StartDesktopRun(const CommandLine& options, DesktopRun& run);
// Every picture and sound the game loads at its start, read ahead while the window opens.
void ReadAheadAssets();

// RunGame's afterFrame hook; `user` is the DesktopRun.
void AfterDesktopFrame(const GameState& state, int frame, void* user);
// Saves what a platform key changed since the last frame; AfterDesktopFrame does it after each frame.
void SaveKeyedSettings(DesktopRun& run);

// The player changed the settings (a panel, or a platform key): applied to the platform at once and the
// changed keys saved, leaving what the command line chose for this run out of the file.
void ChangeRunSettings(DesktopRun& run, const Settings& now);
