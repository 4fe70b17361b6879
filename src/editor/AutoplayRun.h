// The autoplayer's verdict on the stage being edited: zembrak-stagecheck run on a copy of it as a job of
// its own (CheckerJob.h), so the window stays live while it plays and never waits on it, whatever the
// checker does.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "editor/CheckerJob.h"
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

class AutoplayRun {
  public:
    static constexpr int Seeds = 3;
    static constexpr int StopGraceMs = CheckerJob::StopGraceMs;
    static constexpr int EndGraceMs = CheckerJob::EndGraceMs;
    static constexpr std::size_t MostOutput = MostCheckerOutput;

    AutoplayRun() = default;
    // Ends the run as the game ends: the checker and all it started are killed, within EndGraceMs and a
    // little more, whatever they do.
    ~AutoplayRun();
    AutoplayRun(const AutoplayRun&) = delete;
    AutoplayRun& operator=(const AutoplayRun&) = delete;

    // Writes the grid to a temporary stage file and plays it with `checker` on the data in `dataFolder`,
    // seeds 1 to 3. A run still going is stopped first. False with `error` when nothing could start.
    bool Start(const std::string& checker, const std::string& dataFolder, const EditGrid& grid,
               std::string& error);
    bool Running() const;
    // Whether a run has ended since Start, and what it found.
    bool Finished() const;
    AutoplayResult Result() const;
    // Kills the checker and all it started at once, without waiting: for an end of the game with no time
    // for a grace (the display gone).
    void Kill();
    // Stops the checker, if it runs, and forgets the run, without waiting: the checker is asked to stop
    // and, after StopGraceMs, killed.
    void Stop();

  private:
    std::unique_ptr<CheckerJob> run_;
};
