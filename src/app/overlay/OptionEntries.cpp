// The options screen's entries and what each one changes.
#include "app/overlay/OptionEntries.h"

#include "app/DailyStage.h"
#include "app/overlay/ControlsPanel.h"
#include "app/overlay/MakeStagePanel.h"
#include "app/overlay/RacePanel.h"
#include "app/overlay/RecordsPanel.h"
#include "app/overlay/StageSetsPanel.h"
#include "editor/AutoplayRun.h"
#include "platform/Desktop.h"
#include "stageset/SetFolders.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace {

// Builds the table of options that the options panel lists and acts on. An entry pairs two plain
// functions: one reads the host's settings or race state and returns the text to show, the other
// takes the player's step. For a setting, that step changes a copy of the settings and hands the
// whole copy back through ChangeSettings; other entries open a panel, restart the game or start a
// job. The entries keep no state of their own, so a value is read afresh at each call. Flags and
// volumes share two templates, which are told their field by an accessor function.
constexpr Words Language{"Language", "言語"};
constexpr Words Display{"Display", "画面"};
constexpr Words Sound{"Sound", "サウンド"};
constexpr Words Controls{"Controls", "操作"};
constexpr Words Play{"Play", "プレイ"};
constexpr Words Game{"Game", "ゲーム"};

constexpr Words On{"On", "オン"};
constexpr Words Off{"Off", "オフ"};
constexpr Words Automatic{"Automatic", "自動"};
constexpr Words Fit{"Fit the screen", "画面に合わせる"};

std::string OnOff(const PanelHost& host, bool on) {
    return (on ? On : Off).In(host.Language());
}

// Steps through `count` values from `value`, wrapping at either end; Choose steps on.
int Stepped(int value, int count, OptionStep step) {
    // Back adds count - 1 instead of taking 1 away, because % keeps a negative sign in C++ and the
    // result is used as an index. With a count of 3, Back from 0 gives (0 + 2) % 3 = 2, and On
    // from 2 gives 0. `value` must not be negative and `count` must be above 0.
    return (value + (step == OptionStep::Back ? count - 1 : 1)) % count;
}

// A flag of the settings: any step turns it over.
template <bool& (*Field)(Settings&)> OptionEntry FlagEntry(Words section, Words label) {
    // The accessor is a template argument and not a capture: OptionEntry holds plain function
    // pointers, and only a lambda that captures nothing converts to one.
    return {section, label,
            [](const PanelHost& host) {
                // A copy even for reading, since the accessor takes a non-const Settings&.
                Settings s = host.CurrentSettings();
                return OnOff(host, Field(s));
            },
            [](PanelHost& host, OptionStep) {
                Settings s = host.CurrentSettings();
                Field(s) = !Field(s);
                host.ChangeSettings(s);
            }};
}

// A volume in steps of 10, held at its ends.
template <int& (*Field)(Settings&)> OptionEntry VolumeEntry(Words section, Words label) {
    return {section, label,
            [](const PanelHost& host) {
                Settings s = host.CurrentSettings();
                return std::to_string(Field(s));
            },
            [](PanelHost& host, OptionStep step) {
                Settings s = host.CurrentSettings();
                int& volume = Field(s);
                // Choose only goes up, and from VolumeMax it comes round to 0, so Enter or a click
                // alone can also bring the volume down. Left and Right do not wrap.
                if (step == OptionStep::Choose)
                    volume = volume >= VolumeMax ? 0 : volume + VolumeStep;
                else
                    volume += step == OptionStep::Back ? -VolumeStep : VolumeStep;
                // Holds a step that went past an end: Back at 0 makes -VolumeStep, which becomes 0
                // again. It also catches a Choose from just under VolumeMax, where a full step
                // would overshoot.
                volume = volume < 0 ? 0 : volume > VolumeMax ? VolumeMax : volume;
                host.ChangeSettings(s);
            }};
}

// Used only by the fullscreen entry, which the Emscripten build leaves out; without the attribute
// that build could warn of an unused function.
[[maybe_unused]] bool& Fullscreen(Settings& s) {
    return s.desktop.fullscreen;
}
bool& Muted(Settings& s) {
    return s.desktop.muted;
}
bool& MuteInBackground(Settings& s) {
    return s.desktop.muteInBackground;
}
bool& LowerMusicWhenPaused(Settings& s) {
    return s.desktop.lowerMusicWhenPaused;
}
bool& Surround(Settings& s) {
    return s.desktop.surround;
}
bool& AskBeforeQuit(Settings& s) {
    return s.askBeforeQuit;
}
bool& Ghost(Settings& s) {
    return s.ghost;
}
int& MusicVolume(Settings& s) {
    return s.desktop.musicVolume;
}
int& EffectsVolume(Settings& s) {
    return s.desktop.effectsVolume;
}

