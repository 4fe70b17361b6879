// The autoplayer's verdict on the stage being edited: zembrak-stagecheck run on a copy of it, in a
// process of its own watched by a thread of its own, so the window stays live while it plays.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

#include "editor/StageEdit.h"

struct SeedResult {
    int seed = 0;
    bool cleared = false;
    bool gameOver = false; // neither: the frame budget ran out
    int frames = 0;
    int ballsLost = 0;
};

struct AutoplayResult {
    std::vector<SeedResult> seeds;
    // Why there is no result for a seed, or for the stage: the checker's own words.
    std::string problem;
    bool Cleared() const;
};

// The seeds' lines of the checker's report ("  seed 2: cleared after 4185 frames, 0 balls lost").
AutoplayResult ReadCheckerReport(const std::string& report);

// The checker beside this program, installed or in the build tree; empty when there is none.
std::string FindStageChecker();

class AutoplayRun {
  public:
    static constexpr int Seeds = 3;

    AutoplayRun() = default;
    ~AutoplayRun();
    AutoplayRun(const AutoplayRun&) = delete;
    AutoplayRun& operator=(const AutoplayRun&) = delete;

    // Writes the grid to a temporary stage file and plays it with `checker` on the data in `dataFolder`,
    // seeds 1 to 3. A run still going is stopped first. False with `error` when nothing could start.
    bool Start(const std::string& checker, const std::string& dataFolder, const EditGrid& grid,
               std::string& error);
    bool Running() const { return running_.load(); }
    // Whether a run has ended since Start, and what it found.
    bool Finished() const { return finished_.load(); }
    AutoplayResult Result() const;
    // Stops the checker, if it runs, and forgets the run.
    void Stop();

  private:
    void Watch(int output, std::string stageFile);

    std::thread thread_;
    std::atomic<bool> running_{false};
    std::atomic<bool> finished_{false};
    std::atomic<pid_t> child_{-1};
    mutable std::mutex lock_;
    AutoplayResult result_;
};
