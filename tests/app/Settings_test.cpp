// The settings file: what each line stores, what makes a file unusable, where it lives, the safe write,
// and that only the keys the player changed in play are saved.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Settings.h"

namespace fs = std::filesystem;

namespace {

// Exercises the settings code from text to disk: parsing and formatting in memory, the choice of
// path, reading and writing real files, and merging a run's changes into the saved values. Tests
// that touch the disk use this fixture, which gives each one its own folder and removes it
// afterwards. The others are plain tests without files. Whole Settings objects are compared
// through FormatSettings, so a difference counts only if it shows in the written text.
class SettingsFolder : public testing::Test {
  protected:
    void SetUp() override {
        // A writable array, not a pointer to a literal, because mkdtemp replaces the X's in place
        // with the name it made.
        char pattern[] = "/tmp/zembrak-settings-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }
    // The stream is a temporary that closes at the end of the statement, so the text is on file
    // before the next line reads it.
    void Put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    fs::path folder;
};

TEST(Settings, EveryKeyReadsItsValueAndUnknownKeysAreSkipped) {
    Settings s;
    std::string error;
    // One text mixes the accepted forms: a comment, a section heading, a CRLF ending, spaces
    // around or missing beside the equals sign, a blank line, and true, yes and on as the same
    // value. Nothing below looks at last_run; it only must not make the parse fail.
    ASSERT_TRUE(ParseSettings("# a comment\n"
                              "[display]\n"
                              "fullscreen = true\r\n"
                              "  scale=3  \n"
                              "\n"
                              "music_volume = 40\n"
                              "effects_volume=0\n"
                              "mute = yes\n"
                              "mute_in_background = off\n"
                              "mouse = false\n"
                              "lang = en\n"
                              "keep_last_run = on\n"
                              "last_run = /tmp/somewhere\n",
                              s, error))
        << error;
    EXPECT_TRUE(s.desktop.fullscreen);
    EXPECT_EQ(s.desktop.scale, 3);
    EXPECT_EQ(s.desktop.musicVolume, 40);
    EXPECT_EQ(s.desktop.effectsVolume, 0);
    EXPECT_TRUE(s.desktop.muted);
    EXPECT_FALSE(s.desktop.muteInBackground);
    EXPECT_FALSE(s.desktop.mouseSteering);
    EXPECT_EQ(s.lang, "en");
    EXPECT_TRUE(s.keepLastRun);
    // What the game writes reads back the same.
    Settings again;
    ASSERT_TRUE(ParseSettings(FormatSettings(s), again, error)) << error;
    EXPECT_EQ(FormatSettings(again), FormatSettings(s));
}

TEST(Settings, AMalformedLineLeavesEverySettingAtItsDefault) {
    struct Case {
        const char* text;
        // The whole message is compared, so its wording and its line number, counted from 1, are
        // both fixed by this table.
        const char* error;
    };
    const Case cases[] = {
        {"mute = true\nfullscreen\n", "line 2 is not 'key = value'"},
        {"music_volume = 101\n", "line 1: music_volume takes a whole number from 0 to 100, not '101'"},
        {"effects_volume = -5\n", "line 1: effects_volume takes a whole number from 0 to 100, not '-5'"},
        {"scale = 0\n", "line 1: scale takes auto or a whole number from 1 to 8, not '0'"},
        {"scale = 9\n", "line 1: scale takes auto or a whole number from 1 to 8, not '9'"},
        {"mute = maybe\n", "line 1: mute takes true or false, not 'maybe'"},
        {"lang = fr\n", "line 1: lang takes auto, ja or en, not 'fr'"},
        {"mute = true\nlang =\n", "line 2: lang takes auto, ja or en, not ''"},
    };
    for (const Case& c : cases) {
        Settings s;
        std::string error;
        EXPECT_FALSE(ParseSettings(c.text, s, error)) << c.text;
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(FormatSettings(s), FormatSettings(Settings{})) << c.text;
    }
}

TEST(Settings, FileLivesInTheXdgConfigFolder) {
    // The first argument is the XDG config folder and the second the home folder. An unset, empty
    // or relative config folder falls back to .config under home; with neither there is no path,
    // and the result is empty.
    EXPECT_EQ(SettingsPath("/x/config", "/home/p"), "/x/config/zembrak/settings.ini");
    EXPECT_EQ(SettingsPath(nullptr, "/home/p"), "/home/p/.config/zembrak/settings.ini");
    EXPECT_EQ(SettingsPath("", "/home/p"), "/home/p/.config/zembrak/settings.ini");
    EXPECT_EQ(SettingsPath("relative/config", "/home/p"), "/home/p/.config/zembrak/settings.ini");
    EXPECT_EQ(SettingsPath(nullptr, nullptr), "");
}

TEST_F(SettingsFolder, WrittenWholeIntoAFolderItMakesAndReadBack) {
    const std::string path = (folder / "config/zembrak/settings.ini").string();
    Settings s;
    std::string error;
    // Neither the file nor its folder exists yet, which is told apart from a file that cannot be
    // used.
    EXPECT_EQ(ReadSettings(path, s, error), SettingsFile::Missing);
    s.desktop.muted = true;
    s.desktop.scale = 2;
    ASSERT_TRUE(WriteSettings(path, s, error)) << error;
    // Rewritten in place: the temporary file is gone each time.
    s.desktop.musicVolume = 70;
    ASSERT_TRUE(WriteSettings(path, s, error)) << error;
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder / "config/zembrak"))
        ++files;
    // A temporary file left by either write would make this 2.
    EXPECT_EQ(files, 1);
    Settings read;
    ASSERT_EQ(ReadSettings(path, read, error), SettingsFile::Read) << error;
    EXPECT_EQ(FormatSettings(read), FormatSettings(s));
}

