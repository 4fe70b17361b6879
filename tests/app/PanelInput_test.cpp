// The panels' keys: the same press means the same on every panel, from the keys, the player's own keys
// for the game's buttons, the pad and the wheel.
#include <gtest/gtest.h>

#include "app/overlay/PanelInput.h"
#include "platform/OverlayKeys.h"

namespace {

OverlayEvent Key(int key, unsigned int modifiers = 0, bool repeat = false) {
    OverlayEvent e;
    e.kind = OverlayEvent::KeyDown;
    e.key = key;
    e.modifiers = modifiers;
    e.repeat = repeat;
    return e;
}

OverlayEvent Pad(int button) {
    OverlayEvent e;
    e.kind = OverlayEvent::PadButtonDown;
    e.padButton = button;
    return e;
}

OverlayEvent Wheel(int steps) {
    OverlayEvent e;
    e.kind = OverlayEvent::Wheel;
    e.button = steps;
    return e;
}

TEST(PanelInput, EveryPressMeansOneCommand) {
    // A left-handed player's keys: W A S D for the cross, K for A and L for B.
    PlayKeys wasd;
    wasd.key[PlayUp] = 26;
    wasd.key[PlayDown] = 22;
    wasd.key[PlayLeft] = 4;
    wasd.key[PlayRight] = 7;
    wasd.key[PlayA] = 14;
    wasd.key[PlayB] = 15;
    struct Case {
        const char* what;
        OverlayEvent event;
        PanelCommand expected;
    };
    const Case cases[] = {
        {"arrow up", Key(OverlayKeyUp), PanelCommand::Up},
        {"arrow right", Key(OverlayKeyRight), PanelCommand::Right},
        {"a held arrow repeats", Key(OverlayKeyDown, 0, true), PanelCommand::Down},
        {"Enter", Key(OverlayKeyReturn), PanelCommand::Choose},
        {"a held Enter does not choose again", Key(OverlayKeyReturn, 0, true), PanelCommand::None},
        {"Space", Key(OverlayKeySpace), PanelCommand::Choose},
        {"Escape", Key(OverlayKeyEscape), PanelCommand::Back},
        {"F1", Key(OverlayKeyF1), PanelCommand::Close},
        {"the player's Up key", Key(26), PanelCommand::Up},
        {"the player's A key", Key(14), PanelCommand::Choose},
        {"the player's B key", Key(15), PanelCommand::Back},
        {"Z is no longer A", Key(OverlayKeyZ), PanelCommand::None},
        {"Alt+Enter is the platform's", Key(OverlayKeyReturn, OverlayAlt), PanelCommand::None},
        {"Ctrl+arrow is the desktop's", Key(OverlayKeyUp, OverlayCtrl), PanelCommand::None},
        {"pad up", Pad(OverlayPadUp), PanelCommand::Up},
        {"pad A", Pad(OverlayPadA), PanelCommand::Choose},
        {"pad B", Pad(OverlayPadB), PanelCommand::Back},
        {"pad Start", Pad(OverlayPadStart), PanelCommand::Close},
        {"wheel up", Wheel(1), PanelCommand::Up},
        {"wheel down", Wheel(-2), PanelCommand::Down},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PanelCommandOf(c.event, wasd), c.expected) << c.what;
}

} // namespace
