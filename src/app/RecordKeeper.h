// The clock, the records and the ghost around the game in the window: each stage timed from the states
// the frames leave, a clear offered to the records with the recording of the run so far (never a watched
// run's), and, when the setting asks, the stage's record raced by its ghost.
#pragma once

#include <future>
#include <string>
#include <vector>

#include "besttimes/Ghost.h"
#include "besttimes/RecordBook.h"
#include "besttimes/RunClock.h"

class RecordingWriter;

// One stage of a run, as its clear left it.
struct RunStage {
    StageTally stage;
    RecordOffer record;
};

// What the clear panel tells, from the frame a stage is cleared until the next stage or the title.
struct ClearNews {
    StageTally stage;
    bool offered = false; // compared with the records (not when watching, nor without a folder)
    RecordOffer stageRecord;
    bool runCleared = false; // the eighth clear of a run from the first stage
    RunTally run;
    RecordOffer runRecord;
    bool nextInRun = false;          // in a run, A goes on to the next stage
    std::vector<RunStage> runStages; // at a run's end, each of its stages in order, for the ending
};

class RecordKeeper {
  public:
    // `keeping`: results are offered to the records (a game played, not watched). `recorder` holds the
    // run so far; it must follow the run whenever `keeping`.
    RecordKeeper(bool keeping, RecordingWriter& recorder);
    // A result still waiting for the folder's lock is offered once more, and else given up in one line.
    ~RecordKeeper();
    RecordKeeper(const RecordKeeper&) = delete;
    RecordKeeper& operator=(const RecordKeeper&) = delete;

    // From the afterFrame hook, after the recorder's, with whether the ghost is wanted now.
    void AfterFrame(const GameState& state, int frame, bool ghostWanted);

    // From now on the ghost races `recording` (any recording of a run this game can play) in place of the
    // records: a record's file (`isRecord`, its line in `record`) on its own stage from the frame it
    // started in, any other recording on each stage's first start in it.
    void RaceWith(const Recording& recording, bool isRecord, const RecordEntry& record);
    bool Racing() const { return racing_; }

    // The records as read: waits for the reading if it is still going on (a line on stderr when the folder
    // is damaged).
    RecordBook& Book();
    // The records once they have been read, without waiting for them: nullptr until then.
    const RecordBook* BookIfRead() { return BookRead(false) ? &book_ : nullptr; }
    // The clear panel's news while the clear screen it belongs to is up; nullptr otherwise.
    const ClearNews* Cleared() const { return clearShown_ ? &news_ : nullptr; }
    // The ghost's pose while it races the stage being played.
    bool GhostShows() const;
    GhostPose GhostPoseNow() const { return ghost_.Pose(); }
    // The stage's clock and tally, and whether a stage is under way.
    const RunClock& Clock() const { return clock_; }
    // Against the ghost racing the stage: at the last block count both have come down to, the play
    // frames the player took beyond the record (below 0: ahead of it). False before the first block both
    // have broken, or with no ghost.
    bool GhostSplit(int& frames) const;

  private:
    // A result the folder's lock was held against, offered again every half second for a minute.
    struct PendingOffer {
        RecordEntry result;
        Recording recording;
        int clearSerial = 0; // the stage whose clear panel tells of it
        int tries = 0;
    };

    // Starts reading the records folder off the frame loop's thread, if that has not been done yet.
    void OpenBook();
    // Takes the book in once it has been read; with `wait`, waits for it.
    bool BookRead(bool wait);
    // The book has come in: what the stage under way needed of it.
    void BookArrived();
    void TakeGhost();
    void OfferPending(bool last);
    RecordOffer OfferOrKeep(const RecordEntry& result, const Recording& recording, std::string& error);
    // At a stage's start: the stage file it read, against the one the records were read for.
    void NoteStageFile(int stage);
    void StartGhost(int stage);
    void Offer(const GameState& state, int frame, const ClockEvents& events);

    bool keeping_;
    RecordingWriter& recorder_;
    bool bookOpen_ = false;
    bool bookRead_ = false;
    std::future<RecordBook> reading_;
    std::vector<std::future<RecordBook>> stale_; // readings no longer wanted, let finish on their own
    StageKeys keys_;                             // what the book being read is keyed by
    RecordBook book_;
    RunClock clock_;
    int stageStartFrame_ = 0;
    int runStartFrame_ = 0;
    ClearNews news_;
    std::vector<RunStage> runSoFar_; // the stages of the run under way, cleared so far
    bool clearShown_ = false;
    std::vector<PendingOffer> pending_;
    int framesToRetry_ = 0;
    Ghost ghost_;
    bool ghostRacing_ = false;
    int stageSerial_ = 0; // counts stage starts: a ghost read for an earlier one is dropped
    int ghostStage_ = -1; // the stage whose ghost waits for the book, or -1
    int ghostForSerial_ = -1;
    std::future<std::pair<bool, Recording>> ghostReading_;
    std::vector<std::future<std::pair<bool, Recording>>> staleGhosts_;
    int ghostStartFrame_ = 0;
    bool onPlayFrame_ = false; // the last frame was on a stage, neither cleared nor lost
    bool racing_ = false;      // a recording given to race, kept in `race_`
    Recording race_;
    bool raceIsRecord_ = false;
    RecordEntry raceRecord_;
    // The play frame at which the player and the ghost first had at most n blocks left; -1 until then.
    std::vector<int> playerReached_, ghostReached_;
    int blocksAtStart_ = 0;
    int playerBlocks_ = 0, ghostBlocks_ = 0;
};
