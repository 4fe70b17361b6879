// The executable's layer: events to the top panel, F1 (or the pad's Start) to the options, Escape on a
// stage to the quit prompt, and the panels, the title's line and the notices drawn over the frame.
#include "app/overlay/AppOverlay.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/DailyStage.h"
#include "app/Lettering.h"
#include "app/RecordKeeper.h"
#include "app/RecordViewer.h"
#include "app/overlay/ClearPanel.h"
#include "app/overlay/NoticeText.h"
#include "app/overlay/OptionsPanel.h"
#include "app/overlay/PanelLook.h"
#include "app/overlay/QuitPrompt.h"
#include "app/overlay/Words.h"
#include "besttimes/GhostDrawing.h"
#include "game/GameState.h"
#include "platform/Input.h"
#include "platform/OverlayKeys.h"
#include "platform/Sound.h"

namespace {

constexpr Words OptionsHint{"F1 Options", "F1 設定"};
constexpr Words RunLine{"All eight in a row   F2 one stage at a time", "全8ステージ通し　F2 1ステージずつ"};
// The run's ending plays its own jingle in place of the clear's.
constexpr const char* EndingTune = "./data/ending.mid";
constexpr Words TryAgain{": try again", "：もう一度"};
constexpr Words ViewerFailed{"The record could not be watched (see the terminal)",
                             "記録を再生できませんでした（端末を参照）"};
constexpr Words ToEditor{": back to the editor", "：エディタへ"};
// Over the game-over and clear pictures' way back to the title, which leads to the editor from its play.
constexpr int WayBackTop = 384, WayBackLeft = 186, WayBackRight = 454;
constexpr Words NoDailyStage{"No stage of the day could be made (see the terminal)",
                             "今日のステージを作れませんでした（端末を参照）"};
// How often a viewer of a record, or the maker of the stage of the day, is looked at while it runs.
constexpr std::uint64_t ViewerCheckMs = 200;
// The title's first frames draw no text: the font is looked up once the first frame is shown, and the
// line waits for it rather than hold the first frame up.
constexpr int HintAfterFrames = 30;

bool OpensOptions(const OverlayEvent& event) {
    return (event.kind == OverlayEvent::KeyDown && event.key == OverlayKeyF1 && !event.repeat &&
            !(event.modifiers & (OverlayCtrl | OverlayAlt))) ||
           (event.kind == OverlayEvent::PadButtonDown && event.padButton == OverlayPadStart);
}

} // namespace

bool GameView::onStage() const {
    return screen == ScreenPlay;
}

bool GameView::onTitle() const {
    return screen == ScreenTitle;
}

AppOverlay::AppOverlay(DesktopRun& run) : run_(run) {}

void AppOverlay::AfterFrame(const GameState& state) {
    // StartStage leaves the cursor on the stage it started, from the stage select or, in a run, from the
    // clear of the stage before.
    const bool started = state.Screen == ScreenPlay && state.Overlay == OverlayNone &&
                         (view_.screen != ScreenPlay || view_.overlay == OverlayClear);
    if (started)
        stagePlayed_ = state.MenuCursor;
    const ClearNews* cleared = race_.keeper != nullptr ? race_.keeper->Cleared() : nullptr;
    const bool ending = cleared != nullptr && cleared->runCleared;
    if (ending && !endingPlayed_) {
        HaltMusic();
        StartMusic(EndingTune, PlayOnce);
    }
    endingPlayed_ = ending;
    view_.framesOnScreen = state.Screen == view_.screen ? view_.framesOnScreen + 1 : 1;
    view_.screen = state.Screen;
    view_.overlay = state.Overlay;
    view_.menuCursor = state.MenuCursor;
    editing_.AfterFrame(state, Menu());
    CheckDailyStage();
    surroundView_.screen = state.Screen;
    surroundView_.overlay = state.Overlay;
    surroundView_.menuCursor = state.MenuCursor;
    surroundView_.stagePlayed = state.StagePlayed;
    surroundView_.stagesInARow = state.StagesInARow != 0;
    ++surroundView_.frames;
}

void AppOverlay::DrawSurround(const SurroundPlace& place, std::uint64_t) {
    surround_.Draw(place, surroundView_, run_.applied, Language(), race_.keeper);
}

