// The records of the stages on offer and of their run: read from the records folder once, and each new
// result offered with its recording, kept when it beats the record on disk at that moment.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "besttimes/RecordEntry.h"
#include "game/StageTable.h"

// What the records are keyed by: each stage file's hash as the game reads it now, and the run's, over
// the eight. Empty for a stage file that cannot be read (and then for the run).
struct StageKeys {
    std::string stage[StageCount];
    std::string run;
};

// The game's own stage files as it would read them now.
StageKeys KeysOfTheStages();

// What became of a result offered.
struct RecordOffer {
    bool kept = false;      // it is the record now: "New record!"
    bool hadRecord = false; // a record stood before it
    RecordEntry record;     // the record as it now stands (the result itself when kept)
    bool pending = false;   // another game holds the folder's lock: nothing was done, offer it again later
};

// Which file a record's name stood for when it was last read or written.
struct RecordStamp {
    bool present = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified = 0; // nanoseconds
    bool operator==(const RecordStamp&) const = default;
};

// The record of the stage file keyed `key` in `folder`, for a stage of the player's that is played on its
// own, outside the stages on offer. False when there is none, or it does not read under this game's rules.
bool ReadLoneStageRecord(const std::string& folder, const std::string& key, RecordEntry& entry);

class RecordBook {
  public:
    // Reads the records for `keys` under this game's rules. False with one line in `problem` when the
    // folder cannot hold records (none are then kept) or a record in it cannot be read (that file is
    // left as it is, and never written over). Other records go on being kept either way.
    bool Open(const std::string& folder, const StageKeys& keys, std::string& problem);

    const StageKeys& Keys() const { return keys_; }
    // The record as read or as last kept; nullptr when there is none.
    const RecordEntry* StageRecord(int stage) const;
    const RecordEntry* RunRecord() const;
    // The file of a record, to watch it or race it.
    std::string PathOf(const RecordEntry& entry) const;

    // A cleared stage or run (its key and kind filled in) with the recording that made it. The file is read
    // again under the folder's lock just before it would be replaced (unless it is still the file read
    // last), so two games ending at once keep the better of their results, and each keeps its own where
    // they differ. The lock is never waited for: while another game holds it the offer comes back
    // `pending`, untouched, to be made again. A write that fails is one line in `error`.
    RecordOffer Offer(const RecordEntry& result, const Recording& recording, std::string& error);

  private:
    // The record as it stands now, for every place of the set its stage file is played in.
    void Remember(const RecordEntry& record);

    std::string folder_;
    bool usable_ = false;
    StageKeys keys_;
    bool haveStage_[StageCount] = {};
    RecordEntry stages_[StageCount];
    bool haveRun_ = false;
    RecordEntry run_;
    std::set<std::string> damaged_; // file names never to be written over
    std::map<std::string, RecordStamp> stamps_;
};
