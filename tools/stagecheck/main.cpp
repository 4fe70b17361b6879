// zembrak-stagecheck FILE...: checks stage files as the game reads them and plays each with an autoplayer.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/DataFolder.h"
#include "cli/OptionTable.h"
#include "game/StageTable.h"
#include "links/LinkFragment.h"
#include "recording/SafeFile.h"
#include "stagecheck/OpenGame.h"
#include "stagecheck/PlayCheck.h"
#include "stagecheck/StageMaker.h"
#include "stagecheck/StagecheckOptions.h"
#include "stageset/StageGenerator.h"
#include "stageset/StageLayout.h"
#include "stageset/StageSet.h"

namespace {

// Cells count rows and columns from 0 and the report counts from 1, so row 0, column 25 prints as
// "row 1 column 26". The separator goes before each cell but the first, and an empty list gives an
// empty string.
std::string CellList(const std::vector<Cell>& cells) {
    std::string s;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        s += (i ? ", " : "") + std::string("row ") + std::to_string(cells[i].row + 1) + " column " +
             std::to_string(cells[i].column + 1);
    }
    return s;
}

// The first seed's run: a recording for zembrak --watch, an input script for zembrak-replay, or both.
// A write that fails is a failure of the check: a pass must never stand beside a missing run.
bool WriteRun(const StagecheckOptions& settings, const std::string& stagePath, const Recording& recording) {
    std::string error;
    // An empty path means that output was not asked for. A recording that cannot be written
    // returns at once, so the input script is not attempted after it.
    if (!settings.record.empty() && !WriteFileSafely(settings.record, FormatRecording(recording), error)) {
        std::printf("  %s\n", error.c_str());
        return false;
    }
    if (!settings.recordScript.empty()) {
        std::string script = "# zembrak-stagecheck autoplayer, seed " + std::to_string(recording.seed) +
                             ", " + stagePath + " played as Stage1\n";
        for (const InputStep& step : recording.script.steps) {
            // Each step becomes text from its frame and the input held, in the order the recording
            // keeps them, below the "#" line that names the seed and the stage.
            script += FormatInputStep(step.frame, step.held);
        }
        if (!WriteFileSafely(settings.recordScript, script, error)) {
            std::printf("  %s\n", error.c_str());
            return false;
        }
    }
    return true;
}

// Goes from reading to layout to play, and each stage of that can turn the result to false. A file
// that does not read ends here, since there is no grid to analyse. The other faults are gathered
// and reported together before the closing verdict.
bool CheckFile(const std::string& path, const StagecheckOptions& settings, const std::string& dataFolder) {
    int grid[GridColumns][GridRows];
    bool lfOnly = false;
    std::string message;
    if (!ReadStageFile(path, grid, lfOnly, message)) {
        std::printf("%s: FAIL\n  %s\n", path.c_str(), message.c_str());
        return false;
    }
    const StageLayout layout = AnalyseStage(grid);
    // Only a walled-in block or a stage with nothing to break fails on layout. LF line ends,
    // overlaps and blocks past the right edge are printed as notes below and leave the verdict
    // alone.
    bool pass = layout.walledIn.empty() && layout.breakable > 0;
    std::printf("%s:\n  blocks: %d to break", path.c_str(), layout.breakable);
    for (int k = 1; k <= 9; ++k) {
        if (layout.countByKind[k] > 0) {
            std::printf(", kind %d: %d", k, layout.countByKind[k]);
        }
    }
    std::printf("\n");
    if (layout.breakable == 0) {
        std::printf("  no block to break: the stage is cleared at once\n");
    }
    if (lfOnly) {
        std::printf("  note: rows end in LF alone; the format's line end is CR LF\n");
    }
    if (!layout.overlaps.empty()) {
        std::printf("  note: %zu blocks overlap the block to their right: %s\n", layout.overlaps.size(),
                    CellList(layout.overlaps).c_str());
    }
    if (!layout.pastRightEdge.empty()) {
        std::printf("  note: blocks in column 26 reach past the right edge: %s\n",
                    CellList(layout.pastRightEdge).c_str());
    }
    if (!layout.walledIn.empty()) {
        std::printf("  walled in by unbreakable blocks: %s\n", CellList(layout.walledIn).c_str());
    }
    // A stage that failed on its layout is not played, so its report goes straight from the layout
    // lines to FAIL.
    if (settings.play && pass) {
        for (int seed = 1; seed <= settings.seeds; ++seed) {
            // Pushes out the lines so far before a play that may run to the whole frame budget, so
            // the report keeps pace even when stdout is a pipe or a file.
            std::fflush(stdout);
            // Only seed 1 is recorded, and one Recording serves both outputs, so asking for either
            // is enough to fill it. Later seeds pass a null pointer instead.
            const bool keep = seed == 1 && (!settings.record.empty() || !settings.recordScript.empty());
            Recording recording;
            const PlayResult r =
                PlayStage(path, dataFolder, static_cast<std::uint32_t>(seed), settings.budget,
                          settings.verbose ? stdout : nullptr, nullptr, keep ? &recording : nullptr);
            // The run is written whether or not it cleared the stage, so a lost game can be
            // watched too. A play that reported a problem writes nothing.
            if (keep && r.problem.empty() && !WriteRun(settings, path, recording)) {
                pass = false;
            }
            if (!r.problem.empty()) {
                std::printf("  seed %d: could not play: %s\n", seed, r.problem.c_str());
                pass = false;
                // A seed that could not be played fails the file but the remaining seeds still
                // run, so one report covers them all.
                continue;
            }
            const char* how = r.cleared ? "cleared" : r.gameOver ? "GAME OVER" : "NOT CLEARED (frame budget)";
            std::printf("  seed %d: %s after %d frames, %d %s lost\n", seed, how, r.frames, r.ballsLost,
                        r.ballsLost == 1 ? "ball" : "balls");
            // Every seed has to clear the stage: with three seeds, two clears and one game over is
            // a FAIL. Lost balls are reported but do not count against it.
            pass = pass && r.cleared;
        }
    }
    std::printf("  %s\n", pass ? "pass" : "FAIL");
    return pass;
}

