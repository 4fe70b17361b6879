// Reading the checker's verdict on the edit, and starting and stopping its run.
#include "editor/AutoplayRun.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "editor/EditFile.h"

// Saves the edited grid to a temporary stage file, starts a checker job on it and turns the job's
// report into one result per seed. Start puts the job in run_, and Result reads its report only
// once it has ended. Stop also drops the job, after which Result is empty, while Kill leaves it in
// place. A result counts as cleared only with at least one seed, each of them cleared, and no
// problem noted.
bool AutoplayResult::Cleared() const {
    if (seeds.empty() || !problem.empty()) {
        return false;
    }
    for (const SeedResult& seed : seeds) {
        if (!seed.cleared) {
            return false;
        }
    }
    return true;
}

namespace {

// "  seed 2: cleared after 4185 frames, 0 balls lost", or GAME OVER or NOT CLEARED (frame budget).
bool ReadSeedLine(const std::string& line, SeedResult& seed) {
    const std::size_t colon = line.find(": ");
    const std::size_t after = line.find(" after ");
    if (std::sscanf(line.c_str(), " seed %d:", &seed.seed) != 1 || colon == std::string::npos ||
        after == std::string::npos || after < colon ||
        std::sscanf(line.c_str() + after, " after %d frames, %d ball", &seed.frames, &seed.ballsLost) != 2) {
        return false;
    }
    // The words between ": " and " after ". In "  seed 2: cleared after 4185 frames" the colon is
    // at 8 and " after " at 17, which gives 7 characters from 10. Any other wording, such as NOT
    // CLEARED, leaves both flags false.
    const std::string how = line.substr(colon + 2, after - colon - 2);
    seed.cleared = how == "cleared";
    seed.gameOver = how == "GAME OVER";
    return true;
}

} // namespace

AutoplayResult ReadCheckerReport(const std::string& report) {
    AutoplayResult result;
    std::istringstream lines(report);
    std::string line;
    while (std::getline(lines, line)) {
        SeedResult seed;
        if (ReadSeedLine(line, seed)) {
            result.seeds.push_back(seed);
        } else if (line.find("could not play") != std::string::npos ||
                   line.find("cannot") != std::string::npos) {
            const std::size_t start = line.find_first_not_of(' ');
            // A later line of this kind replaces an earlier one, so the last problem is the one
            // told.
            result.problem = start == std::string::npos ? line : line.substr(start);
        }
    }
    if (result.seeds.empty() && result.problem.empty()) {
        result.problem = "the checker gave no result";
    }
    return result;
}

AutoplayRun::~AutoplayRun() {
    if (run_) {
        run_->Finish();
    }
}

void AutoplayRun::Kill() {
    if (run_) {
        run_->Kill();
    }
}

void AutoplayRun::Stop() {
    if (run_) {
        run_->Stop();
        run_.reset();
    }
}

bool AutoplayRun::Running() const {
    return run_ && !run_->Ended();
}

bool AutoplayRun::Finished() const {
    return run_ && run_->Ended();
}

AutoplayResult AutoplayRun::Result() const {
    if (!run_ || !run_->Ended()) {
        return {};
    }
    const CheckerEnd end = run_->End();
    AutoplayResult result = ReadCheckerReport(end.report);
    // Either ending replaces a problem found in the report. Seeds already read stay listed, but
    // the problem keeps Cleared false.
    if (end.tooMuch) {
        result.problem =
            "the checker wrote more than " + std::to_string(MostCheckerOutput >> 20) + " MB and was stopped";
    } else if (!end.exited) {
        result.problem = "the checker was stopped";
    }
    return result;
}

bool AutoplayRun::Start(const std::string& checker, const std::string& dataFolder, const EditGrid& grid,
                        std::string& error) {
    // Before anything can fail, so the earlier run is gone even when this one does not start.
    Stop();
    char pattern[] = "/tmp/zembrak-edit-XXXXXX.txt";
    // The 4 is the length of ".txt", kept behind the six replaced letters; the name made is
    // written back into `pattern`.
    const int file = mkstemps(pattern, 4);
    if (file < 0) {
        error = std::string("cannot make a temporary stage file: ") + std::strerror(errno);
        return false;
    }
    close(file);
    const std::string stageFile = pattern;
    if (!SaveStage(stageFile, grid, error)) {
        unlink(stageFile.c_str());
        return false;
    }
    CheckerCall call;
    call.args = {checker, "--data", dataFolder, "--seeds", std::to_string(Seeds), stageFile};
    call.reads = {dataFolder, stageFile};
    // Once the job has started, the file's removal is left to it; on the failures here Start
    // unlinks it itself.
    call.removeAtEnd = {stageFile};
    run_ = StartCheckerJob(call, error);
    if (!run_) {
        unlink(stageFile.c_str());
        return false;
    }
    return true;
}
