// The executable's layer: events to the top panel, Escape on a stage to the quit prompt, and the
// panels and notices drawn over the frame.
#include "app/overlay/AppOverlay.h"

#include <algorithm>

#include "app/overlay/NoticeText.h"
#include "app/overlay/QuitPrompt.h"
#include "game/GameState.h"
#include "platform/OverlayKeys.h"

bool GameView::onStage() const {
    return screen == ScreenPlay;
}

AppOverlay::AppOverlay(DesktopRun& run) : run_(run) {}

void AppOverlay::AfterFrame(const GameState& state) {
    view_.screen = state.Screen;
    view_.overlay = state.Overlay;
    view_.menuCursor = state.MenuCursor;
}

bool AppOverlay::TakeEvent(const OverlayEvent& event) {
    if (!panels_.empty()) {
        const bool taken = panels_.back()->TakeEvent(event, *this);
        panels_.erase(std::remove_if(panels_.begin(), panels_.end(),
                                     [](const std::unique_ptr<Panel>& panel) { return panel->Closed(); }),
                      panels_.end());
        return taken;
    }
    if (event.kind == OverlayEvent::KeyDown && event.key == OverlayKeyEscape && !event.repeat &&
        view_.onStage() && run_.applied.askBeforeQuit && !quitting_) {
        Open(std::make_unique<QuitPrompt>());
        return true;
    }
    return false;
}

bool AppOverlay::Shows(std::uint64_t nowMs) const {
    return !panels_.empty() || notices_.Shows(nowMs);
}

std::uint64_t AppOverlay::Draw(std::uint64_t nowMs) {
    for (const auto& panel : panels_)
        panel->Draw(*this);
    return notices_.Draw(nowMs);
}

bool AppOverlay::EscapeDown(bool real) {
    if (quitting_)
        return true;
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

void AppOverlay::Open(std::unique_ptr<Panel> panel) {
    panels_.push_back(std::move(panel));
}
