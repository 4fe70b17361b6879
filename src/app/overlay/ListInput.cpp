// A list panel's pointer and commands.
#include "app/overlay/ListInput.h"

// Turns one event into a cursor move or an answer for the panel that owns the list. It changes
// only the list's cursor; acting on Choose, for the row under the cursor, and on Close is left to
// the caller.
ListAnswer AnswerListEvent(PanelList& list, const std::vector<PanelRow>& rows, const OverlayEvent& event,
                           const PlayKeys& playKeys) {
    if (event.kind == OverlayEvent::PointerMove || event.kind == OverlayEvent::PointerDown) {
        const int row = list.EntryAt(rows, event.x, event.y);
        // Off the entries the cursor stays, but the event is still taken.
        if (row < 0) {
            return ListAnswer::Taken;
        }
        list.SetCursor(row);
        // Only button 1 chooses; other buttons just move the cursor, as pointing does.
        return event.kind == OverlayEvent::PointerDown && event.button == 1 ? ListAnswer::Choose
                                                                            : ListAnswer::Taken;
    }
    switch (PanelCommandOf(event, playKeys)) {
    case PanelCommand::Up:
        list.Move(rows, -1);
        return ListAnswer::Taken;
    case PanelCommand::Down:
        list.Move(rows, 1);
        return ListAnswer::Taken;
    case PanelCommand::Choose:
        return ListAnswer::Choose;
    case PanelCommand::Back:
    // Back and Close give the same answer, so the caller cannot tell them apart.
    case PanelCommand::Close:
        return ListAnswer::Close;
    case PanelCommand::Left:
    case PanelCommand::Right:
        return ListAnswer::Taken;
    case PanelCommand::None:
        break;
    }
    return ListAnswer::NotTaken;
}
