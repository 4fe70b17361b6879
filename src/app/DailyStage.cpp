// Starting the day's stage maker, looking for its end, and stopping it.
#include "app/DailyStage.h"

#include <filesystem>

#include "app/LastRun.h"
#include "stageset/SetFolders.h"

// Names the day's stage file by its local date and has the checker write it in a separate job.
// Start() launches that job and remembers the path; the caller then polls TakeResult(), which
// hands over the outcome once the job has ended and drops it. One job is held at a time, so
// Start() launches nothing while one is running.
std::string LocalDate(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char date[16];
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    return date;
}

std::string DailyStagesFolder(const char* xdgDataHome, const char* home) {
    const std::string data = PlayerDataFolder(xdgDataHome, home);
    return data.empty() ? data : data + "/daily";
}

std::string DailyStagePath(const std::string& folder, const std::string& date) {
    return folder + "/" + date + ".txt";
}

DailyStageMaker::~DailyStageMaker() {
    if (job_) {
        job_->Finish();
    }
}

void DailyStageMaker::Stop() {
    if (job_) {
        job_->Stop();
        job_.reset();
    }
}

bool DailyStageMaker::Start(const std::string& checker, const std::string& dataFolder,
                            const std::string& date, const std::string& path, std::string& error) {
    // The arguments go unused here, so Path() still names the running job's file even if another
    // date was asked for.
    if (Running()) {
        return true;
    }
    if (checker.empty()) {
        error = "no zembrak-stagecheck beside the game to make the stage with";
        return false;
    }
    if (!MakeFolderFor(path, error)) {
        return false;
    }
    CheckerCall call;
    call.args = {checker, "--data", dataFolder, "--day", date, "--out", path};
    call.reads = {dataFolder};
    call.writes = {path};
    call.errorsInReport = true;
    job_ = StartCheckerJob(call, error);
    if (!job_) {
        return false;
    }
    path_ = path;
    return true;
}

bool DailyStageMaker::TakeResult(bool& made, std::string& problem) {
    if (!job_ || !job_->Ended()) {
        return false;
    }
    const CheckerEnd end = job_->End();
    job_.reset();
    std::error_code ec;
    // A zero exit status is not enough: the file must exist too. With ec, a failed lookup counts
    // as no file instead of throwing.
    made = end.exited && end.status == 0 && std::filesystem::is_regular_file(path_, ec);
    // The report's last line says why no stage was made.
    std::string report = end.report;
    while (!report.empty() && (report.back() == '\n' || report.back() == ' ')) {
        report.pop_back();
    }
    // With "one\ntwo" the line feed is at 3 and the text from 4 on is "two"; without a line feed
    // the whole report is taken.
    const std::size_t lineFeed = report.find_last_of('\n');
    const std::string last = report.substr(lineFeed == std::string::npos ? 0 : lineFeed + 1);
    problem = made           ? ""
              : !end.exited  ? "the stage maker was stopped"
              : last.empty() ? "the stage maker gave no stage"
                             : last;
    return true;
}
