// Stage sets: set.ini, a set read whole or refused with the line that names its file, the set standing
// behind the game's stage and tune names and leaving again, and finding sets by place and name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "game/StageFile.h"
#include "game/StageTable.h"
#include "platform/DataFiles.h"
#include "recording/DataIdentity.h"
#include "stageset/SetFolders.h"
#include "stageset/SetIni.h"
#include "stageset/StageNames.h"
#include "stageset/StageSet.h"

namespace fs = std::filesystem;

namespace {

// A stage whose only block is a kind-1 block in the given row, so each of the eight tells itself apart.
std::string StageText(int blockRow) {
    // Each row is 26 digits and CR LF, 28 bytes, so row r starts at byte r * 28; the test that
    // breaks one digit counts on that stride.
    std::string text;
    for (int row = 0; row < GridRows; ++row) {
        text += row == blockRow ? "10000000000000000000000000\r\n" : "00000000000000000000000000\r\n";
    }
    return text;
}

// The unnamed stream closes at the end of its statement, so the bytes are in the file before the
// caller reads it. An existing file is replaced whole, which lets a test break a file and mend it
// again.
void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Gives each test a fresh folder under /tmp holding a complete set, which the test then adds to,
// breaks or moves. Playing a set changes names the whole process shares, so the teardown has to
// undo that as well as delete the files.
class SetFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/zembrak-stageset-XXXXXX";
        // mkdtemp writes the folder's real name over the X's, so the pattern must be a writable
        // array and root is taken from it only afterwards.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        set = root / "my-set";
        // The file number is also the zero-based row of its block: stage1.txt has it in row 1, and
        // row 0 stays empty in all of them.
        for (int n = 1; n <= StageCount; ++n) {
            Write(set / ("stage" + std::to_string(n) + ".txt"), StageText(n));
        }
    }
    void TearDown() override {
        // Back to the game's own files before the folder goes, or the next test would start with
        // stage names leading into a deleted folder.
        PlayGameStages();
        // With an error code remove_all reports a failure instead of throwing, so leftovers in
        // /tmp do not fail a test.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // Reads a folder that must be refused and returns the message for the caller to compare. The
    // checks are EXPECT because ASSERT cannot be used in a function that returns a value.
    std::string Refusal(const fs::path& folder) {
        StageSet read;
        std::string message;
        EXPECT_FALSE(ReadStageSet(folder.string(), read, message));
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        return message;
    }

    fs::path root;
    fs::path set;
};

