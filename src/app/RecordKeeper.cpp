// Timing, record keeping and the ghost, frame by frame from the after-frame hook; none of it touches
// the game's state.
#include "app/RecordKeeper.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "app/RecordingWriter.h"
#include "besttimes/RecordsFolder.h"
#include "recording/DataIdentity.h"

namespace {

// The records are read once the title has been up half a second, so that the first frames do not share
// the disk with them; a stage started sooner starts the reading at once. Either way it goes on beside the
// frame loop, which never waits for it: a stage's ghost joins the race once its record has been read.
constexpr int FramesBeforeTheRecords = 30;
// While another game holds the records folder's lock, a result is offered again every half second, for
// a minute; then it is given up in one line.
constexpr int FramesBetweenTries = 30;
constexpr int TriesBeforeGivingUp = 120;

// Notes that the blocks left came down to `blocks` at play frame `frame`.
void NoteReached(std::vector<int>& reached, int blocks, int frame) {
    for (int n = std::max(blocks, 0); n < static_cast<int>(reached.size()) && reached[n] < 0; ++n)
        reached[n] = frame;
}

// The folder is read off the frame loop's thread on the desktop. A page has that thread alone, and its
// files are in memory: a reading there is made when it is first asked for, and is always ready.
#ifdef __EMSCRIPTEN__
constexpr std::launch OffTheFrame = std::launch::deferred;
#else
constexpr std::launch OffTheFrame = std::launch::async;
#endif

template <typename T> bool Done(std::future<T>& f) {
    return f.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
}

// Lets the readings that are no longer wanted finish on their own, and drops those that have.
template <typename T> void SweepStale(std::vector<std::future<T>>& stale) {
    std::erase_if(stale, [](std::future<T>& f) { return Done(f); });
}

template <typename T> bool Ready(std::future<T>& f) {
    return f.valid() && Done(f);
}

std::string WhatIsKept(const RecordEntry& result) {
    return result.kind == RecordKind::Run ? std::string("the run's record")
                                          : "the record of stage " + std::to_string(result.stage + 1);
}

} // namespace

RecordKeeper::RecordKeeper(bool keeping, RecordingWriter& recorder)
    : keeping_(keeping), recorder_(recorder) {}

RecordKeeper::~RecordKeeper() {
    if (!pending_.empty() && BookRead(true)) {
        OfferPending(true);
    }
}

void RecordKeeper::OpenBook() {
    if (bookOpen_) {
        return;
    }
    bookOpen_ = true;
    bookRead_ = false;
    keys_ = KeysOfTheStages();
    const std::string folder = RecordsFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    reading_ = std::async(OffTheFrame, [folder, keys = keys_] {
        RecordBook book;
        std::string problem;
        if (!book.Open(folder, keys, problem)) {
            std::fprintf(stderr, "zembrak: %s\n", problem.c_str());
        }
        return book;
    });
    // A record keeps the recording that set it, which names the data it was played with.
    if (keeping_ && !recorder_.HasData()) {
        recorder_.SetData(IdentifyData());
    }
}

bool RecordKeeper::BookRead(bool wait) {
    if (bookRead_) {
        return true;
    }
    if (!bookOpen_ || (!wait && !Ready(reading_))) {
        return false;
    }
    book_ = reading_.get();
    bookRead_ = true;
    BookArrived();
    return true;
}

RecordBook& RecordKeeper::Book() {
    OpenBook();
    BookRead(true);
    return book_;
}

void RecordKeeper::NoteStageFile(int stage) {
    const std::string hash = HashDataFile(StageTable[stage].file);
    if ((hash == "-" ? "" : hash) == keys_.stage[stage]) {
        return;
    }
    // Another set chosen, or an edit played, since the records were read: the run so far no longer plays
    // back from its recording, so no record is kept from here on; those of the stages now read still show.
    keeping_ = false;
    if (!bookRead_) {
        stale_.push_back(std::move(reading_));
    }
    bookOpen_ = false;
    book_ = RecordBook{};
    OpenBook();
}

void RecordKeeper::RaceWith(const Recording& recording, bool isRecord, const RecordEntry& record) {
    racing_ = true;
    race_ = recording;
    raceIsRecord_ = isRecord;
    raceRecord_ = record;
}

