// The game's run on the desktop: its settings from the file and the command line at start, the pointer
// told where the bar is after each frame, and the settings saved when a platform key changed them.
#include "app/DesktopRun.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "app/Lettering.h"
#include "app/PlayerLanguage.h"
#include "game/Assets.h"
#include "game/GameState.h"
#include "game/StageTable.h"
#include "platform/Desktop.h"

void StartDesktopRun(const CommandLine& options, DesktopRun& run) {
    run.settingsPath = SettingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    std::string error;
    if (!run.settingsPath.empty()) {
        switch (ReadSettings(run.settingsPath, run.saved, error, &run.savedText)) {
        case SettingsFile::Missing:
            // A new file holds every key, so the player sees what there is to set.
            run.savedText = FormatSettings(run.saved);
            break;
        case SettingsFile::Read:
            break;
        case SettingsFile::Flawed:
            std::fprintf(stderr, "zembrak: %s; that setting stays at its default, the file as it is\n",
                         error.c_str());
            break;
        case SettingsFile::Unusable:
            std::fprintf(stderr, "zembrak: %s; playing with the default settings\n", error.c_str());
            run.fileUnreadable = true;
            break;
        }
    }
    run.applied = run.saved;
    if (options.fullscreen >= 0)
        run.applied.desktop.fullscreen = options.fullscreen == 1;
    if (options.scale >= 0)
        run.applied.desktop.scale = options.scale == CommandLine::FitScale ? ScaleFit : options.scale;
    if (!options.lang.empty())
        run.applied.lang = options.lang;
    run.language = PlayerLanguage(run.applied.lang, LocaleFromEnvironment());
    // The title is lettered before the window shows it; the others once the game has loaded them.
    UseLettering(run.language, run.applied.keys, LetteredPictures::Title);
    SetDesktopSettings(run.applied.desktop);
    SetPlayKeys(run.applied.keys);
    ReadAheadAssets();
}

void ReadAheadAssets() {
    std::vector<std::string> pictures;
    std::vector<std::string> sounds;
    for (const AssetRow& row : AssetTable) {
        if (row.kind == AssetSound) {
            sounds.emplace_back(row.path);
        } else if (row.handle == &GameState::ImgTitle) {
            // The title's picture first: it is the first frame.
            pictures.emplace(pictures.begin(), row.path);
        } else {
            pictures.emplace_back(row.path);
        }
    }
    ReadAheadDataFiles(pictures, sounds);
}

namespace {

// The stage select's lines, 16 pixels high from the top, each taken to a little past its name; and the
// pause menu's two pictures as the play frame draws them, the one chosen stretched over its place.
constexpr int StageLineWidth = 160;
constexpr PointerMenuEntry PauseEntries[] = {{200, 280, 240, 90}, {200, 370, 240, 90}};

void TellPointerTheMenu(const GameState& state) {
    if (state.Screen == ScreenStageSelect) {
        PointerMenuEntry lines[StageCount];
        for (int stage = 0; stage < StageCount; ++stage)
            lines[stage] = {0, 16 * stage, StageLineWidth, 16};
        SetPointerMenu(lines, StageCount, state.MenuCursor);
    } else if (state.Screen == ScreenPlay && state.Overlay == OverlayPause) {
        SetPointerMenu(PauseEntries, static_cast<int>(std::size(PauseEntries)), state.MenuCursor);
    } else {
        SetPointerMenu(nullptr, 0, 0);
    }
}

} // namespace

void AfterDesktopFrame(const GameState& state, int frame, void* user) {
    const bool onStage = state.Screen == ScreenPlay;
    SetPointerSteering(state.PaddleX, onStage && state.Overlay == OverlayNone,
                       onStage && state.Overlay == OverlayPause);
    TellPointerTheMenu(state);
    DesktopRun& run = *static_cast<DesktopRun*>(user);
    // The window is open: the keys have the names its keyboard's layout prints on them.
    if (frame == 0)
        UpdateKeyNames(run.language, run.applied.keys);
    // The other lettered pictures show only on a stage: lettered once the first frame is up, which keeps
    // them (a few milliseconds of decoding, a tenth of a second of drawing) off the way to it.
    if (!run.picturesLettered && (frame >= 1 || state.Screen != ScreenTitle)) {
        run.picturesLettered = true;
        UseLettering(run.language, run.applied.keys, LetteredPictures::All);
    }
    SaveKeyedSettings(run);
}

void SaveKeyedSettings(DesktopRun& run) {
    if (!TakeDesktopSettingsChange())
        return;
    Settings now = run.applied;
    now.desktop = CurrentDesktopSettings();
    ChangeRunSettings(run, now);
}

void ChangeRunSettings(DesktopRun& run, const Settings& now) {
    if (!(now.desktop == CurrentDesktopSettings()))
        SetDesktopSettings(now.desktop);
    const PlayKeys keysBefore = run.applied.keys;
    if (!(now.keys == keysBefore))
        SetPlayKeys(now.keys);
    const Settings savedBefore = run.saved;
    run.saved = MergeChanged(run.saved, run.applied, now);
    run.savedText = ChangeSettingsText(run.savedText, savedBefore, run.saved);
    run.applied = now;
    const std::string language = PlayerLanguage(now.lang, LocaleFromEnvironment());
    if (language != run.language || !(now.keys == keysBefore))
        UseLettering(language, now.keys,
                     run.picturesLettered ? LetteredPictures::All : LetteredPictures::Title);
    run.language = language;
    std::string error;
    if (run.settingsPath.empty()) {
        return;
    }
    // A file the game could not read is not its to replace: what it holds is unknown.
    if (run.fileUnreadable) {
        error = run.settingsPath + " could not be read, so it is left as it is";
    }
    if ((run.fileUnreadable || !WriteSettingsText(run.settingsPath, run.savedText, error)) &&
        !run.saveFailed) {
        std::fprintf(stderr, "zembrak: %s; the settings are kept for this run only\n", error.c_str());
        run.saveFailed = true;
    }
}
