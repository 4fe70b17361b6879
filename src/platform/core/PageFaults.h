// Mapping a large buffer's memory in one go, before its first use.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// Maps every page of [start, start + bytes) writable now. Touching the pages one by one instead
// takes a fault per 4 KB page, which on a virtual machine can cost ten times the single call; a 640 x 480
// frame is 300 of them. Where the system cannot, the pages are mapped on first touch as usual.
inline void MapPagesNow(void* start, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    if (start == nullptr || bytes == 0) {
        return;
    }
    // Out to whole pages: mapping the pages a buffer shares with its neighbours changes none of their bytes.
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto from = reinterpret_cast<std::uintptr_t>(start) / page * page;
    const auto to = (reinterpret_cast<std::uintptr_t>(start) + bytes + page - 1) / page * page;
    madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#else
    (void)start;
    (void)bytes;
#endif
}

// Makes room for `count` elements with the new memory mapped in one go, for a large buffer about to be
// filled: pictures, sounds and files as they load.
template <typename T> void ReserveMapped(std::vector<T>& buffer, std::size_t count) {
    if (count > buffer.capacity()) {
        buffer.reserve(count);
        MapPagesNow(buffer.data(), count * sizeof(T));
    }
}
