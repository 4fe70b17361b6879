// Records on disk: a faster result replaces the record and its recording, a slower one does not; records
// of other rules stay untouched; a damaged folder or file is told in one line and left as it is; and
// games that end at the same moment lose none of their records.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "besttimes/RecordBook.h"
#include "besttimes/RecordsFolder.h"
#include "game/RulesVersion.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

StageKeys SomeKeys() {
    StageKeys keys;
    for (int stage = 0; stage < StageCount; ++stage) {
        keys.stage[stage] = "00000000000000a" + std::to_string(stage);
    }
    keys.run = "0123456789abcdef";
    return keys;
}

// A recording told apart from others by its seed.
Recording RecordingWithSeed(std::uint32_t seed) {
    Recording recording;
    recording.rules = RulesVersion;
    recording.seed = seed;
    recording.script.steps = {{1, {0x10, false, false}}, {2, {}}, {90, {0, false, true}}};
    recording.endFrame = 90;
    recording.endState = "0123456789abcdef";
    return recording;
}

RecordEntry StageResult(const StageKeys& keys, int stage, int frames, int balls) {
    RecordEntry entry;
    entry.kind = RecordKind::Stage;
    entry.key = keys.stage[stage];
    entry.stage = stage;
    entry.frames = frames;
    entry.ballsLost = balls;
    entry.startFrame = 4;
    return entry;
}

class RecordsTest : public ::testing::Test {
  protected:
    RecordsTest() {
        std::string pattern = (fs::temp_directory_path() / "zembrak-records-XXXXXX").string();
        EXPECT_NE(mkdtemp(pattern.data()), nullptr);
        home = pattern;
        folder = home + "/records";
    }
    ~RecordsTest() override { fs::remove_all(home); }

    std::string FileOf(RecordKind kind, const std::string& key) const {
        return folder + "/" + RecordFileName(kind, key, RulesVersion);
    }

    // The record's frames and its recording's seed, as the file holds them.
    std::pair<int, std::uint32_t> OnDisk(const std::string& path) const {
        RecordEntry entry;
        Recording recording;
        std::string error;
        EXPECT_TRUE(ParseRecordEntry(Slurp(path), path, entry, recording, error)) << error;
        return {entry.frames, recording.seed};
    }

    std::string home;
    std::string folder;
    StageKeys keys = SomeKeys();
};

TEST(RecordsFolderTest, FollowsTheXdgDataFolder) {
    EXPECT_EQ(RecordsFolder("/x/data", "/home/p"), "/x/data/zembrak/records");
    EXPECT_EQ(RecordsFolder("relative", "/home/p"), "/home/p/.local/share/zembrak/records");
    EXPECT_EQ(RecordsFolder(nullptr, "/home/p"), "/home/p/.local/share/zembrak/records");
    EXPECT_EQ(RecordsFolder(nullptr, nullptr), "");
}