// The second case puts a byte order mark, both comment signs and CR LF in one text, and splits at
// the first '=' only, so the value keeps its own: "Ko = 2". An unknown key is passed over. A
// refused text leaves the title empty even when an earlier line gave one.
TEST(SetIni, ReadsTitleAndAuthorAndRefusesWhatIsNoKeyAndValue) {
    const struct {
        const char* text;
        bool reads;
        const char* title;
        const char* author;
        const char* error;
    } cases[] = {
        {"title = Foundry\nauthor = The makers\n", true, "Foundry", "The makers", ""},
        {"\xEF\xBB\xBF# made by hand\r\n\r\ntitle=Ko = 2\r\n; note\r\n", true, "Ko = 2", "", ""},
        {"colour = red\ntitle = T\n", true, "T", "", ""},
        {"", true, "", "", ""},
        {"title = T\njust words\n", false, "", "", "line 2: not 'key = value'"},
        {"= value\n", false, "", "", "line 1: not 'key = value'"},
        {"author = "
         "0123456789012345678901234567890123456789012345678901234567890\n",
         false, "", "", "line 1: the author is longer than 60 bytes"},
    };
    for (const auto& c : cases) {
        SetIni ini;
        std::string error;
        EXPECT_EQ(ParseSetIni(c.text, ini, error), c.reads) << c.text;
        EXPECT_EQ(ini.title, c.title) << c.text;
        EXPECT_EQ(ini.author, c.author) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(SetIni, NamesEachStageItsKeysName) {
    SetIni ini;
    std::string error;
    // Keys count from 1 and the array from 0, so stage8 lands in stageNames[7], its outer spaces
    // trimmed. stage9 and a bare stage name no stage and are passed over like other unknown keys.
    ASSERT_TRUE(
        ParseSetIni("title = T\nstage1 = Gate\nstage8=  The Keep \nstage9 = none\nstage = x\n", ini, error))
        << error;
    EXPECT_EQ(ini.stageNames[0], "Gate");
    EXPECT_EQ(ini.stageNames[7], "The Keep");
    for (int stage = 1; stage < StageCount - 1; ++stage) {
        EXPECT_EQ(ini.stageNames[stage], "") << stage;
    }
    // 61 bytes, one over the limit; the message gives the key, since many names share that limit.
    EXPECT_FALSE(ParseSetIni("stage3 = " + std::string(61, 'n') + "\n", ini, error));
    EXPECT_EQ(error, "line 1: the name of stage3 is longer than 60 bytes");
}

TEST_F(SetFolder, AWholeSetReadsWithItsTitleAndTheTunesItBrings) {
    Write(set / "set.ini", "title = My Set\nauthor = Me\n");
    // A real tune from the source tree, because reading a set also checks that its tunes can be
    // played.
    fs::copy_file(fs::path(ZEMBRAK_SOURCE_DIR) / "data" / "sol_cave018.mid", set / "sol_cave018.mid");
    Write(set / "notes.txt", "not a game file: left alone\n");
    StageSet read;
    std::string message;
    // The closing slash matters for the title below: the last component of "my-set/" is empty to
    // std::filesystem, yet the title must still come out as "my-set".
    ASSERT_TRUE(ReadStageSet(set.string() + "/", read, message)) << message;
    EXPECT_EQ(read.title, "My Set");
    EXPECT_EQ(read.author, "Me");
    // Eight stages and one tune; set.ini and notes.txt are not counted. The entries are the names
    // the game asks for, not paths inside the set.
    ASSERT_EQ(read.files.size(), static_cast<std::size_t>(StageCount) + 1);
    EXPECT_EQ(read.files.front(), "./data/stage1.txt");
    EXPECT_EQ(read.files.back(), "./data/sol_cave018.mid");

    // Without set.ini the folder's name is the title.
    fs::remove(set / "set.ini");
    // Read into the same StageSet on purpose: the empty author shows that nothing stays from the
    // read before.
    ASSERT_TRUE(ReadStageSet(set.string() + "/", read, message)) << message;
    EXPECT_EQ(read.title, "my-set");
    EXPECT_EQ(read.author, "");
}

// Each broken file is mended or removed before the next is broken, so a refusal can only be about
// the one file under test.
TEST_F(SetFolder, AMissingOrBrokenFileIsRefusedWithOneLineNamingIt) {
    const std::string folder = set.string();
    EXPECT_EQ(Refusal(root / "none"),
              (root / "none").string() +
                  ": no such folder; a stage set is a folder of stage1.txt to stage8.txt");

    fs::remove(set / "stage5.txt");
    EXPECT_EQ(Refusal(set), folder + "/stage5.txt: cannot read the stage file: No such file or directory");
    Write(set / "stage5.txt", StageText(5));

    std::string broken = StageText(3);
    // Row 3 starts at byte 84, so this is byte 95, row 3 and column 11 from zero; the message
    // counts both from one and says row 4, column 12.
    broken[3 * 28 + 11] = 'x';
    Write(set / "stage3.txt", broken);
    EXPECT_EQ(Refusal(set), folder + "/stage3.txt: row 4, column 12: 'x' is not a digit");
    Write(set / "stage3.txt", StageText(3));

    Write(set / "nm119.mid", "MThd but no tune");
    // rfind from position 0 matches only at the start, so the text after the prefix, the tune
    // reader's own reason, is left open.
    EXPECT_EQ(Refusal(set).rfind(folder + "/nm119.mid: cannot play the tune: ", 0), 0u);
    fs::remove(set / "nm119.mid");

    Write(set / "set.ini", "title = T\nauthor\n");
    EXPECT_EQ(Refusal(set), folder + "/set.ini: line 2: not 'key = value'");
}

TEST_F(SetFolder, AStageFileFarLargerThanAStageIsRefusedUnreadAndKeyedByNone) {
    // Notes after the rows up to the bound still read; one byte more, or a sparse 2 GB file, is refused
    // from its size alone (reading 2 GB, or hashing its first 64 MB, would take seconds).
    const std::string notes = StageText(4) + "# notes\n";
    // Padded to exactly LargestStageFile bytes, the largest size still taken.
    Write(set / "stage4.txt", notes + std::string(LargestStageFile - notes.size(), 'n'));
    StageSet read;
    std::string message;
    EXPECT_TRUE(ReadStageSet(set.string(), read, message)) << message;
    // The comma sets the order: the set must be played first, so that the game's name for stage 4
    // leads to this file when it is hashed.
    const std::string keyWithNotes = (PlayStageSet(read), HashDataFile(StageTable[3].file));
    for (const std::uintmax_t size : {std::uintmax_t{LargestStageFile} + 1, std::uintmax_t{2} << 30}) {
        // Growing the file by resize fills it with zeros without writing them out, which keeps
        // even the 2 GB case quick.
        fs::resize_file(set / "stage4.txt", size);
        EXPECT_EQ(Refusal(set),
                  set.string() + "/stage4.txt: cannot read the stage file: larger than 65536 bytes");
        // The set is still being played, so the name leads to the grown file; "-" is the key of a
        // file that is not hashed.
        EXPECT_EQ(HashDataFile(StageTable[3].file), "-");
    }
    // A stage file the game takes is keyed by all of it, notes and all.
    EXPECT_NE(keyWithNotes, "-");
    Write(set / "stage4.txt", StageText(4));
    EXPECT_NE(HashDataFile(StageTable[3].file), keyWithNotes);
    EXPECT_NE(HashDataFile(StageTable[3].file), "-");
}

TEST_F(SetFolder, ASetStandsBehindTheGamesNamesUntilTheGamesOwnComeBack) {
    fs::copy_file(fs::path(ZEMBRAK_SOURCE_DIR) / "data" / "nm119.mid", set / "nm119.mid");
    StageSet read;
    std::string message;
    ASSERT_TRUE(ReadStageSet(set.string(), read, message)) << message;
    RedirectDataFile(StageTable[1].tune, "/elsewhere.mid"); // a set's change undoes every earlier one
    PlayStageSet(read);
    for (int n = 0; n < StageCount; ++n) {
        int grid[GridColumns][GridRows];
        std::vector<unsigned char> text;
        ASSERT_TRUE(ReadStageGrid(StageTable[n].file, grid, text, message)) << message;
        // The grid is indexed column first. Table entry n is stage n + 1, whose block is in column
        // 0 of row n + 1, so a mix-up between two stages would show here.
        EXPECT_EQ(grid[0][n + 1], 1) << StageTable[n].file;
        EXPECT_EQ(CountBreakableBlocks(grid), 1);
    }
    // The set brings only the last stage's tune; the other tunes must still lead to the game's own
    // files, stage 2's included despite the redirect made above.
    EXPECT_EQ(std::string(DataFilePath(StageTable[7].tune)), (set / "nm119.mid").string());
    EXPECT_EQ(std::string(DataFilePath(StageTable[0].tune)), StageTable[0].tune);
    EXPECT_EQ(std::string(DataFilePath(StageTable[1].tune)), StageTable[1].tune);

    PlayGameStages();
    EXPECT_EQ(std::string(DataFilePath(StageTable[0].file)), StageTable[0].file);
    EXPECT_EQ(std::string(DataFilePath(StageTable[7].tune)), StageTable[7].tune);
}

TEST_F(SetFolder, TheStagesGoByTheNamesOfTheSetPlayedAndAStageFileByItsOwn) {
    Write(set / "set.ini", "title = Quarry\nauthor = Ann\nstage2 = Gravel Pit\n");
    StageSet read;
    std::string message;
    ASSERT_TRUE(ReadStageSet(set.string(), read, message)) << message;
    PlayStageSet(read);
    EXPECT_EQ(PlayedSetName(), "Quarry");
    EXPECT_EQ(PlayedSetAuthor(), "Ann");
    // Stages count from 0 here and from 1 in set.ini, so stage2 is stage 1.
    EXPECT_EQ(PlayedStageName(1), "Gravel Pit");
    EXPECT_EQ(PlayedStageName(2), ""); // unnamed in set.ini
    // One past the last stage gives an empty name.
    EXPECT_EQ(PlayedStageName(StageCount), "");

    // Only the first stage's name changes, to the file's name without folder and .txt; the set's
    // other names stay.
    NameFirstStage(StageNameOfFile("/home/ann/.local/share/zembrak/stages/my-first.txt"));
    EXPECT_EQ(PlayedStageName(0), "my-first");
    EXPECT_EQ(PlayedStageName(1), "Gravel Pit");

    // Drops the set's names and the one given to the first stage alike.
    PlayGameStages();
    EXPECT_EQ(PlayedSetName(), GameSetName);
    EXPECT_EQ(PlayedSetAuthor(), "");
    for (int stage = 0; stage < StageCount; ++stage) {
        EXPECT_EQ(PlayedStageName(stage), GameStageNames[stage]);
        EXPECT_NE(PlayedStageName(stage), StageTable[stage].name);
    }
    EXPECT_EQ(StageNameOfFile("stage.dat"), "stage.dat");
}

TEST_F(SetFolder, SetsAreListedByPlaceAndNameAndFoundByName) {
    const fs::path installed = root / "installed";
    const fs::path own = root / "own";
    fs::create_directories(installed);
    fs::rename(set, installed / "b-set");
    // Without the recursive option copy takes the files directly in the folder, which is all a set
    // here has.
    fs::copy(installed / "b-set", installed / "a-set");
    fs::remove(installed / "a-set" / "stage8.txt");
    fs::create_directories(own);
    fs::copy(installed / "b-set", own / "c-set");
    Write(installed / "readme.txt", "a file among the sets is no set\n");

    // Places are listed in the order given, names sorted within each. A place that does not exist
    // adds nothing, while the broken a-set is listed with its refusal instead of being left out.
    const std::vector<SetChoice> sets =
        ListStageSets({installed.string(), (root / "nowhere").string(), own.string()});
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(sets[0].name, "a-set");
    EXPECT_EQ(sets[0].refusal, (installed / "a-set" / "stage8.txt").string() +
                                   ": cannot read the stage file: No such file or directory");
    EXPECT_EQ(sets[1].name, "b-set");
    EXPECT_EQ(sets[1].refusal, "");
    EXPECT_EQ(sets[1].set.title, "b-set");
    EXPECT_EQ(sets[2].name, "c-set");
    EXPECT_EQ(sets[2].set.folder, (own / "c-set").string());

    const std::vector<std::string> places = {installed.string(), own.string()};
    EXPECT_EQ(FindStageSet("c-set", places), (own / "c-set").string());
    EXPECT_EQ(FindStageSet("b-set", places), (installed / "b-set").string());
    EXPECT_EQ(FindStageSet("nothing", places), "");
    EXPECT_EQ(FindStageSet("own/c-set", places), "own/c-set"); // a path is never looked up by name
}

TEST_F(SetFolder, ABareNameIsASetsNameNeverAFolderWhereTheGameRuns) {
    // The game runs beside its data/ and sets/; the player's own sets hold one named "data".
    const fs::path own = root / "own";
    fs::create_directories(root / "data");
    fs::create_directories(root / "sets" / "masonry");
    fs::create_directories(own);
    fs::rename(set, own / "data");
    // The working folder belongs to the whole process, so it is kept and put back before the
    // teardown deletes root. The checks in between are EXPECT, which do not leave the test early.
    const fs::path before = fs::current_path();
    fs::current_path(root);
    // The player's place comes first. "." and the empty name would join with either place to an
    // existing folder, so finding a folder there is not enough to make it a set.
    const std::vector<std::string> places = {own.string(), "./sets"};
    const struct {
        const char* asked;
        std::string found;
    } cases[] = {
        {"data", (own / "data").string()}, // the player's set, not the game's data folder
        {"masonry", "./sets/masonry"},     // an installed set
        {"sets", ""},                      // the folder of installed sets is no set
        {".", ""},
        {"..", ""},
        {"", ""},
        {"./data", "./data"}, // a path is taken as it is, to be read or refused as a set
        {"/srv/x", "/srv/x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindStageSet(c.asked, places), c.found) << c.asked;
    }
    fs::current_path(before);
}

TEST(SetFolders, ThePlayersOwnLiveInTheXdgDataFolder) {
    const struct {
        const char* data;
        const char* home;
        const char* sets;
        const char* stages;
    } cases[] = {
        {"/d", "/h", "/d/zembrak/sets", "/d/zembrak/stages"},
        {nullptr, "/h", "/h/.local/share/zembrak/sets", "/h/.local/share/zembrak/stages"},
        {"relative", "/h", "/h/.local/share/zembrak/sets", "/h/.local/share/zembrak/stages"},
        {nullptr, nullptr, "", ""},
    };
    // An absolute data folder wins; a relative one counts as unset, as the XDG rules have it, and
    // the home folder is used. With neither, the result is empty rather than a path from the root.
    for (const auto& c : cases) {
        EXPECT_EQ(PlayerSetsFolder(c.data, c.home), c.sets);
        EXPECT_EQ(PlayerStagesFolder(c.data, c.home), c.stages);
    }
}

} // namespace
