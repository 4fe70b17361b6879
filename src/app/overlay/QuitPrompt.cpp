// The quit prompt.
#include "app/overlay/QuitPrompt.h"

#include "app/overlay/PanelLook.h"
#include "app/overlay/Words.h"
#include "platform/OverlayKeys.h"

namespace {

// Waits for one fresh press to answer, closes on it, and leaves the quitting or the way back to
// the title to the host.
constexpr Words Question{"Quit? Esc again: quit   T: back to the title   other keys: play on",
                         "終了しますか？ もう一度 Esc：終了　T：タイトルへ　ほかのキー：続行"};

} // namespace

bool QuitPrompt::TakeEvent(const OverlayEvent& event, PanelHost& host) {
    const bool press = (event.kind == OverlayEvent::KeyDown && !event.repeat) ||
                       event.kind == OverlayEvent::PadButtonDown || event.kind == OverlayEvent::PointerDown;
    // An Escape still held from before only repeats, so it is taken without counting as the second
    // one; a key's release is passed on untaken.
    if (!press)
        return event.kind != OverlayEvent::KeyUp;
    closed_ = true;
    if (event.kind == OverlayEvent::KeyDown && event.key == OverlayKeyEscape)
        host.QuitStage();
    else if (event.kind == OverlayEvent::KeyDown && event.key == OverlayKeyT)
        host.LeaveStageForTitle();
    return true;
}

void QuitPrompt::Draw(const PanelHost& host) const {
    DrawBoxedLine(232, Question.In(host.Language()), PanelWhite());
}
