// The edit kept when the game ends before it was saved: never over an earlier one, never through a link or
// into a FIFO or a folder someone left at its name, always under a name of its own beside the file; and
// found again, the newest first, when the file is opened.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "editor/EditFile.h"
#include "editor/RescuedEdit.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test gets a folder of its own from mkdtemp. `stage` is just a path in it: SetUp creates no
// file there, so a test decides for itself whether the edited file exists.
class RescuedEdits : public testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/zembrak-rescue-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        stage = (folder / "mine.txt").string();
        edit.cells[3][4] = 5;
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
    std::string stage;
    EditGrid edit;
    std::string kept;
    std::string error;
};

TEST_F(RescuedEdits, AreNeverWrittenOverAnythingAtTheirName) {
    const std::string first = stage + ".unsaved";
    const fs::path victim = folder / "victim.txt";
    const struct {
        const char* name;
        // These lambdas capture nothing, which is what lets them convert to a plain function
        // pointer. The folder reaches them through `victim`, whose parent path it is.
        void (*plant)(const std::string& at, const fs::path& victim);
    } taken[] = {
        {"an earlier rescued edit",
         [](const std::string& at, const fs::path&) { std::ofstream(at) << "earlier"; }},
        {"a link to another file",
         [](const std::string& at, const fs::path& to) { fs::create_symlink(to, at); }},
        {"a link to nothing",
         [](const std::string& at, const fs::path& to) {
             // The target does not exist, so a write that followed the link would create it. The
             // check for `made-through-the-link` below would then fail.
             fs::create_symlink(to.parent_path() / "made-through-the-link", at);
         }},
        {"a FIFO", [](const std::string& at, const fs::path&) { mkfifo(at.c_str(), 0600); }},
        {"a folder", [](const std::string& at, const fs::path&) { fs::create_directory(at); }},
    };
    for (const auto& t : taken) {
        SCOPED_TRACE(t.name);
        // Emptying the folder frees the second name again, which is why every case expects
        // `.unsaved-2`.
        fs::remove_all(folder);
        fs::create_directory(folder);
        std::ofstream(victim) << "someone else's";
        fs::permissions(victim, fs::perms::owner_read | fs::perms::owner_write);
        t.plant(first, victim);
        // symlink_status looks at the link itself. Following it would report the victim's type, or
        // not found for the link to nothing.
        const auto before = fs::symlink_status(first).type();
        ASSERT_TRUE(RescueEdit(stage, edit, kept, error)) << error;
        EXPECT_EQ(kept, stage + ".unsaved-2");
        EXPECT_EQ(Read(kept), StageFileText(edit));
        EXPECT_EQ(fs::symlink_status(first).type(), before);
        EXPECT_EQ(Read(victim), "someone else's");
        EXPECT_EQ(fs::status(victim).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_FALSE(fs::exists(folder / "made-through-the-link"));
        // Only the regular rescued edits are offered again, the newest first.
        std::vector<std::string> expected = {kept};
        // A check that followed links would also take the link to the victim for a regular file.
        // Here `first` is expected just where a real earlier edit was planted, behind `kept`
        // because it is older.
        if (fs::is_regular_file(fs::symlink_status(first))) {
            expected.push_back(first);
        }
        // Both files may have been written within one tick of the file system's clock, so a second
        // is added to make `kept` the newer beyond doubt.
        fs::last_write_time(kept, fs::last_write_time(kept) + std::chrono::seconds(1));
        EXPECT_EQ(FindRescuedEdits(stage), expected);
    }
}

TEST_F(RescuedEdits, TakeTheNextFreeNameTheFilesModeAndStopWhenAllAreTaken) {
    std::ofstream(stage) << "the file";
    // A mode set by hand, so that finding it on the rescued files shows it came from the stage
    // file and not from the umask.
    fs::permissions(stage, fs::perms::owner_read | fs::perms::owner_write);
    for (int number = 1; number <= 3; ++number) {
        ASSERT_TRUE(RescueEdit(stage, edit, kept, error)) << error;
        EXPECT_EQ(kept, RescuedEditName(stage, number));
        EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
    }
    EXPECT_EQ(FindRescuedEdits(stage).size(), 3u);
    // Plain files take the remaining names, from number 4 on, so the next rescue finds none free
    // and must fail without touching the stage file.
    for (int number = 4; number <= MostRescuedEdits; ++number) {
        std::ofstream(RescuedEditName(stage, number)) << "taken";
    }
    EXPECT_FALSE(RescueEdit(stage, edit, kept, error));
    EXPECT_EQ(error, "the names " + stage + ".unsaved to " + stage + ".unsaved-99 are all taken");
    EXPECT_EQ(Read(stage), "the file");
    // Another stage in the same crowded folder is offered nothing: rescued edits belong to the
    // name they were made from.
    EXPECT_TRUE(FindRescuedEdits((folder / "other.txt").string()).empty());
}

} // namespace
