// The table of zembrak-stagecheck's options: each row is parsed, stored and described in the usage from
// one place.
#include "stagecheck/StagecheckOptions.h"

#include <charconv>
#include <string_view>

#include "cli/DataFolder.h"
#include "cli/OptionTable.h"
#include "stageset/StageGenerator.h"

namespace {

// Reads a whole number and leaves `count` alone unless all of `value` is good. from_chars stops at
// the first character that is not a digit, so "12x" is caught by ptr != end; "99999999999" does
// not fit an int and sets ec; "0" and "-3" fail the range. A leading plus sign or space is refused
// too.
bool ReadCount(std::string_view value, std::string_view option, int& count, std::string& error) {
    const char* end = value.data() + value.size();
    int read = 0;
    const auto [ptr, ec] = std::from_chars(value.data(), end, read);
    if (value.empty() || ec != std::errc() || ptr != end || read < 1 || read > 10000000) {
        error = "option '--" + std::string(option) + "' takes a number from 1 to 10000000, not '" +
                std::string(value) + "'";
        return false;
    }
    count = read;
    return true;
}

// Each row holds the option's name, the name of its value (empty for a plain switch), its help
// text and a function that stores the value. The function returns false after setting `error`,
// which makes the parse fail. The defaults quoted in the help texts are written by hand, so a
// changed default must be changed here as well. Rules between options are not tested here, since a
// row sees one option at a time; ParseStagecheckArgs does that at the end.
constexpr OptionRow<StagecheckOptions> Options[] = {
    {"seeds", "N", "play each stage with seeds 1 to N (default 3)",
     [](StagecheckOptions& o, std::string_view value, std::string& error) {
         return ReadCount(value, "seeds", o.seeds, error);
     }},
    {"budget", "FRAMES", "give each play FRAMES play frames to clear the stage (default 40000)",
     [](StagecheckOptions& o, std::string_view value, std::string& error) {
         return ReadCount(value, "budget", o.budget, error);
     }},
    {"no-play", "", "check the layout only",
     [](StagecheckOptions& o, std::string_view, std::string&) {
         o.play = false;
         return true;
     }},
    {"verbose", "", "tell each ball lost",
     [](StagecheckOptions& o, std::string_view, std::string&) {
         o.verbose = true;
         return true;
     }},
    {"record", "FILE",
     "write the first seed's run to FILE, a recording for zembrak --stage STAGE --watch FILE",
     [](StagecheckOptions& o, std::string_view value, std::string&) {
         o.record = value;
         return true;
     }},
    {"record-script", "SCRIPT",
     "write the first seed's buttons to SCRIPT, an input script for zembrak-replay",
     [](StagecheckOptions& o, std::string_view value, std::string&) {
         o.recordScript = value;
         return true;
     }},
    {"play", "", "open the game with FILE as its first stage once it passes (zembrak --stage)",
     [](StagecheckOptions& o, std::string_view, std::string&) {
         o.openGame = true;
         return true;
     }},
    {"tune", "FILE.mid", "with --play, play the MIDI file FILE.mid with the stage",
     [](StagecheckOptions& o, std::string_view value, std::string&) {
         o.tune = value;
         return true;
     }},
    {"link", "", "print the fragment of the page's link that opens each stage or set (#stage=, #set=)",
     [](StagecheckOptions& o, std::string_view, std::string&) {
         o.link = true;
         return true;
     }},
    {"generate", "N", "make N stages from --seed at --difficulty, each kept once the autoplayer clears it",
     [](StagecheckOptions& o, std::string_view value, std::string& error) {
         // ReadCount refuses 0, so a count above 0 is enough to tell ParseStagecheckArgs that the
         // option was given.
         return ReadCount(value, "generate", o.generate, error);
     }},
    {"seed", "S", "the first candidate's seed for --generate (default 1)",
     [](StagecheckOptions& o, std::string_view value, std::string& error) {
         // Read into an int first because ReadCount stores an int while o.seed is 64 bits wide.
         // The seed thus shares the limits of the counts: 1 to 10000000, with 0 refused.
         int seed = 0;
         if (!ReadCount(value, "seed", seed, error)) {
             return false;
         }
         o.seed = static_cast<std::uint64_t>(seed);
         return true;
     }},
    {"difficulty", "D", "from 1 (gentle) to 5 (hard), for --generate (default 3)",
     [](StagecheckOptions& o, std::string_view value, std::string& error) {
         // ReadCount alone would let 7 through, so the upper end is tested here, and both failures
         // get the one message with the narrower range. By then o.difficulty may already hold the
         // refused number, so the options are fit for use only after a successful parse.
         if (!ReadCount(value, "difficulty", o.difficulty, error) || o.difficulty > HighestDifficulty) {
             error = "option '--difficulty' takes a number from 1 to 5, not '" + std::string(value) + "'";
             return false;
         }
         return true;
     }},
    {"day", "YYYY-MM-DD", "make the stage of that day, the same for every player",
     [](StagecheckOptions& o, std::string_view value, std::string& error) {
         // The three numbers serve only to test the date; the text itself is what is stored.
         int year, month, day;
         if (!ParseDate(std::string(value), year, month, day)) {
             error = "option '--day' takes a date as YYYY-MM-DD, not '" + std::string(value) + "'";
             return false;
         }
         o.day = value;
         return true;
     }},
    {"out", "PATH", "where made stages go: a folder for --generate (default .), a file for --day",
     [](StagecheckOptions& o, std::string_view value, std::string&) {
         o.out = value;
         return true;
     }},
    {"data", "DIR", "play on the data in DIR/data, as zembrak --data does",
     [](StagecheckOptions& o, std::string_view value, std::string& error) {
         return ReadDataOption(value, o.dataFolder, error);
     }},
    {"help", "", "show this help and exit",
     [](StagecheckOptions& o, std::string_view, std::string&) {
         o.showHelp = true;
         return true;
     },
     'h'},
};

// Takes the arguments that are not options, in the order they come. It accepts any name: how many
// files are allowed depends on options that may still follow, so ParseStagecheckArgs counts them
// afterwards.
bool AddFile(StagecheckOptions& options, std::string_view file, std::string&) {
    options.files.emplace_back(file);
    return true;
}

} // namespace

