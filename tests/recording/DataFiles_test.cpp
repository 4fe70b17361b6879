// The data's identity follows every byte of every file the game reads, and recordings reach the disk
// whole or not at all.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/DataFiles.h"
#include "recording/DataIdentity.h"
#include "recording/SafeFile.h"

namespace fs = std::filesystem;

namespace {

// Runs the data identity and the safe file writer against real files, each test in a temporary
// folder of its own that the destructor removes with all it holds. The identity test also enters
// that folder through InFolder, since the game's data paths are relative. The writer tests plant
// files, links or leftovers, call WriteFileSafely, FindWriteTarget or SafeWrite, and read the
// result back with ReadText. Counting folder entries afterwards shows that no temporary name stays
// behind.
class TempFolder {
  public:
    TempFolder() {
        // mkdtemp replaces the six X in place and creates the folder, so the pattern must be a
        // writable string of our own.
        std::string pattern = (fs::temp_directory_path() / "zembrak-record-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() { fs::remove_all(path_); }
    const fs::path& Path() const { return path_; }

  private:
    fs::path path_;
};

// The stream is a temporary, so it is flushed and closed by the end of the statement, and the file
// can be read or hashed as soon as this returns.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, so comparing with nonempty text also
// proves that the file is there.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The game reads its data relative to the working directory.
class InFolder {
  public:
    // home_ is set before the body runs, so it holds the folder that was current before the
    // change.
    explicit InFolder(const fs::path& folder) : home_(fs::current_path()) { fs::current_path(folder); }
    ~InFolder() { fs::current_path(home_); }

  private:
    fs::path home_;
};

TEST(DataIdentity, FollowsEachFileAndKnowsMissingOnes) {
    TempFolder folder;
    // Declared after the folder, so it is destroyed first: the process is back home before the
    // folder is removed.
    const InFolder inside(folder.Path());
    fs::create_directory(folder.Path() / "data");
    const std::vector<std::string> paths = GameDataPaths();
    // 38 files in all. The order of this list matters too, as the identities are indexed by it
    // below.
    ASSERT_EQ(paths.size(), 20u + 8u + 8u + 2u); // assets, stages, stage tunes, jingles
    for (const std::string& path : paths) {
        WriteText(folder.Path() / path, path); // every file different
    }
    const DataIdentity before = IdentifyData();
    ASSERT_EQ(before.size(), paths.size());
    EXPECT_EQ(before[0].path, "./data/bar.bmp");
    EXPECT_EQ(DescribeDataDifference(before, IdentifyData()), "");

    // The new text is as long as the old one, 17 bytes, and differs in the last byte only, so a
    // check of sizes alone would not notice it.
    WriteText(folder.Path() / "data/stage3.txt", "./data/stage3.tx!");
    const DataIdentity changed = IdentifyData();
    EXPECT_EQ(DescribeDataDifference(before, changed),
              "./data/stage3.txt holds other bytes than when the run was recorded");
    // Both sides are false for stage3 and true for the other files: one edit must change one hash
    // and no other.
    for (std::size_t i = 0; i < paths.size(); ++i) {
        EXPECT_EQ(changed[i].hash == before[i].hash, paths[i] != "./data/stage3.txt") << paths[i];
    }

    fs::remove(folder.Path() / "data/clear.png");
    // Compared with the identity taken after the stage3 edit, so that the missing picture is the
    // only difference to tell.
    const DataIdentity missing = IdentifyData();
    EXPECT_EQ(DescribeDataDifference(changed, missing), "./data/clear.png is missing here");

    // A stage played from another file is that file's bytes.
    RedirectDataFile("./data/clear.png", (folder.Path() / "data/stage3.txt").string());
    // clear.png is gone from the disk by now, so a hash for it can only come from the file it is
    // redirected to.
    const DataIdentity redirected = IdentifyData();
    RedirectDataFile("./data/clear.png", "");
    EXPECT_EQ(redirected[5].path, "./data/clear.png");
    // Identities keep the order of GameDataPaths, so the position of stage3 in paths is also its
    // position in changed.
    EXPECT_EQ(redirected[5].hash,
              changed[std::find(paths.begin(), paths.end(), "./data/stage3.txt") - paths.begin()].hash);
}

TEST(SafeFile, WritesWholeFilesAndReplacesOldOnesLeavingNothingElse) {
    TempFolder folder;
    const fs::path target = folder.Path() / "run.zrec";
    std::string error;
    ASSERT_TRUE(WriteFileSafely(target.string(), "first\n", error)) << error;
    EXPECT_EQ(ReadText(target), "first\n");
    // 1048576 bytes over a file of 6: a write cut short, or old bytes left over, would show in the
    // comparison.
    const std::string big(1 << 20, 'x');
    ASSERT_TRUE(WriteFileSafely(target.string(), big, error)) << error;
    EXPECT_EQ(ReadText(target), big);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator{}), 1);

