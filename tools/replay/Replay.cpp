// Wiring a replay run: the script feeds the headless input, the hooks save dumps, pictures and sound.
#include "replay/Replay.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "game/RunGame.h"
#include "platform/Draw.h"
#include "platform/audio/AudioCore.h"
#include "platform/audio/CallLog.h"
#include "platform/headless/Headless.h"
#include "recording/DataIdentity.h"
#include "recording/RecordingFile.h"
#include "recording/RunEnd.h"
#include "recording/SafeFile.h"
#include "recording/StateDump.h"
#include "replay/PngFile.h"
#include "replay/WavFile.h"
#include "stageset/StageSet.h"

namespace fs = std::filesystem;

namespace {

// The dump's lines go to its file in blocks of about this many bytes.
constexpr std::size_t DumpBlock = 1 << 16;

// What one replay shares between its hooks. RunReplay keeps it on its stack and passes its address
// as the hooks' `user` pointer, so the hooks must be taken off before it goes.
struct Run {
    InputFile input;
    // A recording checks that the replay ends where the run did; a plain script checks nothing.
    bool checkEnd = false;
    RunEnd end;
    // Negative means no limit.
    int frameLimit = -1;
    SoundCallLog calls;
    std::FILE* dump = nullptr; // standard output ("-")
    SafeWrite dumpFile;        // any other dump, put in place whole when the run ends
    std::string line;
    std::string dumped;             // lines not yet written to dumpFile
    std::vector<ShotRequest> shots; // absolute paths
    // Runs parallel to shots, index for index; set when the frame was presented, whether or not
    // its picture could be written.
    std::vector<bool> shotPresented;
    WavWriter audio;
    bool failed = false;
};

// Reports and remembers but does not stop the game: the remaining frames still play and the other
// outputs are still saved. RunReplay turns the flag into its exit status at the end.
void Fail(Run& run, const std::string& message) {
    std::fprintf(stderr, "zembrak-replay: %s\n", message.c_str());
    run.failed = true;
}

HeadlessInput ScriptedInput(int frame, void* user) {
    Run& run = *static_cast<Run*>(user);
    // Nothing of the game runs between the last frame's dump and this question, so what the log holds
    // now was made at start-up and belongs to no frame.
    run.calls.sounds.clear();
    run.calls.music.clear();
    HeadlessInput input = InputAt(run.input.recording.script, frame);
    // The limit adds a close to whatever the script holds. With a limit of 100, frame 99 gets the
    // script alone and frame 100 is the first to ask for closing.
    if (run.frameLimit >= 0 && frame >= run.frameLimit) {
        input.close = true;
    }
    return input;
}

void SaveShots(int frame, const std::uint32_t* pixels, void* user) {
    Run& run = *static_cast<Run*>(user);
    // Goes through the whole list without stopping at a match, since several pictures may be asked
    // of the same frame.
    for (std::size_t i = 0; i < run.shots.size(); ++i) {
        if (run.shots[i].frame != frame) {
            continue;
        }
        // Marked before writing, so a picture that fails to write is reported once here and not
        // again by CloseOutputs as never presented.
        run.shotPresented[i] = true;
        std::string error;
        if (!WritePng(run.shots[i].path, pixels, ScreenWidth, ScreenHeight, error)) {
            Fail(run, error);
        }
    }
}

void SaveAudio(const float* stereo, int frames, void* user) {
    static_cast<Run*>(user)->audio.Append(stereo, frames);
}

// Runs after each game frame. The end is noted first, then the frame and its sound calls go to
// whichever dump is open, and the calls are dropped.
void DumpFrame(const GameState& state, int frame, void* user) {
    Run& run = *static_cast<Run*>(user);
    if (run.checkEnd) {
        run.end.Note(state, frame);
    }
    if (run.dump != nullptr) {
        run.line.clear();
        AppendStateDump(run.line, state, frame, run.calls);
        if (std::fwrite(run.line.data(), 1, run.line.size(), run.dump) != run.line.size()) {
            Fail(run, "cannot write the dump");
            // With no dump left, later frames skip this branch and the failure is not repeated for
            // each of them.
            run.dump = nullptr;
        }
    } else if (run.dumpFile.IsOpen()) {
        AppendStateDump(run.dumped, state, frame, run.calls);
        // Tested after appending, so a block can pass 65536 bytes by part of one frame's text.
        // What stays below the limit at the end is written by CloseOutputs.
        if (run.dumped.size() >= DumpBlock) {
            run.dumpFile.Write(run.dumped.data(), run.dumped.size());
            run.dumped.clear();
        }
    }
    // Cleared even when nothing is dumped: a call belongs to one frame only, and the log must not
    // grow through a long run.
    run.calls.sounds.clear();
    run.calls.music.clear();
}

bool LoadScript(const std::string& path, InputFile& input) {
    std::string error;
    if (!LoadInputFile(path, input, error)) {
        std::fprintf(stderr, "zembrak-replay: %s\n", error.c_str());
        return false;
    }
    return true;
}

// Run in the game's folder, where its data are.
bool RecordingFits(const ReplayOptions& options, const InputFile& input) {
    if (!input.isRecording) {
        return true;
    }
    // An empty answer means the recording fits the data in the current folder; otherwise the text
    // is the message to print.
    const std::string mismatch = RecordingMismatch(options.inputPath, input.recording, IdentifyData());
    if (!mismatch.empty()) {
        std::fprintf(stderr, "zembrak-replay: %s\n", mismatch.c_str());
        return false;
    }
    return true;
}

// A replay of a whole recording with its own seed must end where the run did, in the same state.
bool EndMatches(const Run& run, const std::string& path) {
    const Recording& recording = run.input.recording;
    const std::string state = run.end.State();
    // Both must agree: the same state reached after another number of frames is still a mismatch.
    if (run.end.framesDone == recording.endFrame && state == recording.endState) {
        return true;
    }
    std::fprintf(stderr,
                 "zembrak-replay: %s: the replay ended after %d frames in state %s; the recorded run ended "
                 "after %d frames in state %s\n",
                 path.c_str(), run.end.framesDone, state.c_str(), recording.endFrame,
                 recording.endState.c_str());
    return false;
}

// Called before RunReplay enters the root folder, so relative paths count from where the tool was
// started. On false some outputs may already be open, and the caller must run CloseOutputs.
bool OpenOutputs(const ReplayOptions& options, Run& run) {
    if (options.dumpPath == "-") {
        run.dump = stdout;
    } else if (!options.dumpPath.empty()) {
        std::string error;
        if (!run.dumpFile.Open(options.dumpPath, error)) {
            std::fprintf(stderr, "zembrak-replay: %s\n", error.c_str());
            return false;
        }
    }
    // A picture that could never be written is refused before the run, not after it.
    for (ShotRequest shot : options.shots) {
        std::error_code ec;
        // Pictures are written while the game runs in the root folder. Started in /tmp with root
        // /data, "a.png" must still mean /tmp/a.png.
        shot.path = fs::absolute(shot.path, ec).string();
        std::string target;
        std::string error;
        if (ec) {
            std::fprintf(stderr, "zembrak-replay: bad picture path %s\n", shot.path.c_str());
            return false;
        }
        if (!FindWriteTarget(shot.path, target, error)) {
            std::fprintf(stderr, "zembrak-replay: %s\n", error.c_str());
            return false;
        }
        run.shots.push_back(shot);
    }
    // Sized once the list is complete, because SaveShots indexes both vectors alike.
    run.shotPresented.assign(run.shots.size(), false);
    if (!options.audioPath.empty()) {
        std::string error;
        if (!run.audio.Open(options.audioPath, MixRate, MixChannels, error)) {
            std::fprintf(stderr, "zembrak-replay: %s\n", error.c_str());
            return false;
        }
    }
    return true;
}

// Outputs of a run that never played are forgotten, leaving what was there before.
void CloseOutputs(Run& run, bool played = false) {
    if (!played) {
        run.dumpFile.Abandon();
        run.audio.Abandon();
        // Emptied so that the loop at the end does not complain of pictures whose frames never had
        // a chance to come.
        run.shots.clear();
    }
    // Standard output is buffered, so a full fwrite does not yet prove the bytes went out; the
    // flush shows a late failure. The stream is not closed here.
    if (run.dump != nullptr && std::fflush(run.dump) != 0) {
        Fail(run, "cannot write the dump");
    }
    run.dump = nullptr;
    std::string error;
    if (run.dumpFile.IsOpen()) {
        // The last part block must go in before Commit puts the file in place.
        run.dumpFile.Write(run.dumped.data(), run.dumped.size());
        run.dumped.clear();
        if (!run.dumpFile.Commit(error)) {
            Fail(run, error);
        }
    }
    if (!run.audio.Close(error)) {
        Fail(run, error);
    }
    for (std::size_t i = 0; i < run.shots.size(); ++i) {
        if (!run.shotPresented[i]) {
            Fail(run, "frame " + std::to_string(run.shots[i].frame) + " was never presented; " +
                          run.shots[i].path + " not written");
        }
    }
}

// The set's files stand behind the game's names for this run only.
class SetInPlay {
  public:
    SetInPlay() = default;
    // Undoes the set on whichever path RunReplay returns by, and does nothing when no set was
    // played.
    ~SetInPlay() {
        if (playing_) {
            PlayGameStages();
        }
    }
    // A copy would put the game's own stages back while the original is still in play.
    SetInPlay(const SetInPlay&) = delete;
    SetInPlay& operator=(const SetInPlay&) = delete;
    // Checks the set whole, from the folder the tool was started in, and plays it.
    bool Play(const std::string& folder) {
        std::error_code ec;
        StageSet set;
        std::string message;
        if (!ReadStageSet(fs::absolute(folder, ec).string(), set, message)) {
            std::fprintf(stderr, "zembrak-replay: %s\n", message.c_str());
            return false;
        }
        PlayStageSet(set);
        // Set only after the set is in play, so a set that was refused leaves nothing to undo.
        playing_ = true;
        return true;
    }

