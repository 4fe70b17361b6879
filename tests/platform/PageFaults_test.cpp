// Mapping a buffer's pages ahead of use changes no byte of it, nor of what shares its first and last pages.
#include "platform/core/PageFaults.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

TEST(PageFaults, MappingPagesNowKeepsEveryByte) {
    std::vector<unsigned char> memory(5 * 4096 + 123);
    std::iota(memory.begin(), memory.end(), static_cast<unsigned char>(7));
    const std::vector<unsigned char> before = memory;
    // A buffer that starts and ends mid-page, between bytes that belong to others.
    MapPagesNow(memory.data() + 1000, 3 * 4096 + 77);
    MapPagesNow(memory.data() + 5, 0);
    MapPagesNow(nullptr, 4096);
    EXPECT_EQ(memory, before);
}

} // namespace
