// Watching a recorded run in the window: the recording checked against this game before anything opens,
// its buttons played in place of the player's, and its end compared with the recorded one.
#pragma once

#include <cstdint>
#include <string>

#include "app/PlayableRecording.h"
#include "besttimes/RecordEntry.h"
#include "game/GameState.h"
#include "recording/RecordingFile.h"
#include "recording/RunEnd.h"

class RunWatcher {
  public:
    // Reads the recording at `path` and checks that this game can play it: its rules and data. False
    // with one line in `error` (the line and column of a fault, or what differs) when it cannot.
    bool Load(const std::string& path, std::string& error);
    std::uint32_t Seed() const { return recording_.seed; }
    bool StagesInARow() const { return recording_.stagesInARow; }
    // Before RunGame: the backend takes the recording's buttons from now on. A record's file (RecordEntry.h)
    // is shown from the frame its stage started in, its window titled in `language`.
    void Start(const std::string& language);
    void AfterFrame(const GameState& state, int frame) { end_.Note(state, frame); }
    // After RunGame: a run watched to its end that ended elsewhere than recorded is named on stderr.
    void Finish() const;

  private:
    static FrameInput Source(int frame, void* user);
    // What the window's title names: a record's set, stage and time, or a recording's file.
    std::string Name(const std::string& language) const;

    std::string path_;
    std::string name_;
    Recording recording_;
    RunEnd end_;
    bool isRecord_ = false; // the file is a record's, with the record's line
    RecordEntry record_;
    int firstShown_ = 0; // a record's stage starts there; the frames before it run unseen
};