  private:
    bool playing_ = false;
};

} // namespace

// The order matters: input, outputs and stage set are opened from the starting folder, then the
// root is entered, the recording checked against its data and the hooks set. Afterwards the hooks
// come off, the folder is restored and the outputs are closed.
int RunReplay(const ReplayOptions& options) {
    Run run;
    run.frameLimit = options.frames;
    if (!options.inputPath.empty() && !LoadScript(options.inputPath, run.input)) {
        return ReplayToolError;
    }
    if (!OpenOutputs(options, run)) {
        CloseOutputs(run);
        return ReplayToolError;
    }

    SetInPlay set;
    if (!options.stageSet.empty() && !set.Play(options.stageSet)) {
        CloseOutputs(run);
        return ReplayToolError;
    }
    std::error_code ec;
    // Remembered so that the later returns can leave the process in the folder it began in.
    const fs::path home = fs::current_path(ec);
    if (!options.root.empty()) {
        fs::current_path(options.root, ec);
        if (ec) {
            std::fprintf(stderr, "zembrak-replay: cannot enter %s: %s\n", options.root.c_str(),
                         ec.message().c_str());
            CloseOutputs(run);
            return ReplayToolError;
        }
    }
    // Has to follow the change of folder, since the data are identified in the current one.
    if (!RecordingFits(options, run.input)) {
        if (!options.root.empty()) {
            fs::current_path(home, ec);
        }
        CloseOutputs(run);
        return ReplayToolError;
    }
    const Recording& recording = run.input.recording;
    // A seed given by the caller wins over the recorded one; a plain script takes the seed in the
    // options.
    const bool ownSeed = run.input.isRecording && !options.seedGiven;
    const std::uint32_t seed = ownSeed ? recording.seed : options.seed;
    const bool stagesInARow = options.run || (run.input.isRecording && recording.stagesInARow);
    // The end is compared only if the replay plays what was recorded. For a recording that ended
    // at frame 500, a limit of 300 turns the check off and 500 keeps it; a given seed equal to the
    // recorded one keeps it too.
    run.checkEnd = run.input.isRecording && seed == recording.seed &&
                   stagesInARow == recording.stagesInARow &&
                   (options.frames < 0 || options.frames >= recording.endFrame);

    SetHeadlessInputSource(ScriptedInput, &run);
    // Pictures and sound get a hook only when asked for; the input source and the call log are
    // needed in any run.
    SetHeadlessPresentHook(run.shots.empty() ? nullptr : SaveShots, &run);
    SetHeadlessAudioSink(run.audio.IsOpen() ? SaveAudio : nullptr, &run);
    SetSoundCallLog(&run.calls);

    GameRunOptions game;
    game.overrideSeed = true;
    game.seed = seed;
    game.afterFrame = DumpFrame;
    game.stagesInARow = stagesInARow;
    game.user = &run;
    const int status = RunGame(game);

    // These still point into `run`, a local, so they are cleared before it is destroyed.
    SetSoundCallLog(nullptr);
    SetHeadlessAudioSink(nullptr, nullptr);
    SetHeadlessPresentHook(nullptr, nullptr);
    SetHeadlessInputSource(nullptr, nullptr);
    if (!options.root.empty()) {
        // Back first, so the outputs are closed in the same folder they were opened in.
        fs::current_path(home, ec);
    }
    CloseOutputs(run, true);
    // Checked after the outputs are closed, so a replay that ended differently still leaves its
    // dump, pictures and sound to look at.
    if (run.checkEnd && !EndMatches(run, options.inputPath)) {
        return ReplayToolError;
    }
    // A failed output outweighs the game's own status.
    return run.failed ? ReplayToolError : status;
}