void RecordKeeper::StartGhost(int stage) {
    ghostRacing_ = false;
    ghostStage_ = -1;
    if (ghostReading_.valid()) {
        staleGhosts_.push_back(std::move(ghostReading_));
    }
    if (racing_) {
        // A record's file holds one stage, or a run from its first; any other recording may hold any.
        if (!raceIsRecord_) {
            ghost_.LoadFirstStart(race_, stage);
        } else if (raceRecord_.kind == RecordKind::Stage && raceRecord_.stage == stage) {
            ghost_.Load(race_, raceRecord_.startFrame);
        } else if (raceRecord_.kind == RecordKind::Run) {
            ghost_.LoadFirstStart(race_, stage);
        } else {
            return;
        }
        ghostRacing_ = true;
        return;
    }
    if (!bookRead_) {
        ghostStage_ = stage; // raced once the book is in, if the stage is still under way
        return;
    }
    const RecordEntry* record = book_.StageRecord(stage);
    if (record == nullptr) {
        return;
    }
    ghostForSerial_ = stageSerial_;
    ghostStartFrame_ = record->startFrame;
    ghostReading_ = std::async(OffTheFrame, [path = book_.PathOf(*record)] {
        std::pair<bool, Recording> read;
        RecordEntry entry;
        std::string error;
        read.first = LoadRecordEntry(path, path, entry, read.second, error);
        return read;
    });
}

void RecordKeeper::BookArrived() {
    if (ghostStage_ >= 0 && clock_.InStage()) {
        StartGhost(ghostStage_);
    }
}

void RecordKeeper::TakeGhost() {
    SweepStale(staleGhosts_);
    if (!Ready(ghostReading_)) {
        return;
    }
    std::pair<bool, Recording> read = ghostReading_.get();
    if (read.first && ghostForSerial_ == stageSerial_ && clock_.InStage()) {
        ghost_.Load(read.second, ghostStartFrame_);
        ghostRacing_ = true;
    }
}

RecordOffer RecordKeeper::OfferOrKeep(const RecordEntry& result, const Recording& recording,
                                      std::string& error) {
    RecordOffer offer = book_.Offer(result, recording, error);
    if (offer.pending) {
        pending_.push_back({result, recording, stageSerial_, 0});
        framesToRetry_ = FramesBetweenTries;
    }
    return offer;
}

void RecordKeeper::OfferPending(bool last) {
    std::vector<PendingOffer> still;
    for (PendingOffer& pending : pending_) {
        std::string error;
        const RecordOffer offer = book_.Offer(pending.result, pending.recording, error);
        if (!error.empty()) {
            std::fprintf(stderr, "zembrak: %s\n", error.c_str());
        }
        if (!offer.pending) {
            // The clear panel still up tells what became of it.
            if (clearShown_ && pending.clearSerial == stageSerial_) {
                (pending.result.kind == RecordKind::Run ? news_.runRecord : news_.stageRecord) = offer;
            }
            continue;
        }
        if (last || ++pending.tries >= TriesBeforeGivingUp) {
            std::fprintf(stderr, "zembrak: %s/.lock is held by another program; %s is not kept\n",
                         RecordsFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")).c_str(),
                         WhatIsKept(pending.result).c_str());
            continue;
        }
        still.push_back(std::move(pending));
    }
    pending_ = std::move(still);
}