TEST_F(RecordsTest, AFasterResultReplacesTheRecordAndItsRecordingASlowerOneDoesNot) {
    RecordBook book;
    std::string problem, error;
    ASSERT_TRUE(book.Open(folder, keys, problem)) << problem;
    EXPECT_EQ(book.StageRecord(2), nullptr);

    const struct {
        int frames;
        int balls;
        std::uint32_t seed;
        bool kept;
        int recordFrames; // what stands afterwards
        std::uint32_t recordSeed;
    } offers[] = {
        {500, 1, 11, true, 500, 11},  // the first clear
        {600, 0, 12, false, 500, 11}, // slower, whatever the balls
        {500, 1, 13, false, 500, 11}, // only as fast
        {500, 0, 14, true, 500, 14},  // as fast with fewer balls lost
        {499, 3, 15, true, 499, 15},  // faster, whatever the balls
    };
    for (const auto& o : offers) {
        SCOPED_TRACE(o.seed);
        const std::string before = Slurp(FileOf(RecordKind::Stage, keys.stage[2]));
        const RecordOffer offer =
            book.Offer(StageResult(keys, 2, o.frames, o.balls), RecordingWithSeed(o.seed), error);
        EXPECT_EQ(error, "");
        EXPECT_EQ(offer.kept, o.kept);
        EXPECT_EQ(offer.record.frames, o.recordFrames);
        EXPECT_EQ(OnDisk(FileOf(RecordKind::Stage, keys.stage[2])),
                  std::make_pair(o.recordFrames, o.recordSeed));
        if (!o.kept) {
            EXPECT_EQ(Slurp(FileOf(RecordKind::Stage, keys.stage[2])), before);
        }
        ASSERT_NE(book.StageRecord(2), nullptr);
        EXPECT_EQ(book.StageRecord(2)->frames, o.recordFrames);
    }

    RecordEntry run;
    run.kind = RecordKind::Run;
    run.key = keys.run;
    run.frames = 90000;
    EXPECT_TRUE(book.Offer(run, RecordingWithSeed(21), error).kept);

    // Another game reads them back, and only these.
    RecordBook again;
    ASSERT_TRUE(again.Open(folder, keys, problem)) << problem;
    ASSERT_NE(again.StageRecord(2), nullptr);
    EXPECT_EQ(again.StageRecord(2)->frames, 499);
    EXPECT_EQ(again.StageRecord(2)->ballsLost, 3);
    EXPECT_EQ(again.StageRecord(2)->startFrame, 4);
    EXPECT_EQ(again.StageRecord(1), nullptr);
    ASSERT_NE(again.RunRecord(), nullptr);
    EXPECT_EQ(again.RunRecord()->frames, 90000);
    // The same stage file elsewhere in a set is the same stage, with the same record.
    StageKeys twice = keys;
    twice.stage[6] = keys.stage[2];
    RecordBook same;
    ASSERT_TRUE(same.Open(folder, twice, problem)) << problem;
    ASSERT_NE(same.StageRecord(6), nullptr);
    EXPECT_EQ(same.StageRecord(6)->frames, 499);
    EXPECT_TRUE(same.Offer(StageResult(twice, 6, 450, 0), RecordingWithSeed(16), error).kept);
    ASSERT_NE(same.StageRecord(2), nullptr);
    EXPECT_EQ(same.StageRecord(2)->frames, 450);
    // A stage of other contents has records of its own.
    StageKeys changed = keys;
    changed.stage[2] = "fffffffffffffff2";
    RecordBook other;
    ASSERT_TRUE(other.Open(folder, changed, problem)) << problem;
    EXPECT_EQ(other.StageRecord(2), nullptr);
}

TEST_F(RecordsTest, RecordsOfOtherRulesAreKeptAndNotCompared) {
    fs::create_directories(folder);
    const std::string older =
        folder + "/" + RecordFileName(RecordKind::Stage, keys.stage[0], RulesVersion + 1);
    Recording recording = RecordingWithSeed(5);
    recording.rules = RulesVersion + 1;
    std::ofstream(older) << FormatRecordEntry(StageResult(keys, 0, 10, 0), recording);
    const std::string olderBytes = Slurp(older);

    RecordBook book;
    std::string problem, error;
    ASSERT_TRUE(book.Open(folder, keys, problem)) << problem;
    EXPECT_EQ(book.StageRecord(0), nullptr);
    EXPECT_TRUE(book.Offer(StageResult(keys, 0, 700, 0), RecordingWithSeed(6), error).kept);
    EXPECT_EQ(Slurp(older), olderBytes);
}

TEST_F(RecordsTest, AStagePlayedOnItsOwnFindsItsRecordByItsKeyUnderTheseRulesOnly) {
    // A stage of the player's, played as the first stage, keeps its record by its file's key.
    RecordBook book;
    std::string problem, error;
    ASSERT_TRUE(book.Open(folder, keys, problem)) << problem;
    ASSERT_TRUE(book.Offer(StageResult(keys, 0, 321, 2), RecordingWithSeed(3), error).kept) << error;
    RecordEntry found;
    ASSERT_TRUE(ReadLoneStageRecord(folder, keys.stage[0], found));
    EXPECT_EQ(found.frames, 321);
    EXPECT_EQ(found.ballsLost, 2);
    EXPECT_FALSE(ReadLoneStageRecord(folder, keys.stage[1], found)); // none kept for it
    EXPECT_FALSE(ReadLoneStageRecord(folder, "", found));
    EXPECT_FALSE(ReadLoneStageRecord("", keys.stage[0], found));
    // A run's record, or one under other rules, in a stage's file is not the stage's.
    std::ofstream(FileOf(RecordKind::Stage, keys.stage[2]))
        << FormatRecordEntry(StageResult(keys, 3, 10, 0), RecordingWithSeed(4));
    EXPECT_FALSE(ReadLoneStageRecord(folder, keys.stage[2], found));
    Recording other = RecordingWithSeed(5);
    other.rules = RulesVersion + 1;
    std::ofstream(FileOf(RecordKind::Stage, keys.stage[4]))
        << FormatRecordEntry(StageResult(keys, 4, 10, 0), other);
    EXPECT_FALSE(ReadLoneStageRecord(folder, keys.stage[4], found));
}

