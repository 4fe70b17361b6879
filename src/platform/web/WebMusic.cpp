// The browser's tunes: each tune the game cues, read and checked as ever, handed to the page's own
// synthesizer (src/web/tunes.js), which plays it on the cut of the soundfont made for it at build time.
#include <emscripten.h>

#include <string>

#include "platform/audio/Music.h"
#include "platform/audio/TuneScore.h"
#include "platform/web/WebPlatform.h"

namespace {

// The tune's file name without its folder and its ".mid": the name its soundfont cut is built under.
std::string CutName(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    const std::string extension = ".mid";
    if (name.size() > extension.size() &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
        name.resize(name.size() - extension.size());
    return name;
}

void PlayOnPage(const PreparedTune& tune, bool loop) {
    // A single play lets its held notes go once its last event has passed, as the mixer's player does.
    const int lengthTicks = ReadTuneScore(tune).LengthTicks();
    const std::string cut = CutName(tune.name);
    EM_ASM(
        {
            if (window.zembrakTunes)
                zembrakTunes.play(UTF8ToString($0), HEAPU8.slice($1, $1 + $2), $3 != 0, $4, $5);
        },
        cut.c_str(), tune.bytes.data(), tune.bytes.size(), loop ? 1 : 0, lengthTicks, tune.externalBpm);
}

void HaltOnPage() {
    EM_ASM({
        if (window.zembrakTunes)
            zembrakTunes.halt();
    });
}

void GainOnPage(float music) {
    EM_ASM(
        {
            if (window.zembrakTunes)
                zembrakTunes.gain($0);
        },
        music);
}

constexpr TuneOutlet PageTunes{PlayOnPage, HaltOnPage, GainOnPage};

} // namespace

void WebStartTunes() {
    SetTuneOutlet(&PageTunes);
}

void WebStopTunes() {
    HaltOnPage();
    SetTuneOutlet(nullptr);
}