// The settings' languages in the order the entry steps through them.
constexpr const char* Languages[] = {"auto", "ja", "en"};
// Must match the number of strings in `Languages`: the search in LanguageIndex and the wrap in
// Stepped both go by it.
constexpr int LanguageCount = 3;

int LanguageIndex(const std::string& lang) {
    for (int i = 0; i < LanguageCount; ++i) {
        if (lang == Languages[i])
            return i;
    }
    // A code not in the list counts as "auto", so stepping on from it gives "ja" and stepping back
    // gives "en".
    return 0;
}

OptionEntry LanguageEntry() {
    return {Language, Language,
            [](const PanelHost& host) -> std::string {
                const std::string& lang = host.CurrentSettings().lang;
                // Japanese and English show under their own names whatever language the screen is
                // in; any other code reads as Automatic.
                if (lang == "ja")
                    return "日本語";
                if (lang == "en")
                    return "English";
                return Automatic.In(host.Language());
            },
            [](PanelHost& host, OptionStep step) {
                Settings s = host.CurrentSettings();
                s.lang = Languages[Stepped(LanguageIndex(s.lang), LanguageCount, step)];
                host.ChangeSettings(s);
            }};
}

[[maybe_unused]] OptionEntry ScaleEntry() {
    return {Display,
            {"Scale", "拡大"},
            [](const PanelHost& host) {
                const int scale = host.CurrentSettings().desktop.scale;
                // The fit is told apart before the number is read as a factor. Of the rest, only a
                // scale above 0 is a real factor.
                if (scale == ScaleFit)
                    return std::string(Fit.In(host.Language()));
                return scale > 0 ? std::to_string(scale) + "×" : std::string(Automatic.In(host.Language()));
            },
            [](PanelHost& host, OptionStep step) {
                Settings s = host.CurrentSettings();
                // Automatic, each scale the screen holds, then the fit (the last of the values stepped).
                const int count = LargestWindowScale() + 2;
                // Turns the stored scale into a position in the list. If the largest scale is 4,
                // count is 6: position 0 is Automatic, 1 to 4 are the scales and 5 is the fit. A
                // stored scale too large for the present screen, say 7, is taken as 4, so Back
                // leads to 3 and On to the fit.
                const int at = s.desktop.scale == ScaleFit ? count - 1 : std::min(s.desktop.scale, count - 2);
                const int next = Stepped(at, count, step);
                // Only the last position needs translating back; the others are stored as the
                // scale itself, 0 for Automatic.
                s.desktop.scale = next == count - 1 ? ScaleFit : next;
                host.ChangeSettings(s);
            }};
}

// Having no value function, this entry shows its label alone, and OptionsPanel passes it nothing
// but Choose. The other entries that only open a panel work the same way.
OptionEntry ControlsEntry() {
    return {Controls,
            {"Keys, pad and mouse", "キー・パッド・マウス"},
            nullptr,
            [](PanelHost& host, OptionStep step) {
                if (step == OptionStep::Choose)
                    host.Open(std::make_unique<ControlsPanel>(host));
            }};
}

constexpr Words Stages{"Stages", "ステージ"};

// Having a value, this entry gets all three steps from OptionsPanel: Enter or the left button
// opens the list, while Left, Right and the right button change the set in place.
OptionEntry StageSetEntry() {
    return {Stages,
            {"Stage set", "ステージセット"},
            [](const PanelHost& host) { return PlayedSetTitle(host.Language()); },
            [](PanelHost& host, OptionStep step) {
                if (step == OptionStep::Choose)
                    host.Open(std::make_unique<StageSetsPanel>());
                else
                    StepStageSet(host, step == OptionStep::Back ? -1 : 1);
            }};
}

constexpr Words Making{"Making it…", "作成中…"};
constexpr Words Ready{"Play", "プレイ"};
constexpr Words MakeIt{"New", "新しい"};
constexpr Words MakingNotice{"Making the stage of the day: it starts when it is made",
                             "今日のステージを作成中：できしだい始まります"};