TEST_F(RecordsTest, ADamagedFolderIsOneLineAndLeftAsItIs) {
    // The records folder is a file.
    fs::create_directories(home + "/share");
    std::ofstream(folder) << "not a folder\n";
    RecordBook book;
    std::string problem, error;
    EXPECT_FALSE(book.Open(folder, keys, problem));
    EXPECT_NE(problem.find(folder), std::string::npos) << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos);
    EXPECT_FALSE(book.Offer(StageResult(keys, 0, 100, 0), RecordingWithSeed(1), error).kept);
    EXPECT_EQ(Slurp(folder), "not a folder\n");
}

TEST_F(RecordsTest, ADamagedRecordIsOneLineAndNeverWrittenOver) {
    fs::create_directories(folder);
    const std::string stage3 = FileOf(RecordKind::Stage, keys.stage[3]);
    const std::string stage4 = FileOf(RecordKind::Stage, keys.stage[4]);
    std::ofstream(stage3) << "zembrak-recording 1\n# zembrak-record stage " << keys.stage[3]
                          << " 3 400 0 4\nrules";
    std::ofstream(stage4) << "\x89PNG";
    const std::string damaged3 = Slurp(stage3);

    RecordBook book;
    std::string problem, error;
    EXPECT_FALSE(book.Open(folder, keys, problem));
    EXPECT_NE(problem.find("2 records in " + folder + " cannot be read"), std::string::npos) << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos);
    EXPECT_FALSE(book.Offer(StageResult(keys, 3, 100, 0), RecordingWithSeed(1), error).kept);
    EXPECT_EQ(Slurp(stage3), damaged3);
    EXPECT_EQ(Slurp(stage4), "\x89PNG");
    // The others are kept as ever.
    EXPECT_TRUE(book.Offer(StageResult(keys, 5, 100, 0), RecordingWithSeed(1), error).kept);
}

