// The autoplayer against checkers that misbehave: one that writes without end, one that ignores SIGTERM,
// one whose child holds its output open (in its group, or in a session of its own). The game's thread never
// waits on any of them, the output kept stays small, and the checker with all it started is gone soon after
// it is stopped, the editor left or the game ended.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "editor/AutoplayRun.h"
#include "editor/CheckerOutput.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// Far longer than anything here may take: a call that waited on the checker would take this long.
constexpr auto CheckerLives = 30s;
// What the game must never wait: well within it when nothing waits, and nowhere near CheckerLives.
constexpr auto NoWait = 1s;

class Checkers : public testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/zembrak-checkers-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        edit.Set(4, 4, 1);
    }
    void TearDown() override {
        for (const pid_t pid : Pids()) {
            kill(pid, SIGKILL);
        }
        fs::remove_all(folder);
    }

    // A checker: a shell script whose processes each write their number to `pids` as they start.
    std::string Checker(const std::string& name, const std::string& body) {
        const std::string path = (folder / name).string();
        std::ofstream(path) << "#!/bin/sh\n"
                            << "echo $$ >> " << (folder / "pids").string() << "\n"
                            << body;
        chmod(path.c_str(), 0755);
        return path;
    }
    std::vector<pid_t> Pids() const {
        std::vector<pid_t> pids;
        std::ifstream in(folder / "pids");
        for (pid_t pid = 0; in >> pid;) {
            pids.push_back(pid);
        }
        return pids;
    }
    // Waits (up to `most`) until `count` processes have written their numbers.
    void WaitForPids(std::size_t count, std::chrono::milliseconds most = 5000ms) {
        for (const auto until = Clock::now() + most; Pids().size() < count && Clock::now() < until;) {
            std::this_thread::sleep_for(10ms);
        }
        ASSERT_GE(Pids().size(), count) << "the checker did not start its processes";
    }
    // Whether every process the checker started is gone within `most`.
    bool AllGoneWithin(std::chrono::milliseconds most) const {
        for (const auto until = Clock::now() + most; Clock::now() < until;
             std::this_thread::sleep_for(10ms)) {
            bool any = false;
            for (const pid_t pid : Pids()) {
                // A zombie of ours is gone as far as the checker's work goes; only the thread reaps it.
                std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
                std::string pidText, name, state;
                any = any || (stat >> pidText >> name >> state && state != "Z");
            }
            if (!any) {
                return true;
            }
        }
        return false;
    }
    static bool WaitFinished(const AutoplayRun& run, std::chrono::milliseconds most) {
        for (const auto until = Clock::now() + most; !run.Finished() && Clock::now() < until;) {
            std::this_thread::sleep_for(10ms);
        }
        return run.Finished();
    }

    fs::path folder;
    StageEdit edit;
    std::string error;
};

const char* const SeedLines = "echo '  seed 1: cleared after 100 frames, 0 balls lost'\n"
                              "echo '  seed 2: cleared after 200 frames, 1 ball lost'\n"
                              "echo '  seed 3: GAME OVER after 300 frames, 3 balls lost'\n";

TEST_F(Checkers, OneThatWritesWithoutEndIsStoppedAndItsOutputKeptSmall) {
    const std::string checker = Checker("chatty", "yes 'a line the verdict does not read'\n");
    AutoplayRun run;
    ASSERT_TRUE(run.Start(checker, folder.string(), edit.Grid(), error)) << error;
    ASSERT_TRUE(WaitFinished(run, 20000ms)) << "a checker writing without end was never stopped";
    EXPECT_EQ(run.Result().problem, "the checker wrote more than 4 MB and was stopped");
    EXPECT_TRUE(AllGoneWithin(2000ms));
}