// Parses the row options first, then tests how they go together, stopping at the first clash with
// a message in `error`. The order matters: help wins over every clash, the making options are
// settled next, and the tests after them concern runs on given files.
bool ParseStagecheckArgs(int argc, const char* const* argv, StagecheckOptions& options, std::string& error) {
    if (!ParseOptions<StagecheckOptions>(argc, argv, Options, options, error, AddFile)) {
        return false;
    }
    // Before the other tests, so that --help on its own is not refused for want of a stage file.
    if (options.showHelp) {
        return true;
    }
    // Either option means that stages are made rather than read, which decides which of the rules
    // below apply.
    const bool making = options.generate > 0 || !options.day.empty();
    if (options.generate > 0 && !options.day.empty()) {
        error = "options '--generate' and '--day' make stages apart: give one";
        return false;
    }
    // Made stages come from the generator and are kept by playing them, so a given file or
    // --no-play would contradict the request.
    if (making && (!options.files.empty() || options.openGame || !options.play || options.link)) {
        error = "options '--generate' and '--day' take no stage file, '--play', '--no-play' or '--link'";
        return false;
    }
    // Returns here because a making run has no files, and the next test would refuse it for that.
    if (making) {
        return true;
    }
    if (options.files.empty()) {
        error = "no stage file given";
        return false;
    }
    // Opening the game replaces this process, so there is no coming back for a second file.
    if (options.openGame && options.files.size() != 1) {
        error = "option '--play' takes one stage file, not " + std::to_string(options.files.size());
        return false;
    }
    if (options.link && options.openGame) {
        error = "options '--link' and '--play' go apart: give one";
        return false;
    }
    // The tune is handed to the game when it opens, so without --play it would have no effect.
    if (!options.tune.empty() && !options.openGame) {
        error = "option '--tune' goes with '--play'";
        return false;
    }
    return true;
}

// The option list is built from the same table the parser uses, so a new row appears here by
// itself. The usage lines and the paragraphs above the list are plain text and must be kept in
// step by hand, as must the exit statuses.
std::string StagecheckUsageText() {
    return "Usage: zembrak-stagecheck [OPTION]... FILE|DIR...\n"
           "       zembrak-stagecheck [OPTION]... --play [--tune FILE.mid] FILE\n"
           "       zembrak-stagecheck --generate N [--seed S] [--difficulty D] [--out DIR]\n"
           "       zembrak-stagecheck --day YYYY-MM-DD [--out FILE]\n"
           "Read each stage file as the game does, count its blocks by kind, list blocks that overlap or\n"
           "that the ball cannot reach, and play it headless with an autoplayer, one game a seed.\n"
           "A folder DIR is a stage set: it fails when the game would refuse it (a stage, a tune of its\n"
           "own, its set.ini), and each of its stage1.txt to stage8.txt is checked as a file is.\n"
           "--generate and --day make stages instead: each candidate is kept only when the autoplayer\n"
           "clears it on three seeds within the difficulty's band of play frames.\n"
           "--link prints, for each stage or set that reads, the part of the page's address after its\n"
           "folder that opens it there: put the page's own address before it.\n\n" +
           OptionList<StagecheckOptions>(Options) + "\n" + DataFolderHelp() +
           "\nExit status: 0 when every file passes, 1 when one fails, 2 for a usage error.\n";
}