// A set is checked as the game reads it whole, then stage by stage as single files are.
bool CheckSet(const std::string& folder, const StagecheckOptions& settings, const std::string& dataFolder) {
    StageSet set;
    std::string message;
    const bool readable = ReadStageSet(folder, set, message);
    if (readable) {
        // The files of a set include its stages, so those beyond StageCount are counted as tunes.
        // The subtraction is unsigned and relies on a set that reads holding at least StageCount
        // files, which is why it is done only in this branch.
        std::printf("%s: stage set \"%s\"%s%s, %zu tunes of its own\n", folder.c_str(), set.title.c_str(),
                    set.author.empty() ? "" : " by ", set.author.c_str(), set.files.size() - StageCount);
    } else {
        std::printf("%s: stage set refused\n  %s\n", folder.c_str(), message.c_str());
    }
    // A refused set starts as false and still has its stages checked, so the report can show which
    // file is at fault.
    bool all = readable;
    for (const StageEntry& stage : StageTable) {
        // The call stands left of && so that it runs even after an earlier stage has failed; the
        // other way round, the first failure would silence the rest.
        all = CheckFile(SetFileFor(folder, stage.file), settings, dataFolder) && all;
    }
    std::printf("%s: %s\n", folder.c_str(), all ? "the set passes" : "the set FAILS");
    return all;
}

// --link: each stage's or set's fragment on a line of its own, or the reader's line for one that does not
// read.
bool PrintLinks(const std::vector<std::string>& files) {
    bool all = true;
    for (const std::string& file : files) {
        std::error_code ec;
        std::string fragment, error;
        // The error_code form does not throw. A path that does not exist counts as no folder and
        // goes to the single-stage reader, whose message is then printed.
        const bool made = std::filesystem::is_directory(file, ec) ? SetLinkFragment(file, fragment, error)
                                                                  : StageLinkFragment(file, fragment, error);
        if (made)
            std::printf("%s\n", fragment.c_str());
        else
            std::fprintf(stderr, "zembrak-stagecheck: %s\n", error.c_str());
        all = all && made;
    }
    return all;
}

// How many candidates one made stage may take before the maker gives up on it.
constexpr int Attempts = 400;

// Reads CheckSeeds entries of frames, one for each seed the maker played; callers use it only once
// made.made is true.
std::string FramesList(const MadeStage& made) {
    std::string list;
    for (int s = 0; s < CheckSeeds; ++s) {
        list += (s ? ", " : "") + std::to_string(made.frames[s]);
    }
    return list;
}

bool WriteMade(const std::string& path, const MadeStage& made, int difficulty) {
    std::string error;
    if (!WriteFileSafely(path, StageText(made.grid), error)) {
        std::printf("%s: FAIL\n  %s\n", path.c_str(), error.c_str());
        return false;
    }
    std::printf("%s: seed %llu, difficulty %d, %d blocks to break; cleared after %s frames\n", path.c_str(),
                static_cast<unsigned long long>(made.seed), difficulty, AnalyseStage(made.grid).breakable,
                FramesList(made).c_str());
    return true;
}