TEST(CheckerOutput, KeepsOnlyTheLastLinesTheVerdictReads) {
    CheckerOutput output;
    const std::string noise(1000, 'x');
    for (int i = 0; i < 10000; ++i) {
        output.Take((noise + "\n").data(), noise.size() + 1);
    }
    // Seed lines, cut anywhere, among more noise and a line of a megabyte with no end.
    const std::string seeds = "  seed 1: cleared after 100 frames, 0 balls lost\nnoise\n"
                              "  seed 2: GAME OVER after 5 frames, 3 balls lost\n";
    for (const char c : seeds) {
        output.Take(&c, 1);
    }
    const std::string endless(1 << 20, 'y');
    output.Take(endless.data(), endless.size());
    EXPECT_EQ(output.Taken(), 10000 * 1001 + seeds.size() + endless.size());
    const std::string report = output.Report();
    EXPECT_LE(report.size(), (CheckerOutput::LinesKept + 1) * (CheckerOutput::LongestLine + 1));
    const AutoplayResult result = ReadCheckerReport(report);
    ASSERT_EQ(result.seeds.size(), 2u);
    EXPECT_TRUE(result.seeds[0].cleared);
    EXPECT_TRUE(result.seeds[1].gameOver);
    // Only the newest lines that matter stay.
    CheckerOutput many;
    for (int i = 1; i <= 100; ++i) {
        const std::string line = "  seed " + std::to_string(i) + ": cleared after 1 frames, 0 balls lost\n";
        many.Take(line.data(), line.size());
    }
    const AutoplayResult last = ReadCheckerReport(many.Report());
    ASSERT_EQ(last.seeds.size(), CheckerOutput::LinesKept);
    EXPECT_EQ(last.seeds.back().seed, 100);
}

// Stopped (the editor left), asked again (a second F6), or ended with the game: no call waits on a
// checker that ignores SIGTERM, and it and its child are killed after the grace.
TEST_F(Checkers, OneThatIgnoresTermIsKilledAndNeverWaitedOn) {
    const std::string checker =
        Checker("stubborn", "trap '' TERM\nsh -c 'echo $$ >> " + (folder / "pids").string() +
                                "; exec sleep 30' &\nwhile :; do sleep 1; done\n");
    AutoplayRun run;
    ASSERT_TRUE(run.Start(checker, folder.string(), edit.Grid(), error)) << error;
    WaitForPids(2);
    auto before = Clock::now();
    run.Stop();
    EXPECT_LT(Clock::now() - before, NoWait) << "Stop waited on the checker";
    EXPECT_FALSE(run.Running());
    EXPECT_TRUE(AllGoneWithin(std::chrono::milliseconds(AutoplayRun::StopGraceMs) + 2000ms));

    // A second F6 while the first stubborn checker lives: it starts at once, and the first is killed.
    std::remove((folder / "pids").c_str());
    ASSERT_TRUE(run.Start(checker, folder.string(), edit.Grid(), error)) << error;
    WaitForPids(2);
    const std::string good = Checker("good", SeedLines);
    before = Clock::now();
    ASSERT_TRUE(run.Start(good, folder.string(), edit.Grid(), error)) << error;
    EXPECT_LT(Clock::now() - before, NoWait) << "a second F6 waited on the first checker";
    ASSERT_TRUE(WaitFinished(run, 5000ms));
    EXPECT_EQ(run.Result().seeds.size(), 3u);
    EXPECT_TRUE(AllGoneWithin(std::chrono::milliseconds(AutoplayRun::StopGraceMs) + 2000ms));

    // The game ends: the run goes within its grace and a little more, and takes the checker with it.
    std::remove((folder / "pids").c_str());
    auto ending = std::make_unique<AutoplayRun>();
    ASSERT_TRUE(ending->Start(checker, folder.string(), edit.Grid(), error)) << error;
    WaitForPids(2);
    before = Clock::now();
    ending.reset();
    EXPECT_LT(Clock::now() - before, NoWait) << "the game's end waited on the checker";
    EXPECT_TRUE(AllGoneWithin(1000ms));
}

// The checker ends with its verdict, but a child of its own keeps the output open: the verdict is read
// all the same, soon, and the child is killed; one in a session of its own, out of reach of the group, is
// left holding a pipe nobody reads, and the verdict still comes.
TEST_F(Checkers, OneWhoseChildHoldsTheOutputOpenStillGivesItsVerdict) {
    const std::string pids = (folder / "pids").string();
    const struct {
        const char* name;
        std::string child;
        bool killed;
    } cases[] = {
        {"in its group", "sh -c 'echo $$ >> " + pids + "; exec sleep 30' &\n", true},
        {"in a session of its own", "setsid sh -c 'echo $$ >> " + pids + "; exec sleep 30' &\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(pids.c_str());
        const std::string checker = Checker("holder", c.child + "sleep 0.2\n" + SeedLines);
        AutoplayRun run;
        ASSERT_TRUE(run.Start(checker, folder.string(), edit.Grid(), error)) << error;
        ASSERT_TRUE(WaitFinished(run, 5000ms)) << "the verdict waited for the child's end";
        EXPECT_EQ(run.Result().seeds.size(), 3u);
        if (c.killed) {
            EXPECT_TRUE(AllGoneWithin(1000ms));
        }
        for (const pid_t pid : Pids()) {
            kill(pid, SIGKILL);
        }
    }
}

} // namespace
