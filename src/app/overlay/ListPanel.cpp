// A list panel's pointer and commands.
#include "app/overlay/ListPanel.h"

#include "app/overlay/PanelInput.h"

bool ListPanel::TakeEvent(const OverlayEvent& event, PanelHost& host) {
    const std::vector<PanelRow> rows = Rows(host);
    if (event.kind == OverlayEvent::PointerMove || event.kind == OverlayEvent::PointerDown) {
        const int pressed = list_.TakePointer(rows, event);
        if (pressed >= 0)
            Press(host, pressed, event.button);
        return true;
    }
    switch (PanelCommandOf(event, host.CurrentSettings().keys)) {
    case PanelCommand::Up:
        list_.Move(rows, -1);
        break;
    case PanelCommand::Down:
        list_.Move(rows, 1);
        break;
    case PanelCommand::Choose:
        Choose(host, list_.Cursor());
        break;
    case PanelCommand::Left:
        Step(host, list_.Cursor(), -1);
        break;
    case PanelCommand::Right:
        Step(host, list_.Cursor(), 1);
        break;
    case PanelCommand::Back:
        Back(host);
        break;
    case PanelCommand::Close:
        CloseAll(host);
        break;
    case PanelCommand::None:
        // Keys a list has no use for go on to the platform's own (fullscreen, mute, volume); the game
        // stands still either way.
        return false;
    }
    return true;
}
