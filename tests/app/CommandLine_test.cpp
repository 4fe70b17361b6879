// The zembrak command line: what each accepted form stores, and the one-line error for each refused form.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

// One parse's whole outcome, held by value so that a test can check the result, the stored options
// and the error line side by side.
struct Parsed {
    bool ok;
    CommandLine options;
    std::string error;
};

// Takes its list by value, so putting the program's name in front leaves the caller's case as it
// was.
Parsed Parse(std::vector<const char*> args) {
    // Stands where a real argv holds the program's name, ahead of the options. Unlike main's argv,
    // this list has no null after its last entry, so the parser may go by the count only.
    args.insert(args.begin(), "zembrak");
    Parsed parsed{};
    parsed.ok = ParseCommandLine(static_cast<int>(args.size()), args.data(), parsed.options, parsed.error);
    return parsed;
}

TEST(CommandLine, AcceptedFormsStoreTheirOption) {
    // Relative folders are expected under wherever the test was started, so it need not run from
    // one particular folder.
    const std::string cwd = std::filesystem::current_path().string();
    struct Case {
        std::vector<const char*> args;
        bool help, version;
        std::string data;
    };
    // Paths are compared as text: an absolute one keeps its closing slash, a relative one is
    // joined to the working folder and reduced ("./a/../b" gives cwd + "/b"), and of two --data
    // the later stays.
    const Case cases[] = {
        {{}, false, false, ""},
        {{"--help"}, true, false, ""},
        {{"-h"}, true, false, ""},
        {{"--"}, false, false, ""},
        {{"--version"}, false, true, ""},
        {{"--data", "/opt/z"}, false, false, "/opt/z"},
        {{"--data=/opt/z/"}, false, false, "/opt/z/"},
        {{"--data", "games/z"}, false, false, cwd + "/games/z"},
        {{"--data", "./a/../b", "--help"}, true, false, cwd + "/b"},
        {{"--data=/x", "--data=/y"}, false, false, "/y"},
        // A value that looks like an option is still the value: a folder may be named so.
        {{"--data", "--help"}, false, false, cwd + "/--help"},
    };
    for (const Case& c : cases) {
        const Parsed parsed = Parse(c.args);
        // The first case has no arguments at all, so args[0] may be read only after the empty
        // check.
        SCOPED_TRACE(testing::PrintToString(c.args.size()) +
                     " args, first: " + (c.args.empty() ? "" : c.args[0]));
        ASSERT_TRUE(parsed.ok) << parsed.error;
        EXPECT_EQ(parsed.options.showHelp, c.help);
        EXPECT_EQ(parsed.options.showVersion, c.version);
        EXPECT_EQ(parsed.options.dataFolder, c.data);
    }
}

TEST(CommandLine, RecordingAndStageFilesAreTakenFromWhereTheGameStarted) {
    const std::string cwd = std::filesystem::current_path().string();
    const Parsed parsed =
        Parse({"--record", "runs/a.zrec", "--stage=mine.txt", "--tune", "/t/x.mid", "--data", "/opt/z"});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.options.recordPath, cwd + "/runs/a.zrec");
    EXPECT_EQ(parsed.options.stagePath, cwd + "/mine.txt");
    EXPECT_EQ(parsed.options.tunePath, "/t/x.mid");
    // An option that was not given leaves its path empty, not the working folder.
    EXPECT_EQ(parsed.options.watchPath, "");
    // Parsed apart from the line above, since --watch is refused beside --record, as --edit is
    // further down.
    EXPECT_EQ(Parse({"--watch", "a.zrec"}).options.watchPath, cwd + "/a.zrec");
    // A set is a folder from here, or else a bare name, looked for among the sets once the data is found.
    EXPECT_EQ(Parse({"--stages", "my/set"}).options.stageSet, cwd + "/my/set");
    EXPECT_EQ(Parse({"--stages=masonry"}).options.stageSet, "masonry");
    // The closing slash stays when "." is reduced: started in /home/z, the set is "/home/z/".
    EXPECT_EQ(Parse({"--stages", "."}).options.stageSet, cwd + "/");
    EXPECT_EQ(Parse({"--edit", "mine.txt"}).options.editPath, cwd + "/mine.txt");
}