    const fs::path nowhere = folder.Path() / "missing" / "run.zrec";
    EXPECT_FALSE(WriteFileSafely(nowhere.string(), "text", error));
    EXPECT_NE(error.find(nowhere.string()), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(nowhere));
}

TEST(SafeFile, FollowsLinksToTheFileTheyLeadToAndRefusesWhatIsNoFile) {
    TempFolder folder;
    const fs::path& at = folder.Path();
    fs::create_directory(at / "runs");
    WriteText(at / "runs" / "real.zrec", "old\n");
    // A relative link is resolved from the folder that holds it, not from the working directory,
    // which is elsewhere here.
    fs::create_symlink("runs/real.zrec", at / "link.zrec");
    fs::create_symlink("link.zrec", at / "link-to-link.zrec");
    // Nothing exists at runs/new.zrec yet; writing through the link must create it there.
    fs::create_symlink("runs/new.zrec", at / "dangling.zrec");
    std::string error;
    ASSERT_TRUE(WriteFileSafely((at / "link-to-link.zrec").string(), "new\n", error)) << error;
    ASSERT_TRUE(WriteFileSafely((at / "dangling.zrec").string(), "made\n", error)) << error;
    // is_symlink looks at the name itself without following it. A rename onto the link's own name
    // would have put a regular file in its place.
    EXPECT_TRUE(fs::is_symlink(at / "link.zrec") && fs::is_symlink(at / "link-to-link.zrec") &&
                fs::is_symlink(at / "dangling.zrec"));
    EXPECT_EQ(ReadText(at / "runs" / "real.zrec"), "new\n");
    EXPECT_EQ(ReadText(at / "runs" / "new.zrec"), "made\n");
    // Only real.zrec and new.zrec: a temporary file in the folder of the link's target would be
    // counted here.
    EXPECT_EQ(std::distance(fs::directory_iterator(at / "runs"), fs::directory_iterator{}), 2);

    ASSERT_EQ(mkfifo((at / "fifo").c_str(), 0600), 0);
    fs::create_directory(at / "folder");
    fs::create_symlink("/dev/null", at / "device");
    fs::create_symlink("loop-b", at / "loop-a");
    fs::create_symlink("loop-a", at / "loop-b");
    const struct {
        const char* name;
        const char* why;
    } refused[] = {
        {"fifo", "it is a FIFO, not a regular file"},      {"folder", "it is a folder, not a regular file"},
        {"device", "it is a device, not a regular file"},  {"loop-a", "Too many levels of symbolic links"},
        {"nowhere/run.zrec", "No such file or directory"}, {"runs/real.zrec/run.zrec", "Not a directory"}};
    // Both calls must refuse. The text is compared after the second, so it is the line from
    // WriteFileSafely that is checked, with the path as given rather than as resolved.
    for (const auto& r : refused) {
        const std::string path = (at / r.name).string();
        std::string target;
        EXPECT_FALSE(FindWriteTarget(path, target, error)) << r.name;
        EXPECT_FALSE(WriteFileSafely(path, "text", error)) << r.name;
        EXPECT_EQ(error, "cannot write " + path + ": " + r.why);
    }
    EXPECT_TRUE(fs::is_fifo(at / "fifo") && fs::is_directory(at / "folder") && fs::is_symlink(at / "device"));
    EXPECT_EQ(std::distance(fs::directory_iterator(at / "folder"), fs::directory_iterator{}), 0);
}

// A write killed after its file got its hidden name, before the rename, leaves that name behind; the next
// write takes it away once its process is gone, and never while it lives.
TEST(SafeFile, TakesAwayWhatWritesOfEndedProcessesLeft) {
    TempFolder folder;
    const fs::path target = folder.Path() / "run.zrec";
    const pid_t gone = fork();
    if (gone == 0) {
        // _exit skips the exit handlers and the flushing of buffers copied from the parent, so the
        // child adds nothing to the test's output.
        _exit(0);
    }
    ASSERT_GT(gone, 0);
    // Until it is waited for, an ended child still holds its process number and would pass for a
    // living one.
    waitpid(gone, nullptr, 0);
    const fs::path ofGone = folder.Path() / (".run.zrec." + std::to_string(gone) + ".tmp");
    // The parent is a process other than this one that is still running, so its leftover must
    // stay.
    const fs::path ofLive = folder.Path() / (".run.zrec." + std::to_string(getppid()) + ".tmp");
    // The process is gone here too, but the name belongs to another target, which a write of
    // run.zrec must not touch.
    const fs::path other = folder.Path() / (".other.zrec." + std::to_string(gone) + ".tmp");
    for (const fs::path& leftover : {ofGone, ofLive, other}) {
        WriteText(leftover, "half a ru");
    }
    std::string error;
    ASSERT_TRUE(WriteFileSafely(target.string(), "whole\n", error)) << error;
    EXPECT_FALSE(fs::exists(ofGone));
    EXPECT_TRUE(fs::exists(ofLive));
    EXPECT_TRUE(fs::exists(other));
}

// A file replaced keeps its mode, and its owner as root can give it; a file the player should not change,
// or one that shares its data with other names, is refused with one line and left as it was.
TEST(SafeFile, AReplacedFileKeepsItsModeAndOwner) {
    TempFolder folder;
    // With this mask a newly created file loses write permission for group and others: 0664 would
    // come out as 0644. The mode therefore has to be set on the new file explicitly.
    const mode_t oldMask = umask(022);
    for (const mode_t mode : {0600, 0640, 0755, 0664}) {
        const fs::path target = folder.Path() / ("mode-" + std::to_string(mode));
        WriteText(target, "old\n");
        // chmod is not subject to the mask, so the old file has exactly the mode in question.
        ASSERT_EQ(chmod(target.c_str(), mode), 0);
        std::string error;
        ASSERT_TRUE(WriteFileSafely(target.string(), "new\n", error)) << error;
        struct stat status {};
        ASSERT_EQ(stat(target.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, mode) << std::oct << mode;
        EXPECT_EQ(ReadText(target), "new\n");
    }
    // The mask belongs to the whole process, and the skip below leaves the function, so it is put
    // back first.
    umask(oldMask);
    if (geteuid() != 0) {
        GTEST_SKIP() << "not root: an owner other than the player's cannot be given, so it is not checked";
    }
    const fs::path owned = folder.Path() / "owned";
    WriteText(owned, "old\n");
    // Different numbers for owner and group, so that swapping the two would show.
    ASSERT_EQ(chown(owned.c_str(), 4242, 4343), 0);
    std::string error;
    ASSERT_TRUE(WriteFileSafely(owned.string(), "new\n", error)) << error;
    struct stat status {};
    ASSERT_EQ(stat(owned.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 4242u);
    EXPECT_EQ(status.st_gid, 4343u);
}

TEST(SafeFile, RefusesReadOnlyFilesHardLinksAndWhatOnlyTheSystemReaches) {
    TempFolder folder;
    const fs::path& at = folder.Path();
    WriteText(at / "read-only", "kept\n");
    // Root can open such a file for writing all the same, so under root the refusal has to come
    // from the mode bits.
    ASSERT_EQ(chmod((at / "read-only").c_str(), 0444), 0);
    fs::create_symlink("read-only", at / "link-to-read-only");
    WriteText(at / "linked", "kept\n");
    fs::create_hard_link(at / "linked", at / "other-name");
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // The link under /proc leads to a pipe that has no path in the file system, so it must be
    // judged by what it opens, not by its link text. Both ends stay open until the loop is done.
    const std::string pipeEnd = "/proc/self/fd/" + std::to_string(ends[1]);
    const struct {
        std::string path;
        std::string why;
    } refused[] = {
        {(at / "read-only").string(), "it is read-only"},
        {(at / "link-to-read-only").string(), "it is read-only"},
        {(at / "linked").string(),
         "it is one of 2 hard links to one file, which a new file would part; it is "
         "left as it is"},
        {pipeEnd, "it is a FIFO, not a regular file"},
    };
    for (const auto& r : refused) {
        std::string target;
        std::string error;
        EXPECT_FALSE(FindWriteTarget(r.path, target, error)) << r.path;
        EXPECT_FALSE(WriteFileSafely(r.path, "text", error)) << r.path;
        EXPECT_EQ(error, "cannot write " + r.path + ": " + r.why);
    }
    close(ends[0]);
    close(ends[1]);
    EXPECT_EQ(ReadText(at / "read-only"), "kept\n");
    EXPECT_EQ(ReadText(at / "other-name"), "kept\n");
    // Replacing one of the names by a new file would have left this count at 1.
    EXPECT_EQ(fs::hard_link_count(at / "linked"), 2u);
    EXPECT_EQ(std::distance(fs::directory_iterator(at), fs::directory_iterator{}), 4);
}

// Written a piece at a time, the file shows nowhere until it is committed; a write that fails on the way
// is told at the commit, and the target stays as it was.
TEST(SafeFile, AFileWrittenInPiecesIsPutInPlaceOnlyWhole) {
    TempFolder folder;
    const fs::path target = folder.Path() / "audio.wav";
    WriteText(target, "old\n");
    std::string error;
    {
        SafeWrite file;
        ASSERT_TRUE(file.Open(target.string(), error)) << error;
        file.Write("xxxxdata", 8);
        // Overwrites the first four of the eight bytes: "xxxxdata" becomes "headdata".
        file.WriteAt("head", 4, 0);
        EXPECT_EQ(ReadText(target), "old\n");
        ASSERT_TRUE(file.Commit(error)) << error;
    }
    EXPECT_EQ(ReadText(target), "headdata");
    {
        // Leaves its scope without a Commit, so its destructor must drop the four bytes and leave
        // the target alone.
        SafeWrite abandoned;
        ASSERT_TRUE(abandoned.Open(target.string(), error)) << error;
        abandoned.Write("half", 4);
    }
    EXPECT_EQ(ReadText(target), "headdata");
    // A disk that takes no more (here: a limit on the size of files this process writes).
    {
        SafeWrite full;
        ASSERT_TRUE(full.Open(target.string(), error)) << error;
        // By default this signal ends the process when a write passes the limit; ignored, the
        // write fails with EFBIG instead, which reads "File too large".
        const auto oldSignal = signal(SIGXFSZ, SIG_IGN);
        rlimit oldLimit{};
        getrlimit(RLIMIT_FSIZE, &oldLimit);
        rlimit small = oldLimit;
        // Only the soft limit is lowered, as an unprivileged process could not raise the hard one
        // again. Four bytes cannot hold the eight written below.
        small.rlim_cur = 4;
        setrlimit(RLIMIT_FSIZE, &small);
        full.Write("too much", 8);
        // The limit is lifted before the commit, so Commit can only fail if Write met the error
        // and the object remembered it.
        setrlimit(RLIMIT_FSIZE, &oldLimit);
        signal(SIGXFSZ, oldSignal);
        EXPECT_FALSE(full.Commit(error));
        EXPECT_EQ(error, "cannot write " + target.string() + ": File too large");
    }
    EXPECT_EQ(ReadText(target), "headdata");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator{}), 1);
}

} // namespace
