// Turning each frame's reads into script steps, and writing the recording safely.
#include "app/RecordingWriter.h"

#include <cstdio>

#include "game/RulesVersion.h"
#include "platform/sdl/InputTap.h"
#include "recording/SafeFile.h"

// Collects what the game reads in each frame and turns it into a script with a step only where the
// input held changes. Start hooks Observe into the input backend; Observe keeps the latest read of
// a frame and commits it when another frame's read arrives, while AfterFrame follows the stages
// and saves as one ends. Snapshot copies the run so far into a finished recording, which Write
// sends to each path. Finish or FinishCut unhooks the observer and ends the run.
RecordingWriter::RecordingWriter(std::vector<std::string> paths, std::uint32_t seed, bool stagesInARow,
                                 DataIdentity data, bool forRecords)
    : paths_(std::move(paths)), failed_(paths_.size(), false), forRecords_(forRecords) {
    recording_.rules = RulesVersion;
    recording_.seed = seed;
    recording_.stagesInARow = stagesInARow;
    recording_.data = std::move(data);
}

void RecordingWriter::SetData(DataIdentity data) {
    recording_.data = std::move(data);
}

void RecordingWriter::Start() {
    if (Active()) {
        ObserveInput(Observe, this);
    }
}

void RecordingWriter::Observe(int frame, const FrameInput& read, void* user) {
    RecordingWriter& self = *static_cast<RecordingWriter*>(user);
    // The first read of a new frame closes the one before it, so that one must be committed before
    // read_ is overwritten. Of several reads in one frame the last stays.
    if (frame != self.frame_) {
        self.Commit();
        self.frame_ = frame;
    }
    self.read_ = read;
    // The game reads seven bits; the others would only make the script longer.
    self.read_.padBits = ScriptablePadBits(read.padBits);
}

void RecordingWriter::Commit() {
    if (frame_ < 0) {
        return;
    }
    auto& steps = recording_.script.steps;
    const FrameInput held = steps.empty() ? FrameInput{} : steps.back().held;
    // A step holds until the next one: a button held from frame 10 to 19 gives a step at 10 and
    // another at 20, none between.
    if (read_.padBits != held.padBits || read_.escape != held.escape || read_.close != held.close) {
        steps.push_back({frame_, read_});
    }
}

void RecordingWriter::AfterFrame(const GameState& state, int frame) {
    if (!Active()) {
        return;
    }
    end_.Note(state, frame);
    // The title raises the clear overlay too (it holds no blocks): only a stage's end is one.
    const bool onStage = state.Screen == ScreenPlay;
    playedStage_ = playedStage_ || onStage;
    const bool stageEnded = onStage && state.Overlay != lastOverlay_ &&
                            (state.Overlay == OverlayGameOver || state.Overlay == OverlayClear);
    // Set after the comparison above, so an overlay that stays up saves once. Leaving the stage
    // clears it, and the next stage's end counts anew.
    lastOverlay_ = onStage ? state.Overlay : OverlayNone;
    if (stageEnded) {
        Write(Snapshot(frame + 1, true));
    }
}

Recording RecordingWriter::Snapshot(int endFrame, bool closing) const {
    Recording snapshot = recording_;
    auto& steps = snapshot.script.steps;
    const FrameInput held = steps.empty() ? FrameInput{} : steps.back().held;
    // The current frame's reads may still wait in read_ for their Commit; they join the copy
    // alone, so the run can go on.
    if (frame_ >= 0 && (read_.padBits != held.padBits || read_.escape != held.escape)) {
        steps.push_back({frame_, read_});
    }
    if (closing) {
        FrameInput close;
        close.close = true;
        steps.push_back({endFrame, close});
    }
    snapshot.endFrame = endFrame;
    snapshot.endState = end_.State();
    return snapshot;
}

bool RecordingWriter::Finish() {
    if (!Active()) {
        return true;
    }
    ObserveInput(nullptr, nullptr);
    if (frame_ < 0 || !playedStage_) {
        return true; // no stage was played: there is no run worth replacing a file with
    }
    Commit();
    frame_ = -1;
    return Write(Snapshot(end_.framesDone, false));
}

bool RecordingWriter::KeepSoFar(int frame) {
    if (!Active() || frame_ < 0 || !playedStage_) {
        return true;
    }
    return Write(SoFar(frame));
}

bool RecordingWriter::FinishCut() {
    if (!Active()) {
        return true;
    }
    ObserveInput(nullptr, nullptr);
    if (frame_ < 0 || !playedStage_) {
        return true;
    }
    // With 100 whole frames done, the reads of frame 99 are committed and those of frame 100, cut
    // short, are dropped.
    if (frame_ < end_.framesDone) {
        Commit(); // the reads of the last whole frame
    }
    frame_ = -1;
    return Write(Snapshot(end_.framesDone, true));
}

bool RecordingWriter::Write(const Recording& recording) {
    if (paths_.empty()) {
        return true;
    }
    const std::string text = FormatRecording(recording);
    bool ok = true;
    // A path that fails does not keep the others from being written.
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        std::string error;
        if (WriteFileSafely(paths_[i], text, error)) {
            continue;
        }
        if (!failed_[i]) {
            std::fprintf(stderr, "zembrak: the run was not recorded: %s\n", error.c_str());
            failed_[i] = true;
        }
        ok = false;
    }
    return ok;
}
