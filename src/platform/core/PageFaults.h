// Mapping a large buffer's memory in one go, before its first use.
#pragma once

#include <cstddef>

// Maps every page of [start, start + bytes) writable now. Touching the pages one by one instead
// takes a fault per 4 KB page, which on a virtual machine can cost ten times the single call; a 640 x 480
// frame is 300 of them. Where the system cannot, the pages are mapped on first touch as usual.
void MapPagesNow(void* start, std::size_t bytes);