constexpr Words NoDataFolder{"No folder for the stage of the day: neither XDG_DATA_HOME nor HOME is set",
                             "今日のステージの保存先がありません（XDG_DATA_HOME も HOME もなし）"};

// Today's stage file, by the local date; empty when the player has no data folder.
std::string TodaysStage() {
    const std::string folder = DailyStagesFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    // The date is read at each call, so a game left running past midnight asks for the new day's
    // file. The label and the action each call this for themselves.
    return folder.empty() ? folder : DailyStagePath(folder, LocalDate(std::time(nullptr)));
}

// The stage of the day: played at once when it is there, else made first (in a process of its own,
// the game going on meanwhile) and played when made. The game starts again with it as its first stage.
OptionEntry DailyStageEntry() {
    return {
        Stages,
        {"Stage of the day", "今日のステージ"},
        [](const PanelHost& host) -> std::string {
            const RaceSession& race = host.Race();
            const std::string& language = host.Language();
            if (race.daily != nullptr && race.daily->Running())
                return Making.In(language);
            // With an error_code, is_regular_file reports a failure as false instead of throwing,
            // so a path that can't be looked at reads as New.
            std::error_code ec;
            const std::string today = TodaysStage();
            return LocalDate(std::time(nullptr)) + "  " +
                   (!today.empty() && std::filesystem::is_regular_file(today, ec) ? Ready : MakeIt)
                       .In(language);
        },
        [](PanelHost& host, OptionStep step) {
            RaceSession& race = host.Race();
            // Left and Right do get here, since the entry has a value, and are dropped: there is
            // nothing to step through. `daily` may be null, so this test must come before the uses
            // of it below.
            if (step != OptionStep::Choose || race.watching || race.daily == nullptr)
                return;
            const std::string today = TodaysStage();
            if (today.empty()) {
                host.Notice(NoDataFolder.In(host.Language()));
                return;
            }
            std::error_code ec;
            // The file is played at once only when the maker is idle; while it runs, control goes
            // on to Start even if the file is there.
            if (std::filesystem::is_regular_file(today, ec) && !race.daily->Running()) {
                host.PlayStage(today);
                return;
            }
            std::string error;
            // If the current directory can't be had, this overload returns an empty path instead
            // of throwing, and `data` is then empty.
            const std::string data = std::filesystem::current_path(ec).string();
            if (!race.daily->Start(FindStageChecker(), data, LocalDate(std::time(nullptr)), today, error)) {
                std::fprintf(stderr, "zembrak: no stage of the day: %s\n", error.c_str());
                host.Notice(error);
                return;
            }
            // Set only after Start has succeeded, so that a failed start leaves no wish to play
            // behind. Nothing waits for the stage here: the flag outlives the call, and the
            // options stay usable.
            race.playDailyWhenMade = true;
            host.Notice(MakingNotice.In(host.Language()));
        }};
}

OptionEntry MakeStageEntry() {
    // The environment is read when the panel is opened, not when the table is built.
    return {Stages, {"Make a stage", "ステージを作る"}, nullptr, [](PanelHost& host, OptionStep step) {
                if (step == OptionStep::Choose)
                    host.Open(std::make_unique<MakeStagePanel>(
                        PlayerStagesFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))));
            }};
}

// A run is the game's mode from its first frame, as its recording holds it: the game starts again in it.
OptionEntry InARowEntry() {
    // The mode is read from the race session, not from the settings, so changing it goes through a
    // restart and never through ChangeSettings.
    return {Play,
            {"All eight in a row (F2)", "全8ステージ通し（F2）"},
            [](const PanelHost& host) { return OnOff(host, host.Race().stagesInARow); },
            [](PanelHost& host, OptionStep) {
                // Back, On and Choose all turn the mode over, as with a flag. While `watching` is
                // set the step is ignored, so the restart can't cut in.
                if (!host.Race().watching)
                    host.RestartInARow(!host.Race().stagesInARow);
            }};
}

OptionEntry RecordsEntry() {
    return {Play, {"Records", "記録"}, nullptr, [](PanelHost& host, OptionStep step) {
                if (step == OptionStep::Choose)
                    host.Open(std::make_unique<RecordsPanel>(host));
            }};
}

OptionEntry RaceEntry() {
    return {Play, {"Race a run", "走りと競走"}, nullptr, [](PanelHost& host, OptionStep step) {
                if (step == OptionStep::Choose)
                    host.Open(std::make_unique<RacePanel>());
            }};
}

