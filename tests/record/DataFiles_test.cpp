// The data's identity follows every byte of every file the game reads, and recordings reach the disk
// whole or not at all.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/DataFiles.h"
#include "record/DataIdentity.h"
#include "record/SafeFile.h"

namespace fs = std::filesystem;

namespace {

// Each test works in its own scratch folder, which is deleted when the test ends. The identity
// test makes that folder the working directory, fills every listed path, then changes one thing at
// a time and compares the new identity with an earlier one. The writing test saves over one target
// twice, then tries a path whose parent folder does not exist.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "zembrak-record-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so it needs the string's own writable buffer.
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() { fs::remove_all(path_); }
    const fs::path& Path() const { return path_; }

  private:
    fs::path path_;
};

void WriteText(const fs::path& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // a test reads the file.
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The game reads its data relative to the working directory.
class InFolder {
  public:
    explicit InFolder(const fs::path& folder) : home_(fs::current_path()) { fs::current_path(folder); }
    ~InFolder() { fs::current_path(home_); }

  private:
    fs::path home_;
};

TEST(DataIdentity, FollowsEachFileAndKnowsMissingOnes) {
    TempFolder folder;
    // Declared after the folder and so destroyed first: the old working directory is back before
    // the folder is removed.
    const InFolder inside(folder.Path());
    fs::create_directory(folder.Path() / "data");
    const std::vector<std::string> paths = GameDataPaths();
    ASSERT_EQ(paths.size(), 20u + 8u + 8u + 2u); // assets, stages, stage tunes, jingles
    for (const std::string& path : paths) {
        WriteText(folder.Path() / path, path); // every file different
    }
    const DataIdentity before = IdentifyData();
    ASSERT_EQ(before.size(), paths.size());
    EXPECT_EQ(before[0].path, "./data/bar.bmp");
    EXPECT_EQ(DescribeDataDifference(before, IdentifyData()), "");

    // As long as the path it replaces, 17 bytes, so a comparison of sizes alone would miss the
    // change.
    WriteText(folder.Path() / "data/stage3.txt", "./data/stage3.tx!");
    const DataIdentity changed = IdentifyData();
    EXPECT_EQ(DescribeDataDifference(before, changed), "./data/stage3.txt holds other bytes than when the run was recorded");
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // Checks both directions: stage3's hash must change and every other hash must stay.
        EXPECT_EQ(changed[i].hash == before[i].hash, paths[i] != "./data/stage3.txt") << paths[i];
    }

    fs::remove(folder.Path() / "data/clear.png");
    const DataIdentity missing = IdentifyData();
    // Compared with the identity taken after the stage3 edit, so the missing file is the only
    // difference.
    EXPECT_EQ(DescribeDataDifference(changed, missing), "./data/clear.png is missing here");

    // A stage played from another file is that file's bytes.
    RedirectDataFile("./data/clear.png", (folder.Path() / "data/stage3.txt").string());
    const DataIdentity redirected = IdentifyData();
    RedirectDataFile("./data/clear.png", "");
    EXPECT_EQ(redirected[5].path, "./data/clear.png");
    // Identities keep the order of the paths, so a path's index also finds its hash.
    EXPECT_EQ(redirected[5].hash, changed[std::find(paths.begin(), paths.end(), "./data/stage3.txt") - paths.begin()].hash);
}

TEST(SafeFile, WritesWholeFilesAndReplacesOldOnesLeavingNothingElse) {
    TempFolder folder;
    const fs::path target = folder.Path() / "run.zrec";
    std::string error;
    ASSERT_TRUE(WriteFileSafely(target.string(), "first\n", error)) << error;
    EXPECT_EQ(ReadText(target), "first\n");
    const std::string big(1 << 20, 'x');
    ASSERT_TRUE(WriteFileSafely(target.string(), big, error)) << error;
    EXPECT_EQ(ReadText(target), big);
    // A single entry means no temporary file stays beside the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator{}), 1);

    const fs::path nowhere = folder.Path() / "missing" / "run.zrec";
    EXPECT_FALSE(WriteFileSafely(nowhere.string(), "text", error));
    EXPECT_NE(error.find(nowhere.string()), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(nowhere));
}

} // namespace
