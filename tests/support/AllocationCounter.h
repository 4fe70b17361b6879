// Counts heap allocations made by the calling thread while counting is switched on.
#pragma once

#include <cstddef>

// The test binary replaces the C allocation functions (under AddressSanitizer, which has its own, only the
// global operator new); counting is off until a test switches it on, and only the thread that switched it
// on is counted (the platform may have threads of its own).
class AllocationCount {
  public:
    AllocationCount();
    ~AllocationCount();
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    // Runs `work` with counting on.
    template <typename Work> void Count(Work&& work) {
        Resume();
        work();
        Pause();
    }

    long Allocations() const;
    // The size asked for by the first allocation counted, to tell where it came from.
    std::size_t FirstSize() const;

  private:
    void Resume();
    void Pause();
};