TEST_F(RecordsTest, AHeldLockIsNeverWaitedForAndTheOfferStaysPending) {
    RecordBook book;
    std::string problem, error;
    ASSERT_TRUE(book.Open(folder, keys, problem)) << problem;
    const int holder = open((folder + "/.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX), 0); // held as another game holds it, for as long as it likes
    const RecordOffer busy = book.Offer(StageResult(keys, 1, 300, 0), RecordingWithSeed(1), error);
    EXPECT_TRUE(busy.pending);
    EXPECT_FALSE(busy.kept);
    EXPECT_EQ(error, "");
    EXPECT_FALSE(fs::exists(FileOf(RecordKind::Stage, keys.stage[1])));
    close(holder);
    const RecordOffer later = book.Offer(StageResult(keys, 1, 300, 0), RecordingWithSeed(1), error);
    EXPECT_FALSE(later.pending);
    EXPECT_TRUE(later.kept) << error;
}

TEST_F(RecordsTest, TheLockIsARegularFileInTheFolderAndNeverFollowedOutOfIt) {
    const std::string outside = home + "/outside";
    const struct {
        const char* what;
        std::function<void(const std::string&)> plant;
        const char* why;
    } cases[] = {
        {"a dangling link", [&](const std::string& lock) { fs::create_symlink(outside, lock); },
         "it is a symbolic link"},
        {"a link to a file",
         [&](const std::string& lock) {
             std::ofstream(outside) << "the player's\n";
             fs::create_symlink(outside, lock);
         },
         "it is a symbolic link"},
        {"a FIFO", [](const std::string& lock) { ASSERT_EQ(mkfifo(lock.c_str(), 0644), 0); },
         "it is not a regular file"},
        {"a folder", [](const std::string& lock) { fs::create_directory(lock); }, "Is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::remove(outside);
        fs::create_directories(folder);
        c.plant(folder + "/.lock");
        const bool hadOutside = fs::exists(outside);
        RecordBook book;
        std::string problem, error;
        ASSERT_TRUE(book.Open(folder, keys, problem)) << problem;
        const RecordOffer offer = book.Offer(StageResult(keys, 1, 300, 0), RecordingWithSeed(1), error);
        EXPECT_FALSE(offer.kept);
        EXPECT_FALSE(offer.pending);
        EXPECT_EQ(error, "cannot lock " + folder + "/.lock: " + c.why + "; the record is not kept");
        EXPECT_EQ(fs::exists(outside), hadOutside);
        if (hadOutside) {
            EXPECT_EQ(Slurp(outside), "the player's\n");
        }
        EXPECT_FALSE(fs::exists(FileOf(RecordKind::Stage, keys.stage[1])));
    }
}

TEST_F(RecordsTest, ARecordReplacedByAFifoOrADeviceIsRefusedUnreadAndLeftAsItIs) {
    // Read first as a fine record, then replaced behind the game's back: the next offer reads it again, as
    // recordings are read, and neither waits on the FIFO nor reads the device without end.
    for (const char* replacement : {"fifo", "/dev/zero"}) {
        SCOPED_TRACE(replacement);
        fs::remove_all(folder);
        RecordBook book;
        std::string problem, error;
        ASSERT_TRUE(book.Open(folder, keys, problem)) << problem;
        ASSERT_TRUE(book.Offer(StageResult(keys, 1, 300, 0), RecordingWithSeed(1), error).kept) << error;
        const std::string file = FileOf(RecordKind::Stage, keys.stage[1]);
        fs::remove(file);
        if (std::string(replacement) == "fifo") {
            ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
        } else {
            fs::create_symlink(replacement, file);
        }
        EXPECT_FALSE(book.Offer(StageResult(keys, 1, 200, 0), RecordingWithSeed(2), error).kept);
        EXPECT_EQ(fs::symlink_status(file).type(),
                  std::string(replacement) == "fifo" ? fs::file_type::fifo : fs::file_type::symlink);
        // A game that reads the folder now says so in one line.
        RecordBook again;
        EXPECT_FALSE(again.Open(folder, keys, problem));
        EXPECT_NE(problem.find("not a regular file"), std::string::npos) << problem;
        RecordEntry entry;
        Recording recording;
        EXPECT_FALSE(LoadRecordEntry(file, "it", entry, recording, error));
        EXPECT_EQ(error, "cannot read it: not a regular file");
    }
}

TEST_F(RecordsTest, GamesEndingAtOnceLoseNoRecord) {
    // Each round, four games that all read the folder before any of them ends: two clear stage 1 (the
    // faster must stand, whichever writes last), one stage 2 and one the run. Released together.
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        fs::remove_all(folder);
        const struct {
            RecordKind kind;
            int stage;
            int frames;
        } games[] = {{RecordKind::Stage, 1, 900 + round},
                     {RecordKind::Stage, 1, 800 + round},
                     {RecordKind::Stage, 2, 700},
                     {RecordKind::Run, 0, 50000}};
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        std::vector<pid_t> children;
        for (const auto& g : games) {
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                close(go[1]);
                RecordBook book;
                std::string problem, error;
                const bool opened = book.Open(folder, keys, problem);
                char byte;
                while (read(go[0], &byte, 1) < 0) {
                }
                RecordEntry result = StageResult(keys, g.stage, g.frames, 0);
                result.kind = g.kind;
                if (g.kind == RecordKind::Run) {
                    result.key = keys.run;
                    result.stage = 0;
                }
                // The lock is only tried: a game that finds it held offers again, as the game does later.
                RecordOffer offer;
                do {
                    offer =
                        book.Offer(result, RecordingWithSeed(static_cast<std::uint32_t>(g.frames)), error);
                } while (offer.pending && usleep(1000) == 0);
                _exit(opened && offer.kept ? 0 : 1);
            }
            children.push_back(pid);
        }
        close(go[0]);
        usleep(20000); // every game has read the empty folder
        close(go[1]);  // and all end at once
        int keptCount = 0;
        for (pid_t pid : children) {
            int status = 0;
            waitpid(pid, &status, 0);
            keptCount += WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 1 : 0;
        }
        EXPECT_GE(keptCount, 3);
        EXPECT_EQ(OnDisk(FileOf(RecordKind::Stage, keys.stage[1])).first, 800 + round);
        EXPECT_EQ(OnDisk(FileOf(RecordKind::Stage, keys.stage[2])).first, 700);
        EXPECT_EQ(OnDisk(FileOf(RecordKind::Run, keys.run)).first, 50000);
        // Nothing half-written or left over beside them.
        int files = 0;
        for (const auto& entry : fs::directory_iterator(folder)) {
            files += entry.path().filename() != ".lock" ? 1 : 0;
        }
        EXPECT_EQ(files, 3);
    }
}

} // namespace
