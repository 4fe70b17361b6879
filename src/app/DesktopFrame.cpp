// What the executable does after each frame on the desktop: tells the pointer where the bar is, and
// saves the settings a platform key has changed.
#include "app/DesktopFrame.h"

#include "game/GameState.h"
#include "platform/Desktop.h"

void AfterDesktopFrame(const GameState& state, int, void*) {
    const bool onStage = state.Screen == ScreenPlay;
    SetPointerSteering(state.PaddleX, onStage && state.Overlay == OverlayNone,
                       onStage && state.Overlay == OverlayPause);
}
