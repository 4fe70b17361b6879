// A run of zembrak-stagecheck that the game starts and then looks at once a frame, never waiting on it:
// a child process on the desktop, a Web Worker in the page, behind the same small interface.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

struct CheckerCall {
    // The checker and its arguments, as a command line.
    std::vector<std::string> args;
    // Files and folders it reads and files it writes. A child shares the game's files; a worker has files
    // of its own, so these are handed to it before it starts and taken back from it when it ends.
    std::vector<std::string> reads;
    std::vector<std::string> writes;
    // Whether what it writes to its standard error is part of its report.
    bool errorsInReport = false;
    // Files removed once it has ended, however it ends, even when the game no longer waits for it.
    std::vector<std::string> removeAtEnd;
};

struct CheckerEnd {
    bool exited = false; // it ended by itself, with `status`; else it was stopped or broke down
    int status = 0;
    bool tooMuch = false; // it wrote more than MostCheckerOutput and was stopped
    // The last lines of what it wrote (CheckerOutput's), or why it could not run at all.
    std::string report;
};

// More output than any checker's report: a checker that writes this much is stopped.
constexpr std::size_t MostCheckerOutput = 4 << 20;

class CheckerJob {
  public:
    // How long a checker asked to stop has before it is killed, while the game goes on, and how long the
    // game, as it ends, waits on one before it goes.
    static constexpr int StopGraceMs = 300;
    static constexpr int EndGraceMs = 100;

    virtual ~CheckerJob() = default;
    // True once the checker has ended; then End() says how.
    virtual bool Ended() const = 0;
    virtual CheckerEnd End() const = 0;
    // Asks the checker to stop, and kills it after StopGraceMs, without waiting.
    virtual void Stop() = 0;
    // Kills it at once, without waiting: for an end of the game with no time for a grace.
    virtual void Kill() = 0;
    // Ends it as the game ends: at most EndGraceMs and a little more, whatever it does.
    virtual void Finish() = 0;
};

// The checker beside this program, installed or in the build tree (in the page, its worker's module);
// empty when there is none.
std::string FindStageChecker();
// Starts `call`; null with `error` when nothing could start.
std::unique_ptr<CheckerJob> StartCheckerJob(const CheckerCall& call, std::string& error);
