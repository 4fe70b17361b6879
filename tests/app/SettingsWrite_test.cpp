// Writing the settings file where dotfile managers and kills put it to the test: through a link, and killed
// at its worst moments, in a child process, once its text is being flushed and once it waits to be renamed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/Settings.h"

namespace fs = std::filesystem;

namespace {

enum class KillAt { Never, Flush, Rename };
KillAt killAt = KillAt::Never; // set only in the child about to be killed

} // namespace

// The test binary's own fsync and rename, which the settings write calls in place of the C library's: each
// kills the process at its moment when asked to, and otherwise does the real thing.
extern "C" int fsync(int fd) {
    if (killAt == KillAt::Flush) {
        raise(SIGKILL);
    }
    return static_cast<int>(syscall(SYS_fsync, fd));
}

extern "C" int rename(const char* from, const char* to) {
    if (killAt == KillAt::Rename) {
        raise(SIGKILL);
    }
    return renameat(AT_FDCWD, from, AT_FDCWD, to);
}

namespace {

class SettingsWrite : public testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/zembrak-settings-write-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::string> Names(const fs::path& in) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(in)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    fs::path folder;
};

TEST_F(SettingsWrite, ALinkStaysAndTheFileItLeadsToIsWritten) {
    fs::create_directories(folder / "dotfiles");
    fs::create_directories(folder / "config/zembrak");
    const fs::path real = folder / "dotfiles/zembrak.ini";
    std::ofstream(real) << "mute = false\n";
    const fs::path link = folder / "config/zembrak/settings.ini";
    fs::create_symlink("../../dotfiles/zembrak.ini", link);
    Settings s;
    s.desktop.muted = true;
    std::string error;
    ASSERT_TRUE(WriteSettings(link.string(), s, error)) << error;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Read(real), FormatSettings(s));
    EXPECT_EQ(Names(folder / "dotfiles"), std::vector<std::string>{"zembrak.ini"});
    EXPECT_EQ(Names(folder / "config/zembrak"), std::vector<std::string>{"settings.ini"});
}

// Killed while the new text is flushed, the write leaves the old file and nothing beside it; killed once
// the new file has its name, the next write takes that name away.
TEST_F(SettingsWrite, AKillLeavesTheOldFileAndNothingElseOnceWrittenAgain) {
    const fs::path path = folder / "settings.ini";
    Settings old;
    std::string error;
    ASSERT_TRUE(WriteSettings(path.string(), old, error)) << error;
    for (const KillAt moment : {KillAt::Flush, KillAt::Rename}) {
        SCOPED_TRACE(moment == KillAt::Flush ? "killed flushing" : "killed before the rename");
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            killAt = moment;
            Settings changed;
            changed.desktop.muted = true;
            std::string ignored;
            WriteSettings(path.string(), changed, ignored);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the write was not killed";
        EXPECT_EQ(Read(path), FormatSettings(old));
        if (moment == KillAt::Flush) {
            EXPECT_EQ(Names(folder), std::vector<std::string>{"settings.ini"});
        }
    }
    ASSERT_TRUE(WriteSettings(path.string(), old, error)) << error;
    EXPECT_EQ(Names(folder), std::vector<std::string>{"settings.ini"});
}

} // namespace
