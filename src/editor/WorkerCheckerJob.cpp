// The page's checker: zembrak-stagecheck's own module in a Web Worker (the page's checker.js), handed the
// files it reads and giving back those it writes, looked at once a frame as the desktop looks at a child.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>

#include "editor/CheckerJob.h"
#include "editor/CheckerOutput.h"

// clang-format off
EM_JS(int, zembrak_checker_new, (), {
    if (!Module.zembrakChecker) Module.zembrakChecker = pageChecker(Module);
    return Module.zembrakChecker.create();
});
EM_JS(void, zembrak_checker_add, (int id, int kind, const char* text), {
    Module.zembrakChecker.add(id, kind, UTF8ToString(text));
});
EM_JS(void, zembrak_checker_go, (int id, int errorsInReport), { Module.zembrakChecker.go(id, errorsInReport !== 0); });
EM_JS(int, zembrak_checker_ended, (int id), { return Module.zembrakChecker.ended(id) ? 1 : 0; });
EM_JS(int, zembrak_checker_exited, (int id), { return Module.zembrakChecker.job(id).exited ? 1 : 0; });
EM_JS(int, zembrak_checker_status, (int id), { return Module.zembrakChecker.job(id).status | 0; });
EM_JS(char*, zembrak_checker_report, (int id), {
    const report = Module.zembrakChecker.job(id).report;
    const size = lengthBytesUTF8(report) + 1;
    const text = _malloc(size);
    stringToUTF8(report, text, size);
    return text;
});
EM_JS(void, zembrak_checker_forget, (int id), { Module.zembrakChecker.forget(id); });
// clang-format on

namespace {

class WorkerCheckerJob : public CheckerJob {
  public:
    explicit WorkerCheckerJob(int id) : id_(id) {}
    ~WorkerCheckerJob() override { zembrak_checker_forget(id_); }

    bool Ended() const override { return zembrak_checker_ended(id_) != 0; }
    CheckerEnd End() const override {
        CheckerEnd end;
        if (!Ended()) {
            return end;
        }
        char* report = zembrak_checker_report(id_);
        const std::string all = report;
        std::free(report);
        // Kept as the desktop keeps a child's output: the last lines, and a checker that said far too
        // much is one that was stopped.
        CheckerOutput output;
        output.Take(all.data(), all.size());
        end.tooMuch = all.size() > MostCheckerOutput;
        end.exited = zembrak_checker_exited(id_) != 0 && !end.tooMuch;
        end.status = zembrak_checker_status(id_);
        end.report = output.Report();
        return end;
    }
    // A worker ends at once when it is told to: no grace is needed.
    void Stop() override { zembrak_checker_forget(id_); }
    void Kill() override { zembrak_checker_forget(id_); }
    void Finish() override { zembrak_checker_forget(id_); }

  private:
    int id_;
};

} // namespace

std::string FindStageChecker() {
    // The page's own site serves the checker's module beside the game's.
    return "zembrak-stagecheck";
}

std::unique_ptr<CheckerJob> StartCheckerJob(const CheckerCall& call, std::string& /*error*/) {
    const int id = zembrak_checker_new();
    // The program's name is the worker's own.
    for (std::size_t i = 1; i < call.args.size(); ++i) {
        zembrak_checker_add(id, 0, call.args[i].c_str());
    }
    for (const std::string& path : call.reads) {
        zembrak_checker_add(id, 1, path.c_str());
    }
    for (const std::string& path : call.writes) {
        zembrak_checker_add(id, 2, path.c_str());
    }
    // Once handed to the worker, the files it only reads are the page's again.
    zembrak_checker_go(id, call.errorsInReport ? 1 : 0);
    for (const std::string& file : call.removeAtEnd) {
        std::remove(file.c_str());
    }
    return std::make_unique<WorkerCheckerJob>(id);
}
