// The game's executable: its options, its data folder, then the game on the real window, audio and pad,
// played, recorded or watched.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/CommandLine.h"
#include "app/DailyStage.h"
#include "app/DesktopRun.h"
#include "app/LastRun.h"
#include "app/OwnStage.h"
#include "app/RecordKeeper.h"
#include "app/RecordingWriter.h"
#include "app/RunWatcher.h"
#include "app/overlay/AppOverlay.h"
#include "cli/DataFolder.h"
#include "cli/OptionTable.h"
#include "game/RunGame.h"
#include "platform/Desktop.h"
#include "platform/Overlay.h"
#include "recording/SafeFile.h"

namespace {

struct Session {
    DesktopRun* desktop = nullptr;
    AppOverlay* overlay = nullptr;
    RecordingWriter* recorder = nullptr;
    RunWatcher* watcher = nullptr;
    RecordKeeper* keeper = nullptr;
};

void AfterFrame(const GameState& state, int frame, void* user) {
    Session& session = *static_cast<Session*>(user);
    AfterDesktopFrame(state, frame, session.desktop);
    session.overlay->AfterFrame(state);
    if (session.recorder != nullptr) {
        session.recorder->AfterFrame(state, frame);
    }
    if (session.watcher != nullptr) {
        session.watcher->AfterFrame(state, frame);
    }
    // A recording given to race is raced whatever the setting says.
    session.keeper->AfterFrame(state, frame, session.desktop->applied.ghost || session.keeper->Racing());
}

// What a viewer of a record needs to play it as this game would: the same data and stages.
std::vector<std::string> ViewerOptions(const CommandLine& options) {
    std::error_code ec;
    std::vector<std::string> viewer = {"--data", std::filesystem::current_path(ec).string()};
    const auto add = [&viewer](const char* name, const std::string& value) {
        if (!value.empty()) {
            viewer.insert(viewer.end(), {name, value});
        }
    };
    add("--stages", options.stageSet);
    add("--stage", options.stagePath);
    add("--tune", options.tunePath);
    add("--lang", options.lang);
    return viewer;
}

// True for `--name VALUE` or `--name=VALUE` at argv[i]; `taken` is how many arguments it is.
bool IsOption(const std::string& arg, const char* name, int& taken) {
    const std::string option = std::string("--") + name;
    taken = arg == option ? 2 : arg.rfind(option + "=", 0) == 0 ? 1 : 0;
    return taken != 0;
}

// The game again with the same options, as a run or not: a recording holds one mode from its first frame.
// With `stage`, that file is the first stage in place of any the options named (or an edit), and nothing
// is raced but `race`; with `race`, that run's ghost is raced in place of any other.
void StartAgain(int argc, char** argv, bool inARow, std::string stage, std::string race) {
    std::vector<char*> args = {argv[0]};
    for (int i = 1; i < argc; ++i) {
        int taken = 0;
        const bool newStage =
            !stage.empty() && (IsOption(argv[i], "stage", taken) || IsOption(argv[i], "tune", taken) ||
                               IsOption(argv[i], "edit", taken));
        if (newStage || ((!stage.empty() || !race.empty()) && IsOption(argv[i], "race", taken))) {
            i += taken - 1;
        } else if (std::string(argv[i]) != "--run") {
            args.push_back(argv[i]);
        }
    }
    static char run[] = "--run";
    if (inARow) {
        args.push_back(run);
    }
    static char stageOption[] = "--stage";
    if (!stage.empty()) {
        args.push_back(stageOption);
        args.push_back(stage.data());
    }
    static char raceOption[] = "--race";
    if (!race.empty()) {
        args.push_back(raceOption);
        args.push_back(race.data());
    }
    args.push_back(nullptr);
    std::fflush(nullptr);
    execv("/proc/self/exe", args.data());
    std::perror("zembrak: cannot start again");
}

// The display gone, the game cannot end its run: what a closed window would have kept is kept all the same.
void SaveOnDisplayLost(void* user) {
    Session& session = *static_cast<Session*>(user);
    SaveKeyedSettings(*session.desktop);
    if (session.recorder != nullptr) {
        session.recorder->FinishCut();
    }
    if (session.overlay != nullptr) {
        session.overlay->EndNow();
    }
}

} // namespace

