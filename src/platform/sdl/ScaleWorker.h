// A thread of its own for the scaling of a fitted picture, which runs while the game's thread waits for
// the frame's time to show it: the game's thread never scales.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class ScaleWorker {
  public:
    ~ScaleWorker();
    // Starts `job` on the worker; the last one must have been waited for.
    void Start(std::function<void()> job);
    // Returns once the job started last is done (at once when none is under way).
    void Wait();

  private:
    void Run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> job_;
    bool busy_ = false;
    bool ending_ = false;
    std::thread thread_;
};
