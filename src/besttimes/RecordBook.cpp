// Reading and replacing record files, one file a record, under an advisory lock on the folder.
#include "besttimes/RecordBook.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "besttimes/RecordsFolder.h"
#include "game/RulesVersion.h"
#include "recording/ContentHash.h"
#include "recording/DataIdentity.h"
#include "recording/SafeFile.h"

namespace fs = std::filesystem;

namespace {

// Keeps the best result for each stage and for the whole run in files named from the kind, a key
// hashed from the stage files and the rules version. Open reads them into memory and has to
// succeed in finding its folder before Offer does anything. Offer takes the folder's lock, reads
// the file again if its stamp has changed, and replaces it only with a result that beats it. Files
// that cannot be used are noted in damaged_, and Offer leaves them alone from then on.
enum class Read { Missing, Fine, Damaged };

Read ReadRecord(const std::string& path, const std::string& name, RecordEntry& entry, std::string& error) {
    std::error_code ec;
    // The link itself is looked at, not its target, so a link leading nowhere is not taken for a
    // free place. Missing is the one answer besides a beaten record that lets Offer write.
    if (fs::symlink_status(path, ec).type() == fs::file_type::not_found) {
        return Read::Missing;
    }
    Recording recording;
    if (!LoadRecordEntry(path, name, entry, recording, error)) {
        return Read::Damaged;
    }
    // A run under other rules counts as damaged, so it is neither compared with a new result nor
    // replaced by one.
    if (recording.rules != RulesVersion) {
        error = name + " holds a run under rules version " + std::to_string(recording.rules);
        return Read::Damaged;
    }
    return Read::Fine;
}

// Which file stands at `path` now: a record replaced (by this game or another) is a new file.
RecordStamp StampOf(const std::string& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) {
        return {};
    }
    // The time is joined into nanoseconds, 2 s and 5 ns being 2000000005, so that two writes
    // within one second can still differ.
    return {true, static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
            static_cast<std::int64_t>(status.st_size),
            static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

// Busy is kept apart from Failed because Offer answers it with a pending offer that may be tried
// again, and Failed with an error.
enum class Locked { Held, Busy, Failed };

// Holds the folder's lock for its lifetime: the advisory lock every game takes to replace a record. It is
// only tried, never waited for, so a game (or anything else) holding it cannot stop the frame loop; and the
// lock file is opened only as a regular file in the folder itself, never through a link out of it.
class FolderLock {
  public:
    explicit FolderLock(const std::string& folder) {
        // The lock has a file of its own because a record is replaced by a new file, and a lock on
        // the old one would guard nothing. O_CLOEXEC keeps a program started meanwhile from
        // inheriting the descriptor and holding the lock on.
        fd_ = open((folder + "/.lock").c_str(),
                   O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
        struct stat status {};
        if (fd_ < 0) {
            // ELOOP is what O_NOFOLLOW gives for a link, and the system's own text for it would
            // speak of too many levels of links.
            why_ = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
        } else if (fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
            why_ = "it is not a regular file";
        } else {
            int result;
            // Only a call broken off by a signal is tried again; a lock held elsewhere ends the
            // loop at once.
            while ((result = flock(fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
            }
            if (result == 0) {
                state_ = Locked::Held;
                return;
            }
            state_ = errno == EWOULDBLOCK ? Locked::Busy : Locked::Failed;
            why_ = errno == EWOULDBLOCK ? "another game holds it" : std::strerror(errno);
        }
    }
    ~FolderLock() {
        if (fd_ >= 0) {
            close(fd_); // lets the lock go
        }
    }
    // A copy would close the same descriptor a second time and let the lock go while the other
    // still counts on it.
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    Locked State() const { return state_; }
    const std::string& Why() const { return why_; }

  private:
    int fd_ = -1;
    Locked state_ = Locked::Failed;
    std::string why_;
};

} // namespace

StageKeys KeysOfTheStages() {
    StageKeys keys;
    ContentHash run;
    bool whole = true;
    for (int stage = 0; stage < StageCount; ++stage) {
        const std::string hash = HashDataFile(StageTable[stage].file);
        // A hash of "-" becomes an empty key, which Open and Offer take as a stage that has no
        // record.
        keys.stage[stage] = hash == "-" ? "" : hash;
        whole = whole && !keys.stage[stage].empty();
        // The hashes go in by stage order, so the same stages in another order make another run.
        // One stage without a hash leaves the run without a key, while the other stages keep
        // theirs.
        run.Add(hash.data(), hash.size());
    }
    keys.run = whole ? run.Hex() : "";
    return keys;
}

bool RecordBook::Open(const std::string& folder, const StageKeys& keys, std::string& problem) {
    folder_ = folder;
    keys_ = keys;
    usable_ = false;
    if (folder.empty()) {
        problem = "no folder to keep records in (neither XDG_DATA_HOME nor HOME)";
        return false;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        problem = "cannot keep records in " + folder + ": " + (ec ? ec.message() : "it is not a folder") +
                  "; none are kept";
        return false;
    }
    // Set before the records are read: with a damaged one Open returns false and a problem, yet
    // the book works for all the others.
    usable_ = true;
    int damaged = 0;
    std::string firstError;
    const auto read = [&](RecordKind kind, const std::string& key, RecordEntry& into) {
        if (key.empty()) {
            return false;
        }
        const std::string name = RecordFileName(kind, key, RulesVersion);
        std::string error;
        RecordEntry entry;
        // Stamped before reading. If the file is replaced in between, the stamp is the old one and
        // Offer will read the file again rather than trust this entry.
        const RecordStamp stamp = StampOf(folder + "/" + name);
        const Read result = ReadRecord(folder + "/" + name, name, entry, error);
        // The same stage file in two places of a set is one stage, with one record.
        if (result == Read::Fine && (entry.kind != kind || entry.key != key)) {
            error = name + " holds the record of another " + (kind == RecordKind::Stage ? "stage" : "run");
        }
        if (result == Read::Damaged || !error.empty()) {
            // The insert succeeds once for each name, so a file that two stages share is counted
            // once. Only the first error is kept for the message.
            if (damaged_.insert(name).second && damaged++ == 0) {
                firstError = error;
            }
            return false;
        }
        if (result == Read::Fine) {
            stamps_[name] = stamp;
        }
        // Reached for a missing file too, which empties the entry; a damaged one leaves it as it
        // was.
        into = entry;
        return result == Read::Fine;
    };
    for (int stage = 0; stage < StageCount; ++stage) {
        haveStage_[stage] = read(RecordKind::Stage, keys.stage[stage], stages_[stage]);
    }
    haveRun_ = read(RecordKind::Run, keys.run, run_);
    if (damaged > 0) {
        problem = (damaged == 1 ? std::string("a record") : std::to_string(damaged) + " records") + " in " +
                  folder + " cannot be read (" + firstError + "); left as " +
                  (damaged == 1 ? "it is" : "they are");
        return false;
    }
    return true;
}

const RecordEntry* RecordBook::StageRecord(int stage) const {
    // The pointer leads into the book itself, so a later Offer may change what it shows.
    return stage >= 0 && stage < StageCount && haveStage_[stage] ? &stages_[stage] : nullptr;
}

const RecordEntry* RecordBook::RunRecord() const {
    return haveRun_ ? &run_ : nullptr;
}

bool ReadLoneStageRecord(const std::string& folder, const std::string& key, RecordEntry& entry) {
    const std::string name = RecordFileName(RecordKind::Stage, key, RulesVersion);
    std::string error;
    RecordEntry read;
    // The empty folder and key are ruled out before any file is touched, and the caller's entry
    // changes only when every test passes.
    if (folder.empty() || key.empty() || ReadRecord(folder + "/" + name, name, read, error) != Read::Fine ||
        read.kind != RecordKind::Stage || read.key != key) {
        return false;
    }
    entry = read;
    return true;
}

std::string RecordBook::PathOf(const RecordEntry& entry) const {
    return folder_ + "/" + RecordFileName(entry.kind, entry.key, RulesVersion);
}

RecordOffer RecordBook::Offer(const RecordEntry& result, const Recording& recording, std::string& error) {
    RecordOffer offer;
    offer.record = result;
    const bool isStage = result.kind == RecordKind::Stage;
    if (!usable_ || result.key.empty() || (isStage && (result.stage < 0 || result.stage >= StageCount))) {
        return offer;
    }
    const std::string name = RecordFileName(result.kind, result.key, RulesVersion);
    if (damaged_.count(name) != 0) {
        return offer;
    }
    // Held until the method returns, so reading, comparing and writing are one step to every game
    // that takes the lock.
    FolderLock lock(folder_);
    if (lock.State() == Locked::Busy) {
        // Nothing is decided and no error is set; the caller can make the same offer later.
        offer.pending = true;
        return offer;
    }
    if (lock.State() != Locked::Held) {
        error = "cannot lock " + folder_ + "/.lock: " + lock.Why() + "; the record is not kept";
        return offer;
    }
    // Another game may have kept a record since this one read the folder; one still the file this game
    // read (or wrote) last is not read again.
    const std::string path = folder_ + "/" + name;
    RecordEntry onDisk;
    std::string readError;
    const RecordStamp stamp = StampOf(path);
    const auto known = stamps_.find(name);
    const RecordEntry* remembered = isStage ? StageRecord(result.stage) : RunRecord();
    Read now;
    // Memory is trusted only if the file's stamp is unchanged and the entry has the same key;
    // otherwise the file is read under the lock.
    if (known != stamps_.end() && known->second == stamp && remembered != nullptr &&
        remembered->key == result.key) {
        onDisk = *remembered;
        now = Read::Fine;
    } else {
        now = ReadRecord(path, name, onDisk, readError);
    }
    if (now == Read::Damaged) {
        damaged_.insert(name);
        return offer;
    }
    if (now == Read::Fine) {
        stamps_[name] = stamp;
        // Remembered even when the new result then wins or fails to be written, so a record kept
        // by another game reaches this book.
        Remember(onDisk);
        offer.hadRecord = true;
        if (!Beats(result, onDisk)) {
            offer.record = onDisk;
            return offer;
        }
    }
    if (!WriteFileSafely(path, FormatRecordEntry(result, recording), error)) {
        if (now == Read::Fine) {
            // The write failed, so the record that still stands is the one on disk.
            offer.record = onDisk;
        }
        return offer;
    }
    // Stamped anew, so that the next offer finds its own file unchanged and need not read it.
    stamps_[name] = StampOf(path);
    Remember(result);
    offer.kept = true;
    return offer;
}

void RecordBook::Remember(const RecordEntry& record) {
    if (record.kind == RecordKind::Run) {
        haveRun_ = true;
        run_ = record;
        return;
    }
    for (int stage = 0; stage < StageCount; ++stage) {
        // The search goes on after a match: if stages 2 and 5 are the same file, both get the
        // record. Offer turns empty keys away, so stages without a key do not match here.
        if (keys_.stage[stage] == record.key) {
            haveStage_[stage] = true;
            stages_[stage] = record;
        }
    }
}
