// The settings file: what each line stores, a line skipped alone, what makes a file unusable, where it
// lives, the safe write, and that only the keys the player changed in play are saved, on their own lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Settings.h"
#include "platform/KeyNames.h"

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
                              "surround = off\n"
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
    EXPECT_FALSE(s.desktop.surround);
    EXPECT_EQ(s.lang, "en");
    EXPECT_TRUE(s.keepLastRun);
    // What the game writes reads back the same.
    Settings again;
    ASSERT_TRUE(ParseSettings(FormatSettings(s), again, error)) << error;
    EXPECT_EQ(FormatSettings(again), FormatSettings(s));
    // The fitted scale is a word of its own, written as it is read.
    ASSERT_TRUE(ParseSettings("scale = fit\n", again, error)) << error;
    EXPECT_EQ(again.desktop.scale, ScaleFit);
    EXPECT_NE(FormatSettings(again).find("scale = fit\n"), std::string::npos) << FormatSettings(again);
}

// One line the game cannot take costs its own setting only: the lines around it are read.
TEST(Settings, ALineTheGameCannotTakeIsSkippedAndCostsNoOther) {
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"fullscreen", "line 2 is not 'key = value'"},
        {"music_volume = 101", "line 2: music_volume takes a whole number from 0 to 100, not '101'"},
        {"effects_volume = -5", "line 2: effects_volume takes a whole number from 0 to 100, not '-5'"},
        {"scale = 0", "line 2: scale takes auto, fit or a whole number from 1 to 8, not '0'"},
        {"scale = 9", "line 2: scale takes auto, fit or a whole number from 1 to 8, not '9'"},
        {"mute = maybe", "line 2: mute takes true or false, not 'maybe'"},
        {"lang = fr", "line 2: lang takes auto, ja or en, not 'fr'"},
        {"lang =", "line 2: lang takes auto, ja or en, not ''"},
    };
    for (const Case& c : cases) {
        Settings s;
        std::string error;
        const std::string text = std::string("mute = true\n") + c.line + "\nkey_a = X\nlang = en\n";
        EXPECT_FALSE(ParseSettings(text, s, error)) << c.line;
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(s.desktop.muted) << c.line;
        EXPECT_EQ(s.keys.key[PlayA], KeyOfName("X")) << c.line;
        EXPECT_EQ(s.lang, "en") << c.line;
        EXPECT_EQ(s.desktop.scale, Settings{}.desktop.scale) << c.line;
        EXPECT_EQ(s.desktop.musicVolume, Settings{}.desktop.musicVolume) << c.line;
    }
    // A bad line after a good one for the same key leaves the good value; the count of the rest is told.
    Settings s;
    std::string error;
    EXPECT_FALSE(ParseSettings("scale = 3\nscale = 9\nmute = loud\nfullscreen\n", s, error));
    EXPECT_EQ(s.desktop.scale, 3);
    EXPECT_EQ(error, "line 2: scale takes auto, fit or a whole number from 1 to 8, not '9' (and 2 lines more)");
}

// The player's file after M: the mute line alone is the game's; the bad line, the comments, the keys,
// the volumes, the language, an unknown key, the CR LF ends and the missing last line feed stay.
TEST(Settings, AChangeRewritesOnlyTheLinesOfTheSettingsThatChanged) {
    const std::string file = "# my settings\r\n"
                             "[sound]\r\n"
                             "music_volume = 35\r\n"
                             "effects_volume=60\r\n"
                             "mute = false\r\n"
                             "\n"
                             "scale = 9\n"
                             "; in English\n"
                             "lang = en\n"
                             "key_a = X\n"
                             "future_key = something\n"
                             "mute = false\n"
                             "key_left = A";
    Settings before;
    std::string error;
    ASSERT_FALSE(ParseSettings(file, before, error));
    Settings muted = before;
    muted.desktop.muted = true;
    std::string expected = file;
    expected.replace(expected.rfind("mute = false\n"), 13, "mute = true\n");
    EXPECT_EQ(ChangeSettingsText(file, before, muted), expected);

    // The scale the bad line meant to set: its line becomes the good one. A key the file lacks is added,
    // after a line feed the last line lacked.
    Settings scaled = muted;
    scaled.desktop.scale = 2;
    scaled.desktop.fullscreen = true;
    std::string again = expected;
    again.replace(again.find("scale = 9\n"), 10, "scale = 2\n");
    again += "\nfullscreen = true\n";
    const std::string changed = ChangeSettingsText(expected, muted, scaled);
    EXPECT_EQ(changed, again);
    Settings read;
    EXPECT_TRUE(ParseSettings(changed, read, error)) << error;
    EXPECT_EQ(FormatSettings(read), FormatSettings(scaled));
    // No change, no other byte.
    EXPECT_EQ(ChangeSettingsText(file, before, before), file);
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

    Put(folder / "huge.ini", std::string(100000, '#'));
    EXPECT_EQ(ReadSettings((folder / "huge.ini").string(), s, error), SettingsFile::Unusable);
    EXPECT_NE(error.find("too large"), std::string::npos) << error;

    // An empty file holds no settings; it is no fault.
    Put(folder / "empty.ini", "");
    EXPECT_EQ(ReadSettings((folder / "empty.ini").string(), s, error), SettingsFile::Read) << error;

    Put(folder / "bad.ini", "mute = loud\nscale = 3\n");
    std::string text;
    EXPECT_EQ(ReadSettings((folder / "bad.ini").string(), s, error, &text), SettingsFile::Flawed);
    EXPECT_EQ(error, (folder / "bad.ini").string() + ", line 1: mute takes true or false, not 'loud'");
    EXPECT_EQ(s.desktop.scale, 3);
    EXPECT_EQ(text, "mute = loud\nscale = 3\n");

    // A file where the folder should be: nothing can be written, and nothing is left behind.
    Put(folder / "blocked", "");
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
