// Mapping a large buffer's memory in one go, before its first use.
#include "platform/core/PageFaults.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

void MapPagesNow(void* start, std::size_t bytes) {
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
