// Files read ahead on another thread: each result waits on a shelf under its path until its load takes it.
#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

template <typename Result> class ReadAheadShelf {
  public:
    // Before the reading starts: a load of `path` from now on waits for its result instead of reading.
    void Expect(const std::string& path) {
        std::lock_guard lock(mutex_);
        entries_.try_emplace(path);
    }

    // From a reading thread that holds back until its results are wanted: until someone says so, or a
    // load must wait for one of them.
    void WaitUntilWanted() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return wanted_; });
    }
    void Want() {
        {
            std::lock_guard lock(mutex_);
            wanted_ = true;
        }
        changed_.notify_all();
    }

    // From the reading thread.
    void Put(const std::string& path, Result&& result) {
        {
            std::lock_guard lock(mutex_);
            entries_[path] = std::move(result);
        }
        changed_.notify_all();
    }

    // The result read ahead for `path`, waited for if still being read; nothing when none was expected or
    // it has been taken already, and the caller reads the file itself. Each result is taken once, so a
    // second load of the same file sees the file as it is then.
    std::optional<Result> Take(const std::string& path) {
        std::unique_lock lock(mutex_);
        const auto found = entries_.find(path);
        if (found == entries_.end()) {
            return std::nullopt;
        }
        if (!found->second.has_value() && !wanted_) {
            wanted_ = true;
            changed_.notify_all();
        }
        changed_.wait(lock, [&] { return found->second.has_value(); });
        std::optional<Result> result = std::move(found->second);
        entries_.erase(found);
        return result;
    }

    // Whether a load of `path` would find a result here, read or still being read.
    bool Expects(const std::string& path) {
        std::lock_guard lock(mutex_);
        return entries_.count(path) != 0;
    }

    // The result for `path` if it has been read, taken as Take takes it; nothing, without waiting, when it
    // has not been read yet or was never expected.
    std::optional<Result> TakeIfRead(const std::string& path) {
        std::lock_guard lock(mutex_);
        const auto found = entries_.find(path);
        if (found == entries_.end() || !found->second.has_value()) {
            return std::nullopt;
        }
        std::optional<Result> result = std::move(found->second);
        entries_.erase(found);
        return result;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_; // a result put, or the results wanted
    std::map<std::string, std::optional<Result>> entries_;
    bool wanted_ = false;
};
