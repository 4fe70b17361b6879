// Choosing the data folder: the folder asked for, else the working directory, else the installed share
// folder beside the program, over a small tree of folders with and without data/.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/DataFolder.h"

namespace fs = std::filesystem;

namespace {

class DataFolderTree : public testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("zembrak-datafolder-" + std::to_string(::getpid()));
        fs::remove_all(root);
        for (const char* folder : {"game/data", "empty", "usr/bin", "plainfile"})
            fs::create_directories(root / folder);
        fs::create_directories(fs::path(At("@usr/bin")) / "data");
        // A file named data is not a data folder.
        std::ofstream(root / "plainfile" / "data") << "not a folder";
    }
    void TearDown() override { fs::remove_all(root); }
    // A folder of the tree; "@FOLDER" is the installed data folder beside a program in FOLDER.
    std::string At(const std::string& place) const {
        const fs::path path =
            place.starts_with("@") ? root / place.substr(1) / InstalledDataFromProgram : root / place;
        return path.lexically_normal().string();
    }

    fs::path root;
};

TEST_F(DataFolderTree, ChoosesTheFirstPlaceThatHoldsData) {
    struct Case {
        const char* name;
        const char* asked; // nullptr: nothing asked
        const char* workingDir;
        const char* executable; // nullptr: unknown
        const char* chosen;     // nullptr: none
        std::vector<const char*> tried;
    };
    // clang-format off
    const Case cases[] = {
        {"asked wins over a working directory with data",
         "@usr/bin", "game", "usr/bin/zembrak", "@usr/bin", {"@usr/bin"}},
        {"asked without data is not passed over",
         "empty", "game", "usr/bin/zembrak", nullptr, {"empty"}},
        {"working directory with data",
         nullptr, "game", "usr/bin/zembrak", "game", {"game"}},
        {"installed beside the program",
         nullptr, "empty", "usr/bin/zembrak", "@usr/bin", {"empty", "@usr/bin"}},
        {"a file named data is no folder",
         nullptr, "plainfile", "usr/bin/zembrak", "@usr/bin", {"plainfile", "@usr/bin"}},
        {"nowhere",
         nullptr, "empty", "game/zembrak", nullptr, {"empty", "@game"}},
        {"program's path unknown",
         nullptr, "empty", nullptr, nullptr, {"empty"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataSearch search;
        search.asked = c.asked ? At(c.asked) : "";
        search.workingDir = At(c.workingDir);
        search.executable = c.executable ? At(c.executable) : "";
        const DataFolderChoice choice = ChooseDataFolder(search);
        EXPECT_EQ(choice.folder, c.chosen ? At(c.chosen) : "");
        std::vector<std::string> tried;
        for (const char* place : c.tried)
            tried.push_back(At(place));
        EXPECT_EQ(choice.tried, tried);
    }
}

} // namespace