TEST_F(SettingsFolder, UnusableFilesAndPlacesSayWhyInOneLine) {
    Settings s;
    std::string error;
    fs::create_directories(folder / "a-folder");
    EXPECT_EQ(ReadSettings((folder / "a-folder").string(), s, error), SettingsFile::Unusable);
    EXPECT_NE(error.find("is not a file"), std::string::npos) << error;

    // A single long comment line, which would be valid if it were short, so only its size can get
    // it refused.
    Put(folder / "huge.ini", std::string(100000, '#'));
    EXPECT_EQ(ReadSettings((folder / "huge.ini").string(), s, error), SettingsFile::Unusable);
    EXPECT_NE(error.find("too large"), std::string::npos) << error;

    // An empty file holds no settings; it is no fault.
    Put(folder / "empty.ini", "");
    EXPECT_EQ(ReadSettings((folder / "empty.ini").string(), s, error), SettingsFile::Read) << error;

    Put(folder / "bad.ini", "mute = loud\n");
    EXPECT_EQ(ReadSettings((folder / "bad.ini").string(), s, error), SettingsFile::Unusable);
    // The parser's own message, prefixed with the path and a comma, so the player learns which
    // file is meant.
    EXPECT_EQ(error, (folder / "bad.ini").string() + ", line 1: mute takes true or false, not 'loud'");

    // A file where the folder should be: nothing can be written, and nothing is left behind.
    Put(folder / "blocked", "");
    // "blocked" is a regular file, so no folder of that name can be made to hold settings.ini.
    EXPECT_FALSE(WriteSettings((folder / "blocked/settings.ini").string(), s, error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST(Settings, OnlyTheKeysChangedInPlayAreSaved) {
    // MergeChanged takes the file's settings, those the run began with and those it ended with. A
    // key is taken from the end only if it differs from the beginning. Here mute goes from false
    // to true and is saved, while fullscreen is true at both ends and keeps the file's false.
    Settings saved; // the file: windowed, sound on
    Settings run = saved;
    run.desktop.fullscreen = true; // --fullscreen for this run
    run.lang = "en";               // --lang en
    Settings after = run;
    after.desktop.muted = true; // M
    const Settings merged = MergeChanged(saved, run, after);
    EXPECT_TRUE(merged.desktop.muted);
    EXPECT_FALSE(merged.desktop.fullscreen);
    EXPECT_EQ(merged.lang, "auto");
    // F11 in that run: the player's choice, so it is saved after all.
    Settings windowed = after;
    // Stands for the moment before the key press: fullscreen is false here and true in toggled, so
    // this time the difference arises in play and is saved.
    windowed.desktop.fullscreen = false;
    Settings toggled = windowed;
    toggled.desktop.fullscreen = true;
    EXPECT_TRUE(MergeChanged(merged, windowed, toggled).desktop.fullscreen);
}

} // namespace
