// What a press means on a panel, from the keys, the pad's buttons or the mouse's wheel, so that every
// panel answers the same keys the same way.
#pragma once

#include "platform/Overlay.h"

enum class PanelCommand { None, Up, Down, Left, Right, Choose, Back, Close };

// The command of a key, pad button or wheel event; None for any other, and for a key held with Ctrl,
// Alt or the logo key (those belong to the desktop and the platform). `playKeys` are the scancodes the
// player has on Up, Down, Left, Right, A and B, so that whatever moves the game's cursor also moves a
// panel's.
struct PanelPlayKeys {
    int up = 0, down = 0, left = 0, right = 0, a = 0, b = 0;
};
PanelCommand PanelCommandOf(const OverlayEvent& event, const PanelPlayKeys& playKeys);
