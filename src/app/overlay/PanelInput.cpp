// The panels' keys: the arrows, Enter and Space, Escape and Backspace, F1, the player's own keys for the
// game's buttons, the pad's cross and buttons, and the wheel.
#include "app/overlay/PanelInput.h"

#include "platform/OverlayKeys.h"

namespace {

// Turns a key, pad or wheel event into one PanelCommand, keeping nothing between calls.
// PanelCommandOf sorts events by kind and sends keys through KeyCommand, which tries the panels'
// fixed keys before the player's own. A key with a fixed meaning therefore keeps it: Space stays
// Choose even if the player has it on the game's B.
PanelCommand KeyCommand(int key, const PlayKeys& play) {
    switch (key) {
    case OverlayKeyUp:
        return PanelCommand::Up;
    case OverlayKeyDown:
        return PanelCommand::Down;
    case OverlayKeyLeft:
        return PanelCommand::Left;
    case OverlayKeyRight:
        return PanelCommand::Right;
    case OverlayKeyReturn:
    case OverlayKeyPadEnter:
    case OverlayKeySpace:
        return PanelCommand::Choose;
    case OverlayKeyEscape:
    case OverlayKeyBackspace:
        return PanelCommand::Back;
    case OverlayKeyF1:
        return PanelCommand::Close;
    default:
        break;
    }
    constexpr struct {
        PlayButton button;
        PanelCommand command;
    } ButtonCommands[] = {{PlayUp, PanelCommand::Up},     {PlayDown, PanelCommand::Down},
                          {PlayLeft, PanelCommand::Left}, {PlayRight, PanelCommand::Right},
                          {PlayA, PanelCommand::Choose},  {PlayB, PanelCommand::Back}};
    // The first match wins, so a key the player has on both Up and A gives Up.
    for (const auto& b : ButtonCommands) {
        if (key == play.key[b.button])
            return b.command;
    }
    return PanelCommand::None;
}

// Unlike the keys, the pad's buttons have one fixed meaning here; the player's settings are not
// consulted.
PanelCommand PadCommand(int button) {
    switch (button) {
    case OverlayPadUp:
        return PanelCommand::Up;
    case OverlayPadDown:
        return PanelCommand::Down;
    case OverlayPadLeft:
        return PanelCommand::Left;
    case OverlayPadRight:
        return PanelCommand::Right;
    case OverlayPadA:
        return PanelCommand::Choose;
    case OverlayPadB:
    case OverlayPadBack:
        return PanelCommand::Back;
    case OverlayPadStart:
        return PanelCommand::Close;
    default:
        return PanelCommand::None;
    }
}

} // namespace

PanelCommand PanelCommandOf(const OverlayEvent& event, const PlayKeys& playKeys) {
    switch (event.kind) {
    case OverlayEvent::KeyDown:
        // Held keys repeat, so a held arrow runs down a list as players expect.
        if (event.modifiers & (OverlayCtrl | OverlayAlt))
            return PanelCommand::None;
        {
            const PanelCommand command = KeyCommand(event.key, playKeys);
            const bool steps = command == PanelCommand::Up || command == PanelCommand::Down ||
                               command == PanelCommand::Left || command == PanelCommand::Right;
            // Only the four directions may repeat. If Enter or Escape did, one long press could
            // choose again in the panel it had just opened, or close several panels in a row.
            return event.repeat && !steps ? PanelCommand::None : command;
        }
    case OverlayEvent::PadButtonDown:
        return PadCommand(event.padButton);
    case OverlayEvent::Wheel:
        // Only the sign is used: a wheel event of 3 gives a single Up, just as 1 does.
        return event.button > 0   ? PanelCommand::Up
               : event.button < 0 ? PanelCommand::Down
                                  : PanelCommand::None;
    default:
        return PanelCommand::None;
    }
}
