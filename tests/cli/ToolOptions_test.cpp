// The tools' command lines: what each accepted form stores, and the one-line error for each refused form.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "replay/ReplayOptions.h"
#include "stagecheck/StagecheckOptions.h"

namespace {

// Runs one parser on a command line written as a plain list. Options is deduced from the parser
// passed in, so the replay and stagecheck tests share this helper. The list is taken by value, so
// adding the program name leaves the caller's table row as it was. No null pointer follows the
// last argument, so a parser has to stop at the count.
template <typename Options>
bool Parse(bool (*parse)(int, const char* const*, Options&, std::string&), std::vector<const char*> args,
           Options& options, std::string& error) {
    args.insert(args.begin(), "tool");
    return parse(static_cast<int>(args.size()), args.data(), options, error);
}

TEST(ReplayOptions, AcceptedFormsStoreTheirOption) {
    const std::string cwd = std::filesystem::current_path().string();
    ReplayOptions o;
    std::string error;
    // Mixes both spellings, a value as the next argument and a value after '='. The seed is the
    // largest 32-bit unsigned number, the top of the accepted range.
    ASSERT_TRUE(Parse(ParseReplayArgs,
                      {"--seed", "4294967295", "--frames=0", "--shot", "3:a.png", "--shot=7:b:c.png",
                       "--input", "-x", "--dump", "-", "--data", "d", "--audio", "s.wav"},
                      o, error))
        << error;
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.frames, 0);
    // A repeated --shot adds to the list instead of replacing the earlier one. This has to hold
    // before shots[1] is read below.
    ASSERT_EQ(o.shots.size(), 2u);
    EXPECT_EQ(o.shots[1].frame, 7);
    // Only the first colon splits the value: "7:b:c.png" gives frame 7 and the path "b:c.png".
    EXPECT_EQ(o.shots[1].path, "b:c.png");
    EXPECT_EQ(o.inputPath, "-x"); // a value that looks like an option is still the value
    EXPECT_EQ(o.dumpPath, "-");
    // A relative --data is stored joined to the working directory, unlike --root, which keeps its
    // text.
    EXPECT_EQ(o.dataFolder, cwd + "/d");
    EXPECT_EQ(o.root, "");
    EXPECT_FALSE(o.showHelp);

    ReplayOptions rooted;
    ASSERT_TRUE(Parse(ParseReplayArgs, {"--root", "r", "-h"}, rooted, error)) << error;
    EXPECT_EQ(rooted.root, "r"); // entered as given, relative to where the replay starts
    EXPECT_TRUE(rooted.showHelp);
}

TEST(ReplayOptions, RefusedFormsNameTheirFault) {
    const struct {
        std::vector<const char*> args;
        std::string error;
    } cases[] = {
        {{"--speed", "3"}, "unknown option '--speed'"},
        {{"run.in"}, "unexpected argument 'run.in'"},
        {{"--seed"}, "option '--seed' needs a value N"},
        {{"--seed", "-1"}, "bad value '-1' for --seed: expected a number from 0 to 4294967295"},
        {{"--seed", "4294967296"},
         "bad value '4294967296' for --seed: expected a number from 0 to 4294967295"},
        {{"--frames", "-2"}, "bad value '-2' for --frames: expected a frame count of 0 or more"},
        {{"--shot", "3"}, "bad value '3' for --shot: expected FRAME:FILE.png"},
        {{"--shot", "3:"}, "bad value '3:' for --shot: expected FRAME:FILE.png"},
        {{"--help=1"}, "option '--help' takes no value"},
        {{"--root", "r", "--data", "d"}, "options '--root' and '--data' cannot be used together"},
    };
    // Options and error are fresh for each row, so no message can carry over from the row before.
    // Every row here has at least one argument, which makes c.args[0] valid in the failure
    // message.
    for (const auto& c : cases) {
        ReplayOptions o;
        std::string error;
        EXPECT_FALSE(Parse(ParseReplayArgs, c.args, o, error)) << c.args[0];
        EXPECT_EQ(error, c.error);
    }
}

TEST(StagecheckOptions, FilesAndOptions) {
    StagecheckOptions o;
    std::string error;
    // Files and options may be mixed until "--"; after it, "-b.txt" is a file despite its dash.
    ASSERT_TRUE(
        Parse(ParseStagecheckArgs, {"--seeds", "2", "a.txt", "--no-play", "--", "-b.txt", "-"}, o, error))
        << error;
    EXPECT_EQ(o.seeds, 2);
    EXPECT_FALSE(o.play);
    // The files keep their order, and the "--" itself is not among them.
    EXPECT_EQ(o.files, (std::vector<std::string>{"a.txt", "-b.txt", "-"}));

    StagecheckOptions making;
    ASSERT_TRUE(Parse(ParseStagecheckArgs, {"--generate=4", "--seed", "9", "--difficulty", "5", "--out", "d"},
                      making, error))
        << "making stages needs no file: " << error;
    EXPECT_EQ(making.generate, 4);
    EXPECT_EQ(making.seed, 9u);
    EXPECT_EQ(making.difficulty, 5);
    EXPECT_EQ(making.out, "d");

    StagecheckOptions help;
    EXPECT_TRUE(Parse(ParseStagecheckArgs, {"-h"}, help, error)) << "help needs no file: " << error;
    EXPECT_TRUE(help.showHelp);

    // Some rows fail on a single value, others on a combination. 2027-02-30 has the right shape
    // but is no real day, while 2027-01-03 is one, so its row gets as far as the clash with
    // --generate.
    const struct {
        std::vector<const char*> args;
        std::string error;
    } refused[] = {
        {{}, "no stage file given"},
        {{"--seeds", "0", "a.txt"}, "option '--seeds' takes a number from 1 to 10000000, not '0'"},
        {{"--budget=x", "a.txt"}, "option '--budget' takes a number from 1 to 10000000, not 'x'"},
        {{"--frobnicate", "a.txt"}, "unknown option '--frobnicate'"},
        {{"--play", "a.txt", "b.txt"}, "option '--play' takes one stage file, not 2"},
        {{"--tune", "t.mid", "a.txt"}, "option '--tune' goes with '--play'"},
        {{"--data=", "a.txt"}, "option '--data' needs a folder"},
        {{"--generate", "2", "--difficulty", "6"},
         "option '--difficulty' takes a number from 1 to 5, not '6'"},
        {{"--day", "2027-02-30"}, "option '--day' takes a date as YYYY-MM-DD, not '2027-02-30'"},
        {{"--day", "2027-01-03", "--generate", "1"},
         "options '--generate' and '--day' make stages apart: give one"},
        {{"--generate", "1", "a.txt"},
         "options '--generate' and '--day' take no stage file, '--play', '--no-play' or '--link'"},
        {{"--generate", "1", "--link"},
         "options '--generate' and '--day' take no stage file, '--play', '--no-play' or '--link'"},
        {{"--link", "--play", "a.txt"}, "options '--link' and '--play' go apart: give one"},
    };
    for (const auto& c : refused) {
        StagecheckOptions options;
        std::string why;
        // The first row has no arguments, so c.args[0] must not be used in a message here.
        EXPECT_FALSE(Parse(ParseStagecheckArgs, c.args, options, why));
        EXPECT_EQ(why, c.error);
    }
}

} // namespace