TEST(CommandLine, RefusedFormsNameTheirFault) {
    struct Case {
        std::vector<const char*> args;
        std::string error;
    };
    // A long option is named without its value ("--fly=high" gives '--fly'), a short one is quoted
    // whole ('-h=1'). Names are not completed from a beginning, "--help" does not stop the
    // arguments after it from being checked, and a missing value is told apart from an empty one.
    const Case cases[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"--fly=high"}, "unknown option '--fly'"},
        {{"--hel"}, "unknown option '--hel'"},
        {{"-x"}, "unknown option '-x'"},
        {{"-help"}, "unknown option '-help'"},
        {{"-h=1"}, "unknown option '-h=1'"},
        {{"-"}, "unexpected argument '-'"},
        {{"--", "--help"}, "unexpected argument '--help'"},
        {{"--="}, "unknown option '--'"},
        {{"stage1.txt"}, "unexpected argument 'stage1.txt'"},
        {{"--help", "extra"}, "unexpected argument 'extra'"},
        {{"--help=yes"}, "option '--help' takes no value"},
        {{"--data"}, "option '--data' needs a value DIR"},
        {{"--data="}, "option '--data' needs a folder"},
        {{"--stage="}, "option '--stage' needs a file"},
        {{"--stages="}, "option '--stages' needs a folder"},
        {{"--edit="}, "option '--edit' needs a file"},
        {{"--edit", "a.txt", "--record", "a.zrec"}, "option '--edit' cannot be used with '--record'"},
        {{"--watch", "a.zrec", "--edit", "a.txt"}, "option '--edit' cannot be used with '--watch'"},
        {{"--watch"}, "option '--watch' needs a value FILE"},
        {{"--record", "a.zrec", "--watch", "a.zrec"},
         "options '--record' and '--watch' cannot be used together"},
    };
    for (const Case& c : cases) {
        const Parsed parsed = Parse(c.args);
        // Each refused case has at least one argument, so this needs no empty check.
        SCOPED_TRACE(c.args[0]);
        EXPECT_FALSE(parsed.ok);
        EXPECT_EQ(parsed.error, c.error);
    }
}

TEST(CommandLine, DisplayAndLetteringChoicesForOneRun) {
    struct Case {
        std::vector<const char*> args;
        int fullscreen, scale;
        std::string lang;
    };
    // -1 means the option was not given, which keeps it apart from 0: windowed for fullscreen,
    // 'auto' for scale.
    const Case cases[] = {
        {{}, -1, -1, ""},
        {{"--fullscreen"}, 1, -1, ""},
        {{"--fullscreen", "--window"}, 0, -1, ""}, // the last word wins
        {{"--scale", "3"}, -1, 3, ""},
        {{"--scale=auto"}, -1, 0, ""},
        {{"--scale", "fit"}, -1, CommandLine::FitScale, ""},
        {{"--lang", "en", "--window"}, 0, -1, "en"},
    };
    for (const Case& c : cases) {
        const Parsed parsed = Parse(c.args);
        ASSERT_TRUE(parsed.ok) << parsed.error;
        EXPECT_EQ(parsed.options.fullscreen, c.fullscreen);
        EXPECT_EQ(parsed.options.scale, c.scale);
        EXPECT_EQ(parsed.options.lang, c.lang);
    }
    // Although 'auto' is stored as 0, a typed 0 is refused, being outside 1 to 8.
    const struct {
        std::vector<const char*> args;
        std::string error;
    } refused[] = {
        {{"--scale", "0"}, "option '--scale' takes 1 to 8, 'auto' or 'fit', not '0'"},
        {{"--scale=12"}, "option '--scale' takes 1 to 8, 'auto' or 'fit', not '12'"},
        {{"--lang", "fr"}, "option '--lang' takes ja, en or auto, not 'fr'"},
        {{"--window=yes"}, "option '--window' takes no value"},
    };
    for (const auto& c : refused) {
        const Parsed parsed = Parse(c.args);
        EXPECT_FALSE(parsed.ok);
        EXPECT_EQ(parsed.error, c.error);
    }
}

TEST(CommandLine, UsageAndVersionText) {
    const std::string usage = UsageText();
    // Searching back from position 0 can match only at the very start, so this asks that the text
    // begin with the line.
    EXPECT_EQ(usage.rfind("Usage: zembrak [OPTION]...\n", 0), 0u);
    // The newline and indent make each option open its own line, with long names in one column: "
    // -h, " is as wide as the six spaces. The closing space keeps a longer name or value from
    // matching.
    for (const char* option :
         {"\n      --data DIR ", "\n  -h, --help ", "\n      --version ", "\n      --record FILE ",
          "\n      --watch FILE ", "\n      --stage FILE ", "\n      --tune FILE.mid "}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
    // The pattern has to match the whole text, so "zembrak 1.2.3" passes but a missing third
    // number or a newline at the end does not.
    EXPECT_THAT(VersionText(), testing::MatchesRegex("zembrak [0-9]+\\.[0-9]+\\.[0-9]+"));
}

} // namespace
