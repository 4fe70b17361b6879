// The executable's layer drawn on the game's frame, as a layer of the back buffer.
#include "platform/core/OverlayFrame.h"

#include "platform/core/DrawingCore.h"

bool OverlayFrame::DrawOver(OverlayLayer* layer, std::uint64_t nowMs) {
    if (layer)
        layer->DrawOnFrame();
    // The frame after the layer's last picture must go whole: the window still shows the layer on it.
    if (!layer || !layer->Shows(nowMs)) {
        const bool mustShow = shown;
        shown = false;
        onFrame = false;
        return mustShow;
    }
    // The game's next drawing takes the layer off the frame again, so a held game has its frame as it
    // left it without a copy of it.
    BeginLayer();
    redrawAt = layer->Draw(nowMs);
    EndLayer();
    onFrame = true;
    shown = true;
    return false;
}

void OverlayFrame::RedrawHeld(OverlayLayer& layer, std::uint64_t nowMs) {
    // Beginning takes off the layer last drawn: it is drawn anew on the game's frame alone.
    BeginLayer();
    shown = layer.Shows(nowMs);
    redrawAt = shown ? layer.Draw(nowMs) : UINT64_MAX;
    EndLayer();
    onFrame = true;
    changed = false;
}
