// Timing, record keeping and the ghost, frame by frame from the after-frame hook; none of it touches
// the game's state.
#include "app/RecordKeeper.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "app/RecordingWriter.h"
#include "besttimes/RecordsFolder.h"
#include "recording/DataIdentity.h"

namespace {

// The records are read once the title has been up half a second, so that neither the first frame nor a
// stage's first waits for them; a stage started sooner reads them at once.
constexpr int FramesBeforeTheRecords = 30;

bool LoadRecordFile(const std::string& path, Recording& recording) {
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    RecordEntry entry;
    std::string error;
    return ParseRecordEntry(text, path, entry, recording, error);
}

} // namespace

RecordKeeper::RecordKeeper(bool keeping, RecordingWriter& recorder)
    : keeping_(keeping), recorder_(recorder) {}

void RecordKeeper::OpenBook() {
    if (bookOpen_) {
        return;
    }
    bookOpen_ = true;
    std::string problem;
    if (!book_.Open(RecordsFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")), KeysOfTheStages(),
                    problem)) {
        std::fprintf(stderr, "zembrak: %s\n", problem.c_str());
    }
    // A record keeps the recording that set it, which names the data it was played with.
    if (keeping_ && !recorder_.HasData()) {
        recorder_.SetData(IdentifyData());
    }
}

RecordBook& RecordKeeper::Book() {
    OpenBook();
    return book_;
}

void RecordKeeper::NoteStageFile(int stage) {
    const std::string hash = HashDataFile(StageTable[stage].file);
    if ((hash == "-" ? "" : hash) == book_.Keys().stage[stage]) {
        return;
    }
    // Another set chosen, or an edit played, since the records were read: the run so far no longer plays
    // back from its recording, so no record is kept from here on; those of the stages now read still show.
    keeping_ = false;
    bookOpen_ = false;
    book_ = RecordBook{};
    OpenBook();
}

void RecordKeeper::StartGhost(int stage) {
    ghostRacing_ = false;
    const RecordEntry* record = book_.StageRecord(stage);
    Recording recording;
    if (record == nullptr || !LoadRecordFile(book_.PathOf(*record), recording)) {
        return;
    }
    ghost_.Load(recording, record->startFrame);
    ghostRacing_ = true;
}

void RecordKeeper::Offer(const GameState& state, int frame, const ClockEvents& events) {
    news_ = ClearNews{};
    news_.stage = clock_.Stage();
    news_.runCleared = events.runCleared;
    news_.run = clock_.Run();
    news_.nextInRun = state.StagesInARow != 0 && state.StagePlayed < StageCount - 1;
    clearShown_ = true;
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
    news_.stageRecord = book_.Offer(result, recording, error);
    if (events.runCleared) {
        RecordEntry run = result;
        run.kind = RecordKind::Run;
        run.key = book_.Keys().run;
        run.stage = 0;
        run.frames = news_.run.frames;
        run.ballsLost = news_.run.ballsLost;
        run.startFrame = runStartFrame_;
        news_.runRecord = book_.Offer(run, recording, error);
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
    if (events.stageStarted) {
        NoteStageFile(state.StagePlayed);
        clearShown_ = false;
        stageStartFrame_ = frame;
        if (state.StagePlayed == 0 && state.StagesInARow != 0) {
            runStartFrame_ = frame;
            runSoFar_.clear();
        }
        StartGhost(state.StagePlayed);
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
}

bool RecordKeeper::GhostShows() const {
    return ghostRacing_ && onPlayFrame_ && ghost_.Shows();
}