unsigned int AppOverlay::PadBits(unsigned int real) {
    const unsigned int pressed = real & ~lastReal_;
    lastReal_ = real;
    if (leaving_.Goal() != MenuGoal::None) {
        const unsigned int press = leaving_.Next(Menu());
        if (leaving_.Goal() == MenuGoal::None)
            heldSincePresses_ = real;
        return press;
    }
    // A button held through the presses would be new to the game once they end.
    heldSincePresses_ &= real;
    real &= ~heldSincePresses_;
    // B means nothing to a game over or a clear, so the game may see it: the recording keeps it.
    if ((pressed & PadB) != 0 && OffersRetry())
        leaving_.Go(MenuGoal::Stage, stagePlayed_);
    return editing_.PadBits(real, Menu());
}

bool AppOverlay::OffersRetry() const {
    // In a run a clear's A goes on to the next stage: only its game over, which ends the run, tries again.
    const bool ended =
        view_.overlay == OverlayGameOver || (view_.overlay == OverlayClear && !race_.stagesInARow);
    return view_.onStage() && ended && !race_.watching && !editing_.Playing() &&
           leaving_.Goal() == MenuGoal::None;
}

bool AppOverlay::TakeEvent(const OverlayEvent& event) {
    if (!panels_.empty()) {
        const bool taken = panels_.back()->TakeEvent(event, *this);
        DropClosedPanels();
        return taken;
    }
    if (OpensOptions(event)) {
        OpenOptions();
        return true;
    }
    // The stage select's way to a run, and back: the game starts again in the other mode.
    if (event.kind == OverlayEvent::KeyDown && event.key == OverlayKeyF2 && !event.repeat &&
        (view_.screen == ScreenStageSelect || view_.onTitle()) && !race_.watching) {
        RestartInARow(!race_.stagesInARow);
        return true;
    }
    if (event.kind == OverlayEvent::KeyDown && event.key == OverlayKeyEscape && !event.repeat &&
        view_.onStage() && run_.applied.askBeforeQuit && !quitting_) {
        Open(std::make_unique<QuitPrompt>());
        return true;
    }
    // A stage being edited, played without the question: Escape goes straight back to the editor.
    if (event.kind == OverlayEvent::KeyDown && event.key == OverlayKeyEscape && !event.repeat &&
        view_.onStage() && editing_.LeaveStage()) {
        return true;
    }
    return false;
}

void AppOverlay::OpenOptions() {
    Open(std::make_unique<OptionsPanel>(*this));
    if (run_.applied.optionsHint) {
        Settings now = run_.applied;
        now.optionsHint = false;
        ChangeSettings(now);
    }
}

bool AppOverlay::ShowsHint() const {
    return view_.onTitle() && run_.applied.optionsHint && view_.framesOnScreen >= HintAfterFrames;
}

bool AppOverlay::ShowsRunLine() const {
    return race_.stagesInARow && view_.screen == ScreenStageSelect;
}

bool AppOverlay::ShowsWayToEditor() const {
    return editing_.Playing() && view_.onStage() &&
           (view_.overlay == OverlayGameOver || view_.overlay == OverlayClear);
}

bool AppOverlay::Shows(std::uint64_t nowMs) const {
    const bool cleared = race_.keeper != nullptr && race_.keeper->Cleared() != nullptr;
    return ShowsWayToEditor() || !panels_.empty() || notices_.Shows(nowMs) || ShowsHint() || ShowsRunLine() ||
           cleared || OffersRetry();
}

void AppOverlay::DrawOnFrame() {
    if (race_.keeper != nullptr && race_.keeper->GhostShows())
        DrawGhost(race_.keeper->GhostPoseNow());
}

void AppOverlay::CheckViewer() {
    bool ok = true;
    if (race_.viewer < 0 || !RecordViewerEnded(race_.viewer, ok))
        return;
    race_.viewer = -1;
    if (!ok)
        Notice(ViewerFailed.In(Language()));
}

