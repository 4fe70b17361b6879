// The executable's layer on the game's frame: whether it is drawn on the frame the game last made, whether
// the picture last shown had it, and when it must next be drawn. The layer is drawn as a layer of the
// back buffer (DrawingCore.h), so a held game keeps its frame under it without a copy. For any backend
// with a layer.
#pragma once

#include <cstdint>

#include "platform/Overlay.h"

struct OverlayFrame {
    bool onFrame = false; // the layer is drawn on the frame the game last made
    bool shown = false;   // the picture last shown had the layer's drawing on it
    bool changed = false; // an event changed the layer's picture since it was last drawn
    std::uint64_t redrawAt = UINT64_MAX;

    // Before a frame the game drew is shown: the layer's drawing on the frame itself, then over it when
    // the layer shows at `nowMs`. True when the frame must be shown whole: the layer's last picture is on
    // screen and this one has none.
    bool DrawOver(OverlayLayer* layer, std::uint64_t nowMs);
    // While the layer holds the game: the layer last drawn taken off, and drawn afresh on the game's frame.
    void RedrawHeld(OverlayLayer& layer, std::uint64_t nowMs);
    // A held game's picture must be made again: an event changed it, it is not on the frame yet, or it
    // runs out.
    bool RedrawDue(std::uint64_t nowMs) const { return changed || !onFrame || nowMs >= redrawAt; }
};
