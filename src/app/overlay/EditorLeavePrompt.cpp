// The editor's question on leaving.
#include "app/overlay/EditorLeavePrompt.h"

#include "app/overlay/EditorSession.h"
#include "app/overlay/PanelLook.h"
#include "app/overlay/StageEditorPanel.h"
#include "app/overlay/Words.h"
#include "platform/OverlayKeys.h"

namespace {

// Asks one question over the editor, and the first press of a key, pad button or pointer answers
// it. Leaving goes through the editor's Close, saving through the session, so both must outlive
// this prompt, which holds only references to them.
constexpr Words Question{"Not saved. S save and leave, Esc leave without saving, other keys stay",
                         "未保存です。S 保存して終了、Esc 保存せず終了、ほかのキーで戻る"};

} // namespace

EditorLeavePrompt::EditorLeavePrompt(StageEditorPanel& editor, EditorSession& session)
    : editor_(editor), session_(session) {}

bool EditorLeavePrompt::TakeEvent(const OverlayEvent& event, PanelHost&) {
    const bool press = (event.kind == OverlayEvent::KeyDown && !event.repeat) ||
                       event.kind == OverlayEvent::PadButtonDown || event.kind == OverlayEvent::PointerDown;
    // Repeats and pointer moves are swallowed without answering; key releases are passed on.
    if (!press) {
        return event.kind != OverlayEvent::KeyUp;
    }
    // Set before the answer is looked at, so the prompt goes away even when the save fails.
    closed_ = true;
    // With Ctrl or Alt held a key means stay: Ctrl+S here does not save.
    if (event.kind != OverlayEvent::KeyDown || (event.modifiers & (OverlayCtrl | OverlayAlt))) {
        return true;
    }
    if (event.key == OverlayKeyEscape) {
        editor_.Close();
    } else if (event.key == OverlayKeyS) {
        std::string error;
        if (session_.Save(error)) {
            editor_.Close();
        } else {
            editor_.Say(error); // the editor stays, with the edit, and says why
        }
    }
    return true;
}

void EditorLeavePrompt::Draw(const PanelHost& host) const {
    DrawBoxedLine(232, Question.In(host.Language()), PanelWhite());
}
