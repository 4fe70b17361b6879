// Recording the run being played: the buttons the game read in each frame, its seed and data, and
// where it ended, written whole when the game ends and after each stage that ends. A run that never
// reached a stage is not written, so it never replaces a recording that did.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/GameState.h"
#include "recording/RecordingFile.h"
#include "recording/RunEnd.h"

class RecordingWriter {
  public:
    // Writes to each of `paths`. An empty list writes nothing, and records nothing unless `forRecords`:
    // then the run is followed for the records, which keep the recording of each run that sets one.
    RecordingWriter(std::vector<std::string> paths, std::uint32_t seed, bool stagesInARow, DataIdentity data,
                    bool forRecords = false);

    bool Active() const { return !paths_.empty() || forRecords_; }
    // The data the run is played with, when they were not known at the start.
    void SetData(DataIdentity data);
    bool HasData() const { return !recording_.data.empty(); }
    // The run up to the end of `frame`, as if the window had closed right after it. From the afterFrame
    // hook, once this recorder's AfterFrame has seen that frame.
    Recording SoFar(int frame) const { return Snapshot(frame + 1, true); }
    // Before RunGame: from now on the backend reports what the game reads.
    void Start();
    // From RunGame's afterFrame hook. A stage that has just ended is saved at once, so a run that is
    // killed later still leaves every stage played to its end.
    void AfterFrame(const GameState& state, int frame);
    // After RunGame: writes the whole run, once a stage has been played. False when a file could not be
    // written (a line says so, once for each file).
    bool Finish();
    // The run up to the end of `frame` written as SoFar gives it, the game going on: for a page that may be
    // closed from now on without a word. Nothing is written before a stage has been played.
    bool KeepSoFar(int frame);
    // Instead of Finish when the game cannot end its run (its display is gone): the run ends as if the
    // window had closed in the frame being played, whose reads so far are dropped.
    bool FinishCut();

  private:
    static void Observe(int frame, const FrameInput& read, void* user);
    void Commit();
    // The run so far, ended as if the window closed in `endFrame` (the frame after the last whole one).
    Recording Snapshot(int endFrame, bool closing) const;
    bool Write(const Recording& recording);

    std::vector<std::string> paths_;
    std::vector<bool> failed_; // told for that path already
    bool forRecords_ = false;
    Recording recording_;
    int frame_ = -1;  // the frame whose reads come in now
    FrameInput read_; // what it has read so far
    RunEnd end_;
    int lastOverlay_ = OverlayNone;
    bool playedStage_ = false;
};
