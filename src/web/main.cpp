// The game in a browser page: its data preloaded into the page's files, then one frame of the loop at a
// time from the browser's animation frames, the buttons of each frame kept as an input script.
#include <emscripten.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "game/GameLoop.h"
#include "platform/web/Web.h"
#include "recording/InputScript.h"
#include "web/FramePacer.h"

namespace {

// Where the page's files hold data/, as the game names its files ("./data/stage1.txt").
constexpr const char* GameFolder = "/zembrak";

struct Page {
    GameLoop loop;
    FramePacer pacer;
    std::string script; // the buttons of every frame so far, as zembrak-replay reads them
    FrameInput held;
    bool anyStep = false;
};

Page& ThePage() {
    static Page page;
    return page;
}

void KeepInput(int frame, const FrameInput& input, void* user) {
    Page& page = *static_cast<Page*>(user);
    FrameInput now = input;
    now.padBits = ScriptablePadBits(now.padBits);
    if (page.anyStep && now.padBits == page.held.padBits && now.escape == page.held.escape)
        return;
    page.script += FormatInputStep(frame, now);
    page.held = now;
    page.anyStep = true;
}

void AnimationFrame() {
    Page& page = ThePage();
    if (!page.pacer.Due(emscripten_get_now()))
        return;
    if (page.loop.Step())
        return;
    emscripten_cancel_main_loop();
    EM_ASM(
        {
            if (Module.zembrakEnded)
                Module.zembrakEnded($0);
        },
        page.loop.Status());
}

// --seed N from the page's address: a run that can be played again headless. Else the clock's.
std::uint32_t SeedFrom(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--seed")
            return static_cast<std::uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
    }
    return static_cast<std::uint32_t>(std::time(nullptr));
}

} // namespace

// The input script of the run so far, for the page to save or to check against a headless replay.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zembrak_input_script() {
    return ThePage().script.c_str();
}

int main(int argc, char** argv) {
    if (chdir(GameFolder) != 0) {
        std::perror("zembrak: the page's data folder");
        return 1;
    }
    Page& page = ThePage();
    GameRunOptions run;
    run.overrideSeed = true;
    run.seed = SeedFrom(argc, argv);
    SetWebInputHook(KeepInput, &page);
    if (!page.loop.Start(run))
        return 1;
    // The browser calls back once per animation frame; main returns to it here and never comes back.
    emscripten_set_main_loop(AnimationFrame, 0, 1);
    return 0;
}