std::uint64_t AppOverlay::Draw(std::uint64_t nowMs) {
    if (ShowsHint()) {
        // Low on the left, clear of the title's own lettering and of the bar.
        const char* hint = OptionsHint.In(Language());
        DrawTextLine(8, ScreenHeight - 24, hint, PanelWhite(), 0);
    }
    if (ShowsRunLine())
        DrawTextLine(8, ScreenHeight - 24, RunLine.In(Language()), PanelWhite(), 0);
    const std::string retry =
        OffersRetry() ? PlayerKeyName(run_.applied.keys.key[PlayB]) + TryAgain.In(Language()) : "";
    const ClearNews* cleared = race_.keeper != nullptr ? race_.keeper->Cleared() : nullptr;
    const std::string aKey = PlayerKeyName(run_.applied.keys.key[PlayA]);
    if (cleared != nullptr && cleared->runCleared)
        DrawEndingPanel(*cleared, Language(), aKey);
    else if (cleared != nullptr)
        DrawClearPanel(*cleared, Language(), aKey, retry);
    else if (!retry.empty())
        DrawBoxedLine(212, retry.c_str(), PanelDim()); // above the game-over or clear picture
    if (ShowsWayToEditor()) {
        const std::string way = PlayerKeyName(run_.applied.keys.key[PlayA]) + ToEditor.In(Language());
        DrawPanelBox(WayBackLeft, WayBackTop - 3, WayBackRight, WayBackTop + PanelLineHeight + 3);
        DrawTextLine(CentredX(way.c_str()), WayBackTop, way.c_str(), PanelChosen(), 0);
    }
    CheckViewer();
    CheckDailyStage();
    std::uint64_t next = UINT64_MAX;
    for (const auto& panel : panels_) {
        panel->Draw(*this);
        next = std::min(next, panel->RedrawAt(nowMs));
    }
    next =
        std::min(next, notices_.Draw(nowMs, panels_.empty() ? Panel::NoticeTop : panels_.back()->NoticeY()));
    const bool waiting = race_.viewer >= 0 || (race_.daily != nullptr && race_.daily->Running());
    return waiting ? std::min(next, nowMs + ViewerCheckMs) : next;
}

bool AppOverlay::EscapeDown(bool real) {
    if (quitting_)
        return true;
    // Escape never ends the game from a stage being edited: it leads back to the editor.
    if (editing_.Playing())
        return false;
    // On a stage the prompt asks first; its second Escape sets `quitting_`.
    if (view_.onStage() && run_.applied.askBeforeQuit)
        return false;
    return real;
}

void AppOverlay::DesktopChanged(const DesktopSettings& before, const DesktopSettings& after) {
    notices_.Show(NoticeText(before, after, Language()), OverlayNowMs());
}

void AppOverlay::ChangeSettings(const Settings& settings) {
    ChangeRunSettings(run_, settings);
}

void AppOverlay::Notice(const std::string& text) {
    notices_.Show(text, OverlayNowMs());
}

void AppOverlay::QuitStage() {
    if (editing_.LeaveStage()) {
        return;
    }
    QuitGame();
}

void AppOverlay::LeaveStageForTitle() {
    if (editing_.LeaveStage())
        return;
    leaving_.Go(MenuGoal::Title);
}

void AppOverlay::EditStage(const std::string& path) {
    std::error_code ec;
    editing_.Edit(path, std::filesystem::current_path(ec).string());
}

void AppOverlay::Open(std::unique_ptr<Panel> panel) {
    panels_.push_back(std::move(panel));
}

void AppOverlay::CloseAll() {
    // Dropped once the event is through: the panel that asked is still answering it.
    closingAll_ = true;
}

void AppOverlay::QuitGame() {
    quitting_ = true;
    // The game must run its next frame to end.
    CloseAll();
}

void AppOverlay::RestartInARow(bool inARow) {
    race_.restartInARow = inARow ? 1 : 0;
    QuitGame();
}

void AppOverlay::PlayStage(const std::string& path) {
    race_.restartInARow = 0; // one stage of its own is no run of eight
    race_.restartStage = path;
    QuitGame();
}

void AppOverlay::RaceRun(const std::string& recording, const std::string& stage, bool inARow) {
    race_.restartInARow = inARow ? 1 : 0;
    race_.restartStage = stage;
    race_.restartRace = recording;
    QuitGame();
}

void AppOverlay::CheckDailyStage() {
    bool made = false;
    std::string problem;
    if (race_.daily == nullptr || !race_.daily->TakeResult(made, problem)) {
        return;
    }
    if (!made) {
        std::fprintf(stderr, "zembrak: no stage of the day: %s\n", problem.c_str());
        Notice(NoDailyStage.In(Language()));
    } else if (race_.playDailyWhenMade) {
        PlayStage(race_.daily->Path());
        DropClosedPanels(); // from the frame's drawing, not a panel's event: the game must run to end
    }
    race_.playDailyWhenMade = false;
}

void AppOverlay::DropClosedPanels() {
    if (closingAll_) {
        panels_.clear();
        closingAll_ = false;
        return;
    }
    panels_.erase(std::remove_if(panels_.begin(), panels_.end(),
                                 [](const std::unique_ptr<Panel>& panel) { return panel->Closed(); }),
                  panels_.end());
}
