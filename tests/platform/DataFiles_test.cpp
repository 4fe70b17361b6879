// Reading data files: only bounded regular files, never blocking on a FIFO, and redirected names.
#include "platform/DataFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Checks the data file readers against real files in a directory made for each test and removed
// after it. One test runs a table of paths and size bounds through both readers and compares
// either the bytes or the error text. The other redirects a path to a second file and follows what
// the same name then reads, step by step, so its order matters.
class DataFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time out of each
        // other's directory.
        dir = std::filesystem::temp_directory_path() /
              ("zembrak-datafiles-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Write(const char* name, const std::string& text) {
        const auto path = dir / name;
        // The unnamed stream is closed at the end of this statement, so the bytes are in the file
        // before the path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    std::string Text(const std::vector<unsigned char>& bytes) { return {bytes.begin(), bytes.end()}; }
    std::filesystem::path dir;
};

TEST_F(DataFiles, OnlyBoundedRegularFilesAreReadAndNothingBlocks) {
    const std::string tenBytes = Write("ten.bin", "0123456789");
    const std::string empty = Write("empty.bin", "");
    const std::string fifo = (dir / "fifo").string();
    // Nobody opens the writing end, so an ordinary blocking open for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The ten-byte file marks the limits: a bound of 10 reads it whole, 9 refuses it, and 4
    // through the head reader gives "0123".
    const struct {
        const char* why;
        std::string path;
        std::size_t bound;
        bool wholeOnly; // ReadDataFile rather than ReadDataFileStart
        bool read;
        std::string expected; // the bytes read, or the error
    } cases[] = {
        {"a file within the bound", tenBytes, 10, true, true, "0123456789"},
        {"an empty file", empty, 10, true, true, ""},
        {"a file one byte over the bound", tenBytes, 9, true, false, "larger than 9 bytes"},
        {"the head of a longer file", tenBytes, 4, false, true, "0123"},
        {"a FIFO, which would block in open", fifo, 10, true, false, "not a regular file"},
        {"a FIFO, read for its head", fifo, 10, false, false, "not a regular file"},
        {"a character device", "/dev/zero", 10, true, false, "not a regular file"},
        {"a directory", dir.string(), 10, true, false, "Is a directory"},
        {"a missing file", (dir / "missing").string(), 10, true, false, "No such file or directory"},
        {"no name", "", 10, true, false, "no file name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Starts with a byte in it, so a failed read must really empty the vector to pass the
        // check below.
        std::vector<unsigned char> bytes{'x'};
        std::string error;
        const bool read = c.wholeOnly ? ReadDataFile(c.path.c_str(), c.bound, bytes, error)
                                      : ReadDataFileStart(c.path.c_str(), c.bound, bytes, error);
        EXPECT_EQ(read, c.read);
        // On failure the same column holds the exact error text.
        EXPECT_EQ(read ? Text(bytes) : error, c.expected);
        if (!read) {
            EXPECT_TRUE(bytes.empty());
        }
    }
}

TEST_F(DataFiles, RedirectedReadsOpenTheOtherFileUntilTakenBack) {
    const std::string own = Write("own.txt", "the player's own");
    const std::string gamePath = (dir / "shipped.txt").string();
    // The returned path is not needed, as it equals gamePath.
    Write("shipped.txt", "shipped");
    std::vector<unsigned char> bytes;
    std::string error;

    RedirectDataFile(gamePath, own);
    EXPECT_STREQ(DataFilePath(gamePath.c_str()), own.c_str());
    ASSERT_TRUE(ReadDataFile(gamePath.c_str(), 100, bytes, error)) << error;
    EXPECT_EQ(Text(bytes), "the player's own");
    EXPECT_STREQ(DataFilePath(own.c_str()), own.c_str()) << "only the named file is redirected";

    // A redirect to a missing file fails like the missing file itself; the shipped one is not tried.
    RedirectDataFile(gamePath, (dir / "gone.txt").string());
    EXPECT_FALSE(ReadDataFile(gamePath.c_str(), 100, bytes, error));
    EXPECT_EQ(error, "No such file or directory");

    RedirectDataFile(gamePath, "");
    // The name leads to itself again, and the read below must replace the error case's result with
    // the shipped bytes.
    EXPECT_STREQ(DataFilePath(gamePath.c_str()), gamePath.c_str());
    ASSERT_TRUE(ReadDataFile(gamePath.c_str(), 100, bytes, error)) << error;
    EXPECT_EQ(Text(bytes), "shipped");
}

} // namespace
