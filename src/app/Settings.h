// The player's settings and the file they live in: a plain `key = value` file under the XDG config
// folder, read at start and, when a setting changes, written back (to a temporary file, then renamed) with
// only the lines of the settings that changed rewritten.
#pragma once

#include <string>

#include "platform/Desktop.h"

struct Settings {
    DesktopSettings desktop;
    // "auto" (from the locale, PlayerLanguage), "ja" (the game's own lettering) or "en".
    std::string lang = "auto";
    // Keeps every run as a recording under the XDG state folder. Off: the game writes no files of its
    // own unless asked.
    bool keepLastRun = false;
    // While a stage with a record is played, the record's ball and bar race the player's, faintly.
    bool ghost = false;
    // Escape on a stage asks before it ends the game.
    bool askBeforeQuit = true;
    // The title tells how to open the options until they have been opened once.
    bool optionsHint = true;
    // The keys on the game's buttons.
    PlayKeys keys;
    // The stage set played: the name of its folder among the installed and the player's sets; empty for
    // the game's own stages.
    std::string stageSet;
};

// $XDG_CONFIG_HOME/zembrak/settings.ini, else ~/.config/zembrak/settings.ini; empty when neither
// folder is known. A relative XDG_CONFIG_HOME is ignored, as the XDG rules ask.
std::string SettingsPath(const char* xdgConfigHome, const char* home);

enum class SettingsFile { Missing, Read, Flawed, Unusable };

// Reads the file into `settings`, and its text into `text` when given. Missing leaves the defaults. Each
// line stands alone: one that is not `key = value`, or holds a value out of its key's range, is skipped and
// leaves its setting as it was, every other line read (Flawed, with `error` one line naming the first such
// line). Unusable (not a file, too large, unreadable) leaves the defaults, with `error` one line. Unknown
// keys are skipped, so a file written by a later version still reads.
SettingsFile ReadSettings(const std::string& path, Settings& settings, std::string& error,
                          std::string* text = nullptr);
// The same on the file's text: false when a line was skipped.
bool ParseSettings(const std::string& text, Settings& settings, std::string& error);
// The file's text for the settings: every key, one a line.
std::string FormatSettings(const Settings& settings);
// The file's text with the settings that differ from `before` to `after` set to their values in `after`:
// the line the reader takes each from (its key's last) rewritten, or a line added at the end. Every other
// line stays as it was, byte for byte, comments, unknown keys and lines the reader skips included.
std::string ChangeSettingsText(const std::string& text, const Settings& before, const Settings& after);
// Writes `text` as WriteFileSafely does (a link kept, the file it leads to written), making its folder
// first, so a crash or a kill never leaves half a file nor a temporary one. False with `error` one line.
bool WriteSettingsText(const std::string& path, const std::string& text, std::string& error);
// WriteSettingsText of FormatSettings.
bool WriteSettings(const std::string& path, const Settings& settings, std::string& error);

// The settings to save after the player changed some in play (`before` to `after`): `saved` with just
// the changed keys taken over, so what the command line chose for one run stays out of the file.
Settings MergeChanged(const Settings& saved, const Settings& before, const Settings& after);
