// The game in a browser page: its data preloaded into the page's files, then one frame of the loop at a
// time from the browser's animation frames. The run is recorded as the desktop records it; a recording
// handed to the page is watched instead, and said to end where it was recorded or not.
#include <emscripten.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include "app/RecordingWriter.h"
#include "game/GameLoop.h"
#include "platform/audio/CallLog.h"
#include "platform/web/Web.h"
#include "recording/DataIdentity.h"
#include "recording/RecordingFile.h"
#include "recording/RunEnd.h"
#include "recording/StateDump.h"
#include "web/FramePacer.h"
#include "web/LinkedStages.h"
#include "web/PageOptions.h"

namespace {

// Where the page's files hold data/, as the game names its files ("./data/stage1.txt").
constexpr const char* GameFolder = "/zembrak";

struct Page {
    PageOptions options;
    GameLoop loop;
    FramePacer pacer;
    RecordingWriter* recorder = nullptr;
    int lastFrame = -1;
    // Watching a recording: its buttons, and where the watched run has got to.
    bool watching = false;
    Recording watched;
    RunEnd end;
    // Each frame's dump line, as zembrak-replay --dump writes them, when the page was asked for them.
    SoundCallLog calls;
    std::string dump;
    std::string recordingText; // what zembrak_recording last handed out
};

Page& ThePage() {
    static Page page;
    return page;
}

FrameInput WatchedInput(int frame, void* user) {
    return InputAt(static_cast<Page*>(user)->watched.script, frame);
}

void AfterFrame(const GameState& state, int frame, void* user) {
    Page& page = *static_cast<Page*>(user);
    page.lastFrame = frame;
    page.end.Note(state, frame);
    SetWebPaused(state.Screen == ScreenPlay && state.Overlay == OverlayPause);
    if (page.recorder != nullptr)
        page.recorder->AfterFrame(state, frame);
    if (page.options.dump)
        AppendStateDump(page.dump, state, frame, page.calls);
    page.calls.sounds.clear();
    page.calls.music.clear();
}

// One line for the page: whether the watched run ended in the frame and the state it was recorded to.
std::string WatchVerdict(const Page& page) {
    const std::string state = page.end.State();
    if (page.end.framesDone == page.watched.endFrame && state == page.watched.endState)
        return "The run ended where it was recorded, after " + std::to_string(page.end.framesDone) +
               " frames.";
    return "The run ended after " + std::to_string(page.end.framesDone) + " frames in state " + state +
           "; it was recorded to end after " + std::to_string(page.watched.endFrame) + " frames in state " +
           page.watched.endState + ".";
}

void AnimationFrame() {
    Page& page = ThePage();
    if (!page.pacer.Due(emscripten_get_now()))
        return;
    // Watching fast, the frames between two shown ones still run whole: only the browser sees fewer.
    const int steps = page.watching ? page.options.speed : 1;
    bool goesOn = true;
    for (int i = 0; i < steps && goesOn; ++i)
        goesOn = page.loop.Step();
    if (goesOn)
        return;
    emscripten_cancel_main_loop();
    const std::string verdict = page.watching ? WatchVerdict(page) : "";
    EM_ASM(
        {
            if (Module.zembrakEnded)
                Module.zembrakEnded($0, UTF8ToString($1));
        },
        page.loop.Status(), verdict.c_str());
}

// The recording at `path`, checked against the page's rules and data; false with `error` set to one line.
bool LoadWatched(const std::string& path, Recording& recording, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    InputFile file;
    if (!in || !ReadInputFile(in, path, file, error)) {
        if (!in)
            error = "the recording cannot be read";
        return false;
    }
    if (!file.isRecording) {
        error = path + " is an input script, not a recording";
        return false;
    }
    error = RecordingMismatch(path, file.recording, IdentifyData());
    if (!error.empty())
        return false;
    recording = file.recording;
    return true;
}

// The page is told the game will not run, with the line that says why (already on stderr).
int Refuse(int status, const std::string& line) {
    EM_ASM(
        {
            if (Module.zembrakEnded)
                Module.zembrakEnded($0, UTF8ToString($1));
        },
        status, line.c_str());
    return status;
}

} // namespace

// The run so far as a recording, as if the page closed after its last whole frame; empty before any.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zembrak_recording() {
    Page& page = ThePage();
    page.recordingText.clear();
    if (page.recorder != nullptr && page.lastFrame >= 0)
        page.recordingText = FormatRecording(page.recorder->SoFar(page.lastFrame));
    return page.recordingText.c_str();
}

// Every frame's dump line so far, when the page was opened with dump=1; else empty.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zembrak_dump() {
    return ThePage().dump.c_str();
}

int main(int argc, char** argv) {
    Page& page = ThePage();
    std::string error;
    if (!ParsePageOptions(argc, argv, page.options, error)) {
        std::fprintf(stderr, "zembrak: %s\n", error.c_str());
        return Refuse(2, "zembrak: " + error);
    }
    if (chdir(GameFolder) != 0) {
        std::perror("zembrak: the page's data folder");
        return Refuse(1, "zembrak: the page's data folder is missing");
    }
    if (!PlayLinkedStages(page.options.stagePath, page.options.stageSet, error)) {
        std::fprintf(stderr, "zembrak: %s\n", error.c_str());
        return Refuse(2, "zembrak: " + error);
    }
    GameRunOptions run;
    run.overrideSeed = true;
    run.seed = page.options.seedGiven ? page.options.seed : static_cast<std::uint32_t>(std::time(nullptr));
    run.afterFrame = AfterFrame;
    run.user = &page;
    if (!page.options.watchPath.empty()) {
        if (!LoadWatched(page.options.watchPath, page.watched, error)) {
            std::fprintf(stderr, "zembrak: %s\n", error.c_str());
            return Refuse(2, "zembrak: " + error);
        }
        page.watching = true;
        run.seed = page.watched.seed;
        run.stagesInARow = page.watched.stagesInARow;
        SetWebInputSource(WatchedInput, &page);
    } else {
        // Followed as the desktop follows a run for its records: nothing is written, the page asks for it.
        static RecordingWriter recorder({}, run.seed, run.stagesInARow, IdentifyData(), true);
        page.recorder = &recorder;
        recorder.Start();
    }
    if (page.options.dump)
        SetSoundCallLog(&page.calls);
    if (!page.loop.Start(run))
        return Refuse(1, "zembrak: the game could not start");
    // What start-up played belongs to no frame, as in zembrak-replay's dump.
    page.calls.sounds.clear();
    page.calls.music.clear();
    // The browser calls back once per animation frame; main returns to it here and never comes back.
    emscripten_set_main_loop(AnimationFrame, 0, 1);
    return 0;
}