int main(int argc, char** argv) {
    PrepareTuneLoading();
    CommandLine options;
    std::string error;
    if (!ParseCommandLine(argc, argv, options, error)) {
        return RefuseCommandLine("zembrak", error);
    }
    if (options.showHelp) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::puts(VersionText().c_str());
        return 0;
    }
    // A recording meant for a device, a FIFO or a folder is refused now, not after the whole run is played.
    std::string recordTarget;
    if (!options.recordPath.empty() && !FindWriteTarget(options.recordPath, recordTarget, error)) {
        std::fprintf(stderr, "zembrak: the run cannot be recorded: %s\n", error.c_str());
        return 2;
    }
    if (!EnterDataFolder(options.dataFolder, "zembrak")) {
        return 255;
    }
    if (!options.stageSet.empty() && !UseStageSet(options.stageSet)) {
        return 255;
    }
    if (!UseOwnStage(options.stagePath, options.tunePath)) {
        return 255;
    }

    DesktopRun desktop;
    StartDesktopRun(options, desktop);
    // The set chosen in the options, unless the command line names one for this run. One that no longer
    // reads is named in its line, and the game's own stages are played.
    if (options.stageSet.empty() && !desktop.applied.stageSet.empty() &&
        UseStageSet(desktop.applied.stageSet)) {
        UseOwnStage(options.stagePath, options.tunePath);
    }

    // The game seeds from the clock; choosing the seed here lets a recording hold it.
    GameRunOptions run;
    run.overrideSeed = true;
    run.seed = static_cast<std::uint32_t>(std::time(nullptr));
    run.stagesInARow = options.stagesInARow;
    AppOverlay overlay(desktop);
    SetOverlayLayer(&overlay);
    Session session;
    session.desktop = &desktop;
    session.overlay = &overlay;
    run.afterFrame = AfterFrame;
    run.user = &session;
    OnDisplayLost(SaveOnDisplayLost, &session);

    RunWatcher watcher;
    if (!options.watchPath.empty()) {
        if (!watcher.Load(options.watchPath, error)) {
            std::fprintf(stderr, "zembrak: %s\n", error.c_str());
            return 2;
        }
        run.seed = watcher.Seed();
        run.stagesInARow = watcher.StagesInARow();
        session.watcher = &watcher;
        watcher.Start(desktop.language);
    }
    // A run to race is checked, as a run to watch is, before the game starts.
    Recording raced;
    RecordEntry raceRecord;
    if (!options.racePath.empty() && !LoadPlayableRecording(options.racePath, raced, error)) {
        std::fprintf(stderr, "zembrak: %s\n", error.c_str());
        return 2;
    }
    const std::vector<std::string> recordTo = RunRecordingPaths(options, desktop.applied);
    // A game played (not watched) is followed for the records even when no file asks for it.
    const bool playing = options.watchPath.empty();
    RecordingWriter recorder(recordTo, run.seed, run.stagesInARow,
                             recordTo.empty() ? DataIdentity{} : IdentifyData(), playing);
    if (recorder.Active()) {
        session.recorder = &recorder;
        recorder.Start();
    }
    // A stage being edited is played in place of Stage1: no part of a recorded or watched run.
    overlay.SetRecording(!recordTo.empty() || session.watcher != nullptr);
    if (!options.editPath.empty()) {
        overlay.EditStage(options.editPath);
    }
    // An editing session plays its stage from a temporary file, which no record could play back.
    RecordKeeper keeper(playing && options.editPath.empty(), recorder);
    session.keeper = &keeper;
    if (!options.racePath.empty()) {
        keeper.RaceWith(raced, ReadRecordLine(options.racePath, raceRecord), raceRecord);
    }
    RaceSession& race = overlay.Race();
    race.keeper = &keeper;
    race.stagesInARow = run.stagesInARow;
    race.watching = !playing;
    race.viewerOptions = ViewerOptions(options);
    DailyStageMaker daily;
    if (playing) {
        race.daily = &daily;
    }

    const int status = RunGame(run);
    OnDisplayLost(nullptr, nullptr); // the window is closed: no display left to lose
    SetOverlayLayer(nullptr);
    if (session.watcher != nullptr) {
        watcher.Finish();
    }
    recorder.Finish();
    if (race.restartInARow >= 0) {
        StartAgain(argc, argv, race.restartInARow == 1, race.restartStage, race.restartRace);
    }
    return status;
}
