// The controls' rows, their keys and the waiting for a new key.
#include "app/overlay/ControlsPanel.h"

#include "app/Lettering.h"
#include "app/overlay/KeyChoice.h"
#include "app/overlay/Words.h"
#include "platform/OverlayKeys.h"

namespace {

constexpr Words Title{"Controls", "操作"};
constexpr Words Help{"↑↓ choose   Enter change key   Esc back", "↑↓ 選択　Enter キーを変更　Esc 戻る"};
constexpr Words Waiting{"Press a key (Esc keeps)", "キーを押す（Esc：戻す）"};
constexpr Words Keys{"Keys", "キー"};
constexpr Words Usual{"Back to the usual keys", "標準のキーに戻す"};
constexpr Words Pad{"Pad", "パッド"};
constexpr Words Mouse{"Mouse", "マウス"};
constexpr Words MouseEntry{"Play with the mouse", "マウスで遊ぶ"};
constexpr Words On{"On", "オン"};
constexpr Words Off{"Off", "オフ"};

// The buttons in the order of PlayButton.
constexpr Words ButtonNames[PlayButtonCount] = {
    {"Left", "左"},
    {"Right", "右"},
    {"Up", "上"},
    {"Down", "下"},
    {"Start, choose, launch", "スタート・決定・発射"},
    {"Pause", "ポーズ"},
    {"Self-destruct", "自爆"},
};

// Shown only, never chosen. MouseRow counts this array, so a note added or removed moves the
// mouse's row with it.
constexpr Words PadNotes[] = {
    {"Stick: move the bar, choose", "スティック：バーの移動・選択"},
    {"Button 1: launch   Button 2: pause", "ボタン1：発射　ボタン2：ポーズ"},
    {"Back (button 7): self-destruct", "Back（ボタン7）：自爆"},
    {"Start: these options", "Start：設定"},
};

// Rows: the Keys heading, the buttons, the usual keys, then the pad's heading and notes, then the mouse.
constexpr int FirstButtonRow = 1;
// With seven buttons these are rows 1 to 7 and the usual keys row 8. The pad's heading is then 9,
// its four notes 10 to 13, the mouse's heading 14 and MouseRow 15. Rows() must push its rows in
// this same order, or Choose acts on another row than the one shown.
constexpr int UsualRow = FirstButtonRow + PlayButtonCount;
constexpr int MouseRow = UsualRow + 1 + 1 + static_cast<int>(std::size(PadNotes)) + 1;

} // namespace

ControlsPanel::ControlsPanel(const PanelHost& host) {
    list_.Reset(Rows(host));
}

// Built afresh from the host's settings and `waitingFor_` at each call. Only the texts differ
// between calls: the number and order of rows stay the same, so a row's index keeps its meaning.
std::vector<PanelRow> ControlsPanel::Rows(const PanelHost& host) const {
    const std::string& language = host.Language();
    const Settings& settings = host.CurrentSettings();
    std::vector<PanelRow> rows;
    rows.push_back({Keys.In(language), "", true});
    for (int button = 0; button < PlayButtonCount; ++button) {
        const std::string key =
            button == waitingFor_ ? Waiting.In(language) : OverlayKeyName(settings.keys.key[button]);
        rows.push_back({ButtonNames[button].In(language), key});
    }
    rows.push_back({Usual.In(language), ""});
    rows.push_back({Pad.In(language), "", true});
    for (const Words& note : PadNotes)
        rows.push_back({note.In(language), "", false, true});
    rows.push_back({Mouse.In(language), "", true});
    rows.push_back({MouseEntry.In(language), (settings.desktop.mouseSteering ? On : Off).In(language)});
    return rows;
}

// Changes a copy of the settings, which takes effect only through ChangeSettings. Headings and
// notes match no branch and do nothing.
void ControlsPanel::Choose(PanelHost& host, int row) {
    Settings s = host.CurrentSettings();
    if (row >= FirstButtonRow && row < UsualRow) {
        // Row 3 gives button 2, "Up". Nothing is changed yet: TakeEvent passes the next press to
        // TakeNewKey.
        waitingFor_ = row - FirstButtonRow;
        // A wait ended by Escape or a click leaves the key of an announced swap here; without
        // this, a later wait would swap at the first press, unannounced.
        swapKey_ = 0;
    } else if (row == UsualRow) {
        // Only the keys go back to their defaults; the mouse setting in the same copy is kept.
        s.keys = PlayKeys{};
        host.ChangeSettings(s);
    } else if (row == MouseRow) {
        s.desktop.mouseSteering = !s.desktop.mouseSteering;
        host.ChangeSettings(s);
    }
}

// The setting has two values, so a step either way flips it and the direction is not used.
void ControlsPanel::Step(PanelHost& host, int row, int) {
    if (row == MouseRow)
        Choose(host, MouseRow);
}

void ControlsPanel::TakeNewKey(const OverlayEvent& event, PanelHost& host) {
    // Holding down the key that chose the row sends repeats, which would otherwise be taken as the
    // new key. The wait goes on.
    if (event.kind == OverlayEvent::KeyDown && event.repeat)
        return;
    const int button = waitingFor_;
    // The wait ends here by default; the two paths that need another press set it again from
    // `button`.
    waitingFor_ = -1;
    if (event.kind != OverlayEvent::KeyDown || event.key == OverlayKeyEscape)
        return;
    Settings s = host.CurrentSettings();
    // A key another button has moves that button: said first, and taken at the second press.
    if (ButtonWithKey(s.keys, button, event.key) >= 0 && swapKey_ != event.key) {
        // If Left waits and the key pressed is Right's, the first press only shows this notice and
        // the second, of the same key, goes on to ChooseKey. Pressing a different key that is also
        // in use asks again for that one.
        host.Notice(SwapText(s.keys, button, event.key, host.Language(), PlayerKeyName));
        swapKey_ = event.key;
        waitingFor_ = button;
        return;
    }
    swapKey_ = 0;
    // Works on the copy, so a refused key leaves the settings in use as they were.
    const KeyRefusal refusal = ChooseKey(s.keys, button, event.key);
    if (refusal != KeyRefusal::None) {
        host.Notice(RefusalText(refusal, host.Language()));
        waitingFor_ = button; // still waiting for a key it can take
        return;
    }
    host.ChangeSettings(s);
}

// While a key is awaited the list gets no events, so arrows and Enter can be chosen as keys
// instead of moving through the rows.
bool ControlsPanel::TakeEvent(const OverlayEvent& event, PanelHost& host) {
    if (waitingFor_ >= 0) {
        // Every key is the new key's candidate, the window's own included; a click or a pad button
        // keeps the old key.
        if (event.kind == OverlayEvent::KeyDown || event.kind == OverlayEvent::PointerDown ||
            event.kind == OverlayEvent::PadButtonDown)
            TakeNewKey(event, host);
        // All but pointer movement counts as taken during the wait, even events that TakeNewKey is
        // not given.
        return event.kind != OverlayEvent::PointerMove;
    }
    return ListPanel::TakeEvent(event, host);
}

void ControlsPanel::Draw(const PanelHost& host) const {
    const std::string& language = host.Language();
    // Fresh rows are passed at each draw, so a changed key or the waiting text shows without
    // resetting the list.
    list_.Draw(Title.In(language), Rows(host), Help.In(language));
}
