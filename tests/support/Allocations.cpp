// The allocation functions the test binaries replace, behind AllocationCount and the largest-allocation
// watch: the real ones, plus a counter and a note of sizes.
//
// Counting happens in the C functions, which operator new reaches too, so an allocation made by a C
// library (FluidSynth, OpenMP) counts as well as one of ours. AddressSanitizer brings its own C functions,
// so there the count falls back to operator new alone.
#include "support/AllocationCounter.h"
#include "support/LargestAllocation.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>

namespace {

// Shared by every AllocationCount on the thread, so only one can be in use at a time.
thread_local bool counting = false;
thread_local long allocations = 0;
thread_local std::size_t firstSize = 0;

std::atomic<bool> watching{false};
std::atomic<std::size_t> largest{0};

void Count(std::size_t size) {
    if (counting) {
        if (allocations++ == 0) {
            firstSize = size;
        }
    }
}

void Watch(std::size_t size) {
    if (watching.load(std::memory_order_relaxed)) {
        std::size_t seen = largest.load(std::memory_order_relaxed);
        // A failed exchange reloads `seen`. With size 500 over 300, if another thread stores 400
        // first the exchange is tried again; if it stores 600 the loop stops and the larger figure
        // stands.
        while (size > seen && !largest.compare_exchange_weak(seen, size)) {
        }
    }
}

std::atomic<bool> holding{false};
std::atomic<long long> held{0};
std::atomic<long long> mostHeld{0};

// Adds a new block to the held bytes and raises the peak if needed. Null passes through untouched,
// which the nothrow operators rely on.
void* Hold(void* p) {
    if (p != nullptr && holding.load(std::memory_order_relaxed)) {
        // The usable size can exceed the size asked for; Release subtracts the same measure, so a
        // block's share cancels out when it is freed.
        const long long now = held += static_cast<long long>(malloc_usable_size(p));
        long long most = mostHeld.load(std::memory_order_relaxed);
        while (now > most && !mostHeld.compare_exchange_weak(most, now)) {
        }
    }
    return p;
}

void Release(void* p) {
    if (p != nullptr && holding.load(std::memory_order_relaxed)) {
        // The size has to be read before the free. Blocks older than the watch can take the total
        // below zero, hence a signed type.
        held -= static_cast<long long>(malloc_usable_size(p));
    }
    std::free(p);
}

#if defined(__SANITIZE_ADDRESS__)
void CountNew(std::size_t size) {
    Count(size);
}
#else
// Here std::malloc and std::aligned_alloc reach the counting functions below, so counting in
// operator new too would count each block twice.
void CountNew(std::size_t) {}
#endif

void* Allocate(std::size_t size) {
    CountNew(size);
    Watch(size);
    // operator new must give a real pointer even for 0 bytes, while malloc(0) may return null.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return Hold(p);
    }
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    CountNew(size);
    Watch(size);
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc is given a multiple of the alignment: 100 bytes at 64 become (100 + 63) / 64 *
    // 64 = 128.
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, rounded == 0 ? align : rounded)) {
        return Hold(p);
    }
    throw std::bad_alloc();
}

} // namespace

#if !defined(__SANITIZE_ADDRESS__)
extern "C" {
// glibc's own entry points; calling malloc from its replacement would recurse without end.
void* __libc_malloc(std::size_t size) noexcept;
void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
void* __libc_realloc(void* block, std::size_t size) noexcept;
void* __libc_memalign(std::size_t alignment, std::size_t size) noexcept;

void* malloc(std::size_t size) noexcept {
    Count(size);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    Count(count * size);
    return __libc_calloc(count, size);
}
void* realloc(void* block, std::size_t size) noexcept {
    Count(size);
    return __libc_realloc(block, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    Count(size);
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    Count(size);
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** block, std::size_t alignment, std::size_t size) noexcept {
    Count(size);
    void* given = __libc_memalign(alignment, size);
    if (given == nullptr) {
        // This function reports failure by its return value, and *block is written only on
        // success.
        return ENOMEM;
    }
    *block = given;
    return 0;
}
}
#endif

AllocationCount::AllocationCount() {
    allocations = 0;
    firstSize = 0;
}
// Also stops counting when the work threw and Pause was never reached.
AllocationCount::~AllocationCount() {
    counting = false;
}
void AllocationCount::Resume() {
    counting = true;
}
void AllocationCount::Pause() {
    counting = false;
}
long AllocationCount::Allocations() const {
    return allocations;
}
std::size_t AllocationCount::FirstSize() const {
    return firstSize;
}

void BeginAllocationWatch() {
    largest = 0;
    watching = true;
}

std::size_t EndAllocationWatch() {
    watching = false;
    return largest;
}

void BeginHeldWatch() {
    held = 0;
    mostHeld = 0;
    holding = true;
}

std::size_t EndHeldWatch() {
    holding = false;
    // The peak starts at 0 and only rises, so the cast never meets a negative value.
    return static_cast<std::size_t>(mostHeld.load());
}

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// Cannot go through Allocate, which throws; a failure has to come back as null.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    CountNew(size);
    Watch(size);
    return Hold(std::malloc(size == 0 ? 1 : size));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    CountNew(size);
    Watch(size);
    return Hold(std::malloc(size == 0 ? 1 : size));
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}

// Plain and aligned blocks alike come from functions whose memory free takes back, so each form of
// delete ends in Release and ignores the size and alignment passed.
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}
