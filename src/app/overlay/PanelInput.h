// What a press means on a panel, from the keys, the pad's buttons or the mouse's wheel, so that every
// panel answers the same keys the same way.
#pragma once

#include "platform/Desktop.h"
#include "platform/Overlay.h"

enum class PanelCommand { None, Up, Down, Left, Right, Choose, Back, Close };

// The command of a key, pad button or wheel event; None for any other, and for a key held with Ctrl or
// Alt (those belong to the desktop and the platform). Besides the panels' own keys, the keys the player
// has on the game's directions, A and B act as they do on the game's menus.
PanelCommand PanelCommandOf(const OverlayEvent& event, const PlayKeys& playKeys);