// --generate N: the first N candidates from --seed that pass, each in a file named by its seed.
bool GenerateStages(const StagecheckOptions& settings, const std::string& dataFolder) {
    const auto start = std::chrono::steady_clock::now();
    const std::string folder = settings.out.empty() ? "." : settings.out;
    std::uint64_t seed = settings.seed;
    int tried = 0;
    std::vector<int> times;
    for (int n = 0; n < settings.generate; ++n) {
        // Each stage gets the full number of attempts again. Stages already written stay on disk
        // if a later one gives up.
        const MadeStage made = MakeCheckedStage(seed, settings.difficulty, dataFolder, Attempts);
        tried += made.candidates;
        if (!made.made) {
            // The last seed tried is the start plus the candidates less one: from seed 1, 400
            // candidates end at seed 400.
            std::printf("no stage kept from seeds %llu to %llu%s%s\n", static_cast<unsigned long long>(seed),
                        static_cast<unsigned long long>(seed + made.candidates - 1),
                        made.problem.empty() ? "" : ": ", made.problem.c_str());
            return false;
        }
        // Difficulty 3 and seed 17 with no --out give "./generated-3-17.txt". The name uses the
        // seed that passed, not the one the search began from.
        const std::string path = folder + "/generated-" + std::to_string(settings.difficulty) + "-" +
                                 std::to_string(made.seed) + ".txt";
        if (!WriteMade(path, made, settings.difficulty)) {
            return false;
        }
        times.insert(times.end(), made.frames, made.frames + CheckSeeds);
        // Searching on from just past the kept seed keeps the same stage from being made twice and
        // gives each file of the run its own name.
        seed = made.seed + 1;
    }
    // Sorting puts the shortest time first, the longest last and the median in the middle. With an
    // even count the upper of the two middle times is taken: of 6 times, the fourth. The list is
    // not empty here, as main calls this only for a count above 0.
    std::sort(times.begin(), times.end());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "%d stages kept of %d candidates (%.0f %%) in %.1f s; clear times %d to %d frames, median %d\n",
        settings.generate, tried, 100.0 * settings.generate / tried, seconds, times.front(), times.back(),
        times[times.size() / 2]);
    return true;
}

// --day DATE: the day's stage, from the date alone, so every player's game makes the same one.
bool MakeDayStage(const StagecheckOptions& settings, const std::string& dataFolder) {
    int year, month, day;
    // The result is not looked at because ParseStagecheckArgs has already refused a bad date.
    ParseDate(settings.day, year, month, day);
    // Both difficulty and starting seed come from the date, so --difficulty and --seed have no
    // effect on this path.
    const int difficulty = DayDifficulty(year, month, day);
    const MadeStage made = MakeCheckedStage(DaySeed(year, month, day), difficulty, dataFolder, Attempts);
    if (!made.made) {
        std::printf("no stage of %s kept from %d candidates%s%s\n", settings.day.c_str(), made.candidates,
                    made.problem.empty() ? "" : ": ", made.problem.c_str());
        return false;
    }
    return WriteMade(settings.out.empty() ? "day-" + settings.day + ".txt" : settings.out, made, difficulty);
}

} // namespace

int main(int argc, char** argv) {
    StagecheckOptions settings;
    std::string error;
    if (!ParseStagecheckArgs(argc, argv, settings, error)) {
        return RefuseCommandLine("zembrak-stagecheck", error);
    }
    if (settings.showHelp) {
        std::fputs(StagecheckUsageText().c_str(), stdout);
        return 0;
    }
    // Links need neither the game's data nor a play, so they are answered before the data folder
    // is looked for.
    if (settings.link) {
        return PrintLinks(settings.files) ? 0 : 1;
    }
    // The stage is played on the game's own data, found as the game finds it.
    std::string dataFolder = settings.dataFolder;
    if (settings.play) {
        dataFolder = FindDataFolder(settings.dataFolder, "zembrak-stagecheck");
        if (dataFolder.empty()) {
            // Exit code 2 tells a missing data folder apart from a stage that failed, which gives
            // 1.
            return 2;
        }
    }
    if (settings.generate > 0) {
        return GenerateStages(settings, dataFolder) ? 0 : 1;
    }
    if (!settings.day.empty()) {
        return MakeDayStage(settings, dataFolder) ? 0 : 1;
    }
    bool all = true;
    for (const std::string& file : settings.files) {
        std::error_code ec;
        const bool folder = std::filesystem::is_directory(file, ec);
        // Whether a path is a folder is known only here, so this refusal cannot come from the
        // option parser.
        if (folder && settings.openGame) {
            return RefuseCommandLine("zembrak-stagecheck",
                                     "--play opens a single stage file, not the set " + file);
        }
        // The check runs before && looks at the result so far, so every file gets its report even
        // after one has failed.
        all = (folder ? CheckSet(file, settings, dataFolder) : CheckFile(file, settings, dataFolder)) && all;
    }
    if (all && settings.openGame) {
        // The parser allows --play with one file only, so files[0] is the one just checked. Coming
        // back from this call ends the tool with 1, although the check itself passed.
        OpenStageInGame(settings.files[0], settings.tune, dataFolder);
        return 1;
    }
    return all ? 0 : 1;
}
