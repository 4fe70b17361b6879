// Watches the largest single allocation made through operator new while a watch is open.
#include "support/LargestAllocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Atomic because any thread may allocate while a watch is open.
std::atomic<bool> watching{false};
std::atomic<std::size_t> largest{0};

void Note(std::size_t size) {
    if (watching.load(std::memory_order_relaxed)) {
        std::size_t seen = largest.load(std::memory_order_relaxed);
        // On a failed exchange `seen` takes the newer value, so a larger size from another thread
        // is never overwritten.
        while (size > seen && !largest.compare_exchange_weak(seen, size)) {
        }
    }
}
} // namespace

void BeginAllocationWatch() {
    // Cleared before the flag goes up, so nothing the new watch notes is wiped.
    largest = 0;
    watching = true;
}

std::size_t EndAllocationWatch() {
    watching = false;
    return largest;
}

void* operator new(std::size_t size) {
    Note(size);
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    // Forwards to the single form, which notes the size once.
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