OptionEntry QuitEntry() {
    return {Game, {"Quit the game", "ゲームを終了"}, nullptr, [](PanelHost& host, OptionStep step) {
                if (step == OptionStep::Choose)
                    host.QuitGame();
            }};
}

// An entry with its line on what it does.
OptionEntry About(OptionEntry entry, Words about) {
    // The builders above leave `about` at its empty default; it is filled in here, on a copy, so
    // they need not carry the text.
    entry.about = about;
    return entry;
}

} // namespace

const std::vector<OptionEntry>& OptionEntries() {
    // Built on the first call and kept to the end of the program, so the returned reference stays
    // valid and an entry's index never changes; OptionsPanel relies on both. Both languages are
    // stored, and the choice between them is made when a row is drawn. Keep a section's entries
    // together: the panel starts a heading wherever the section changes, so a split section would
    // get two.
    static const std::vector<OptionEntry> entries = {
        About(LanguageEntry(), {"The game's words: from your locale, in Japanese or in English",
                                "ゲームの言葉：ロケールから、日本語、英語"}),
#ifndef __EMSCRIPTEN__ // a page is laid out by the browser, and fullscreen is the browser's own
        About(FlagEntry<Fullscreen>(Display, {"Fullscreen", "フルスクリーン"}),
              {"The whole screen, or a window (F11)", "画面全体か、ウィンドウか（F11）"}),
        About(ScaleEntry(), {"Window pixels per game pixel; Automatic: the largest that fits",
                             "ゲームの1画素の拡大率。自動は画面に入る最大"}),
#endif
        About(FlagEntry<Surround>(Display, {"Frame and side panel", "枠とサイドパネル"}),
              {"A frame round the field, the clock and the stage beside it",
               "フィールドの枠と、横に時計とステージ"}),
        About(VolumeEntry<MusicVolume>(Sound, {"Music volume", "音楽の音量"}),
              {"The tunes' loudness (- and + step both volumes)", "曲の音量（- と + で両方の音量）"}),
        About(VolumeEntry<EffectsVolume>(Sound, {"Effects volume", "効果音の音量"}),
              {"The sound effects' loudness", "効果音の音量"}),
        About(FlagEntry<Muted>(Sound, {"Mute", "消音"}), {"No sound at all (M)", "音をすべて消す（M）"}),
        About(FlagEntry<MuteInBackground>(Sound, {"Mute in the background", "背面では消音"}),
              {"Silent while another window is in front", "ほかのウィンドウが前にある間は無音"}),
        About(FlagEntry<LowerMusicWhenPaused>(Sound, {"Music lower while paused", "ポーズ中は音楽を小さく"}),
              {"The music 12 dB lower while paused or in these options",
               "ポーズ中と設定中は音楽を12 dB下げる"}),
        About(ControlsEntry(),
              {"The key on each button, the pad and the mouse", "各ボタンのキー、パッド、マウス"}),
        About(InARowEntry(), {"Each clear leads on to the next stage; the game starts again",
                              "クリアごとに次のステージへ。ゲームを始め直す"}),
        About(FlagEntry<Ghost>(Play, {"Race your record (ghost)", "自分の記録と競走（ゴースト）"}),
              {"Your record's ball and bar, faint, play beside yours", "記録の玉とバーが薄く重なって走る"}),
        About(RecordsEntry(),
              {"Each stage's best and the run's, to watch again", "各ステージと通しの記録、その再生"}),
        About(RaceEntry(), {"A recorded run raced beside yours", "記録した走りと並んで競走"}),
        About(FlagEntry<AskBeforeQuit>(Play, {"Ask before quitting a stage", "ステージ中の終了を確認"}),
              {"Escape on a stage asks first", "ステージ中の Esc でまず確認する"}),
        About(StageSetEntry(), {"The stages played: Left and Right step, Enter lists them",
                                "遊ぶステージ：←→ で切り替え、Enter で一覧"}),
        About(DailyStageEntry(), {"A stage made from today's date, with records of its own",
                                  "今日の日付から作るステージ（記録は別）"}),
        About(MakeStageEntry(),
              {"A new stage file of your own, in the editor", "自分の新しいステージをエディタで"}),
        About(QuitEntry(), {"Ends the game, as Escape does", "Esc と同じくゲームを終える"}),
    };
    return entries;
}
