// The player's volumes in the browser, by the desktop's rules (audio/MixVolume.h): the music and the
// effects at their settings, the music lowered while the game is paused or a panel holds it, and nothing
// while the page is hidden, where the desktop is silent out of focus (a hidden page's frames stand still as
// the desktop's do).
#include <emscripten/html5.h>

#include "platform/Desktop.h"
#include "platform/audio/AudioCore.h"
#include "platform/audio/MixVolume.h"
#include "platform/web/WebPlatform.h"

namespace {

struct Volumes {
    bool hidden = false;
    bool watching = false; // the page's visibility is followed
};

Volumes& TheVolumes() {
    static Volumes volumes;
    return volumes;
}

EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    TheVolumes().hidden = event->hidden != 0;
    WebApplyVolumes();
    return EM_FALSE;
}

} // namespace

void WebApplyVolumes() {
    Volumes& v = TheVolumes();
    if (!v.watching) {
        EmscriptenVisibilityChangeEvent now{};
        if (emscripten_get_visibility_status(&now) == EMSCRIPTEN_RESULT_SUCCESS)
            v.hidden = now.hidden != 0;
        emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, VisibilityChanged);
        v.watching = true;
    }
    const DesktopSettings& settings = Web().desktop;
    const bool silent = settings.muted || (settings.muteInBackground && v.hidden);
    const bool lowered = settings.lowerMusicWhenPaused && (Web().pointer.paused || WebOverlayHolds());
    const MixGains gains = DesktopMixGains(settings.musicVolume, settings.effectsVolume, silent, lowered);
    SetMixGains(gains.music, gains.effects);
}
