// The stage of the day: made from the local date by zembrak-stagecheck --day as a job of its own
// (CheckerJob.h) so the window never waits, and kept as an ordinary stage file in the player's data
// folder, played as the first stage with its own records and ghost.
#pragma once

#include <ctime>
#include <memory>
#include <string>

#include "editor/CheckerJob.h"

// The local date of `now`, "2027-01-03": every player's game makes the same stage for a date.
std::string LocalDate(std::time_t now);
// $XDG_DATA_HOME/zembrak/daily (else ~/.local/share/zembrak/daily); empty when neither is known.
std::string DailyStagesFolder(const char* xdgDataHome, const char* home);
// FOLDER/DATE.txt.
std::string DailyStagePath(const std::string& folder, const std::string& date);

class DailyStageMaker {
  public:
    DailyStageMaker() = default;
    ~DailyStageMaker();
    DailyStageMaker(const DailyStageMaker&) = delete;
    DailyStageMaker& operator=(const DailyStageMaker&) = delete;

    // Starts `checker` making the stage of `date` into `path` on the data in `dataFolder` (its folder is
    // made first). False with `error` when nothing could start; a run still going is left to go on.
    bool Start(const std::string& checker, const std::string& dataFolder, const std::string& date,
               const std::string& path, std::string& error);
    bool Running() const { return job_ && !job_->Ended(); }
    // True once, when a run has ended since Start: `made` whether the file is there, `problem` the
    // checker's last line when it is not.
    bool TakeResult(bool& made, std::string& problem);
    const std::string& Path() const { return path_; }
    // Stops the checker, if it runs.
    void Stop();

  private:
    std::string path_;
    std::unique_ptr<CheckerJob> job_;
};
