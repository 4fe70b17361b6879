// The game in a browser page: its data preloaded into the page's files and the player's own (settings,
// records, the last run, stages) kept in the browser, then one frame of the loop at a time from the
// browser's animation frames, with the desktop's layer of panels over it. The run is recorded as the
// desktop records it; a recording handed to the page is watched instead, and said to end where it was
// recorded or not. What the desktop does by starting itself again, the page does by opening itself again.
#include <emscripten.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>

#include "app/DailyStage.h"
#include "app/DesktopRun.h"
#include "app/LastRun.h"
#include "app/OwnStage.h"
#include "app/PlayableRecording.h"
#include "app/RecordKeeper.h"
#include "app/RecordingWriter.h"
#include "app/overlay/AppOverlay.h"
#include "game/GameLoop.h"
#include "platform/Overlay.h"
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
    DesktopRun desktop;
    std::unique_ptr<AppOverlay> overlay;
    std::unique_ptr<RecordingWriter> recorder;
    std::unique_ptr<RecordKeeper> keeper;
    DailyStageMaker daily;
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
    AfterDesktopFrame(state, frame, &page.desktop);
    page.overlay->AfterFrame(state);
    if (page.recorder->Active())
        page.recorder->AfterFrame(state, frame);
    page.keeper->AfterFrame(state, frame, page.desktop.applied.ghost || page.keeper->Racing());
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

// The game has ended: the run and the settings kept, then the page told, or opened again when the player
// asked for the game again in another mode, with another stage or against another ghost.
void EndGame(Page& page) {
    SetOverlayLayer(nullptr);
    page.recorder->Finish();
    SaveKeyedSettings(page.desktop);
    const RaceSession& race = page.overlay->Race();
    if (race.restartInARow >= 0) {
        EM_ASM({ Module.zembrakStartAgain($0, UTF8ToString($1), UTF8ToString($2)); }, race.restartInARow,
               race.restartStage.c_str(), race.restartRace.c_str());
        return;
    }
    const std::string verdict = page.watching ? WatchVerdict(page) : "";
    EM_ASM(
        {
            if (Module.zembrakEnded)
                Module.zembrakEnded($0, UTF8ToString($1));
        },
        page.loop.Status(), verdict.c_str());
}

void AnimationFrame() {
    Page& page = ThePage();
    if (!page.pacer.Due(emscripten_get_now()))
        return;
    // A panel open holds the game where it is, as the desktop holds it in the window's wait for events.
    if (WebHoldsGame())
        return;
    // Watching fast, the frames between two shown ones still run whole: only the browser sees fewer.
    const int steps = page.watching ? page.options.speed : 1;
    bool goesOn = true;
    for (int i = 0; i < steps && goesOn; ++i)
        goesOn = page.loop.Step();
    if (goesOn)
        return;
    emscripten_cancel_main_loop();
    EndGame(page);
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

int RefuseWith(int status, const std::string& error) {
    std::fprintf(stderr, "zembrak: %s\n", error.c_str());
    return Refuse(status, "zembrak: " + error);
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

// The page is being hidden, and may be closed without another word: what the game would keep at its end
// (the last run so far, a setting a key changed) is written now. The page then keeps the files.
extern "C" EMSCRIPTEN_KEEPALIVE void zembrak_keep() {
    Page& page = ThePage();
    if (page.recorder == nullptr || page.lastFrame < 0)
        return;
    page.recorder->KeepSoFar(page.lastFrame);
    SaveKeyedSettings(page.desktop);
}

int main(int argc, char** argv) {
    Page& page = ThePage();
    std::string error;
    if (!ParsePageOptions(argc, argv, page.options, error))
        return RefuseWith(2, error);
    if (chdir(GameFolder) != 0) {
        std::perror("zembrak: the page's data folder");
        return Refuse(1, "zembrak: the page's data folder is missing");
    }
    CommandLine& game = page.options.game;
    game.watchPath = page.options.watchPath;
    game.stagePath = page.options.stagePath;
    game.stageSet = page.options.stageSet;
    if (!PlayLinkedStages(game.stagePath, game.stageSet, error))
        return RefuseWith(2, error);
    StartDesktopRun(game, page.desktop);
    // The set chosen in the options, unless the page was opened on one. One that no longer reads is named
    // in its line, and the game's own stages are played.
    if (game.stageSet.empty() && !page.desktop.applied.stageSet.empty() &&
        UseStageSet(page.desktop.applied.stageSet))
        PlayLinkedStages(game.stagePath, "", error);

    GameRunOptions run;
    run.overrideSeed = true;
    run.seed = page.options.seedGiven ? page.options.seed : static_cast<std::uint32_t>(std::time(nullptr));
    run.stagesInARow = game.stagesInARow;
    run.afterFrame = AfterFrame;
    run.user = &page;
    page.overlay = std::make_unique<AppOverlay>(page.desktop);
    SetOverlayLayer(page.overlay.get());
    if (!page.options.watchPath.empty()) {
        if (!LoadWatched(page.options.watchPath, page.watched, error))
            return RefuseWith(2, error);
        page.watching = true;
        run.seed = page.watched.seed;
        run.stagesInARow = page.watched.stagesInARow;
        SetWebInputSource(WatchedInput, &page);
    }
    Recording raced;
    RecordEntry raceRecord;
    if (!game.racePath.empty() && !LoadPlayableRecording(game.racePath, raced, error))
        return RefuseWith(2, error);
    // A game played is followed always, for its records and for the page to hand out; the last run is
    // written too when the settings keep it.
    const std::vector<std::string> recordTo = RunRecordingPaths(game, page.desktop.applied);
    page.recorder = std::make_unique<RecordingWriter>(recordTo, run.seed, run.stagesInARow, IdentifyData(),
                                                      !page.watching);
    if (page.recorder->Active())
        page.recorder->Start();
    // As on the desktop, a run written to a file is no run to play an edit in.
    page.overlay->SetRecording(!recordTo.empty() || page.watching);
    page.keeper = std::make_unique<RecordKeeper>(!page.watching, *page.recorder);
    if (!game.racePath.empty())
        page.keeper->RaceWith(raced, ReadRecordLine(game.racePath, raceRecord), raceRecord);
    RaceSession& race = page.overlay->Race();
    race.keeper = page.keeper.get();
    race.stagesInARow = run.stagesInARow;
    race.watching = page.watching;
    if (!game.stagePath.empty())
        race.viewerOptions = {"--stage", game.stagePath};
    if (!page.watching)
        race.daily = &page.daily;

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
