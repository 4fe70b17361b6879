// The scaling thread: started with the first fitted picture, ended with the program.
#include "platform/sdl/ScaleWorker.h"

// A job already running is finished before the join returns; one not yet taken up is dropped.
ScaleWorker::~ScaleWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void ScaleWorker::Start(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        job_ = std::move(job);
        busy_ = true;
        // The new thread blocks on the mutex held here, then finds the job already set, so it
        // cannot miss the notification.
        if (!thread_.joinable())
            thread_ = std::thread([this] { Run(); });
    }
    changed_.notify_all();
}

void ScaleWorker::Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
}

void ScaleWorker::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return ending_ || (busy_ && job_); });
        if (ending_)
            return;
        std::function<void()> job = std::move(job_);
        job_ = nullptr;
        // Run without the lock, so Wait can take the mutex and sleep meanwhile; busy_ stays true
        // until the job returns.
        lock.unlock();
        job();
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}