void RecordKeeper::Offer(const GameState& state, int frame, const ClockEvents& events) {
    news_ = ClearNews{};
    news_.stage = clock_.Stage();
    news_.runCleared = events.runCleared;
    news_.run = clock_.Run();
    news_.nextInRun = state.StagesInARow != 0 && state.StagePlayed < StageCount - 1;
    clearShown_ = true;
    BookRead(true); // read long since, unless the stage was cleared within moments of the title
    const RecordBook& book = book_;
    const RecordEntry* standing = book.StageRecord(news_.stage.stage);
    if (standing != nullptr) {
        news_.stageRecord.hadRecord = true;
        news_.stageRecord.record = *standing;
    }
    if (events.runCleared && book.RunRecord() != nullptr) {
        news_.runRecord.hadRecord = true;
        news_.runRecord.record = *book.RunRecord();
    }
    if (!keeping_) {
        return;
    }
    news_.offered = true;
    const Recording recording = recorder_.SoFar(frame);
    RecordEntry result;
    result.kind = RecordKind::Stage;
    result.key = book_.Keys().stage[news_.stage.stage];
    result.stage = news_.stage.stage;
    result.frames = news_.stage.frames;
    result.ballsLost = news_.stage.ballsLost;
    result.startFrame = stageStartFrame_;
    std::string error;
    const RecordOffer stageOffer = OfferOrKeep(result, recording, error);
    if (!stageOffer.pending) {
        news_.stageRecord = stageOffer;
    }
    if (events.runCleared) {
        RecordEntry run = result;
        run.kind = RecordKind::Run;
        run.key = book_.Keys().run;
        run.stage = 0;
        run.frames = news_.run.frames;
        run.ballsLost = news_.run.ballsLost;
        run.startFrame = runStartFrame_;
        const RecordOffer runOffer = OfferOrKeep(run, recording, error);
        if (!runOffer.pending) {
            news_.runRecord = runOffer;
        }
    }
    if (!error.empty()) {
        std::fprintf(stderr, "zembrak: %s\n", error.c_str());
    }
}

void RecordKeeper::AfterFrame(const GameState& state, int frame, bool ghostWanted) {
    const ClockEvents events = clock_.Note(state);
    if (frame + 1 >= FramesBeforeTheRecords || events.stageStarted) {
        OpenBook();
    }
    BookRead(false);
    SweepStale(stale_);
    TakeGhost();
    if (bookRead_ && !pending_.empty() && --framesToRetry_ <= 0) {
        OfferPending(false);
        framesToRetry_ = FramesBetweenTries;
    }
    if (events.stageStarted) {
        ++stageSerial_;
        NoteStageFile(state.StagePlayed);
        clearShown_ = false;
        stageStartFrame_ = frame;
        if (state.StagePlayed == 0 && state.StagesInARow != 0) {
            runStartFrame_ = frame;
            runSoFar_.clear();
        }
        StartGhost(state.StagePlayed);
        constexpr int Cells = GridColumns * GridRows;
        playerReached_.assign(Cells + 1, -1);
        ghostReached_.assign(Cells + 1, -1);
        blocksAtStart_ = playerBlocks_ = ghostBlocks_ = state.BlocksLeft;
    }
    if (events.cleared) {
        Offer(state, frame, events);
        if (clock_.RunGoingOn() || events.runCleared) {
            runSoFar_.push_back({news_.stage, news_.stageRecord});
        }
        if (events.runCleared) {
            news_.runStages = runSoFar_;
        }
    }
    if (clearShown_ && !(state.Screen == ScreenPlay && state.Overlay == OverlayClear)) {
        clearShown_ = false;
    }
    onPlayFrame_ = clock_.InStage() && ghostWanted;
    if (ghostRacing_ && onPlayFrame_) {
        // The ghost is drawn on the next frame, which counts when this one leaves the stage in play: so
        // it shows where the record was after as many play frames as the frame it is drawn on.
        const bool nextCounts = state.Screen == ScreenPlay && state.Overlay == OverlayNone;
        ghost_.Follow(clock_.Stage().frames + (nextCounts ? 1 : 0));
    }
    if (clock_.InStage() && !playerReached_.empty()) {
        playerBlocks_ = state.BlocksLeft;
        NoteReached(playerReached_, playerBlocks_, clock_.Stage().frames);
        if (ghostRacing_ && ghost_.Shows()) {
            ghostBlocks_ = ghost_.BlocksLeft();
            NoteReached(ghostReached_, ghostBlocks_, clock_.Stage().frames);
        }
    }
}

bool RecordKeeper::GhostSplit(int& frames) const {
    if (!ghostRacing_ || playerReached_.empty())
        return false;
    const int both = std::max(playerBlocks_, ghostBlocks_);
    if (both >= blocksAtStart_ || both < 0 || both >= static_cast<int>(playerReached_.size()) ||
        playerReached_[both] < 0 || ghostReached_[both] < 0)
        return false;
    frames = playerReached_[both] - ghostReached_[both];
    return true;
}

bool RecordKeeper::GhostShows() const {
    return ghostRacing_ && onPlayFrame_ && ghost_.Shows();
}
