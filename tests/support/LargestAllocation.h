// Watches the largest single allocation made through operator new while a watch is open
// (support/Allocations.cpp).
#pragma once

#include <cstddef>

void BeginAllocationWatch();
// The largest request since BeginAllocationWatch, in bytes.
std::size_t EndAllocationWatch();

// The most bytes held at once, through operator new, since BeginHeldWatch: blocks allocated in the watch
// count while they live, so a loader's working buffers show beside what it keeps. Blocks older than the
// watch and freed during it lower the count, so the figure never overstates.
void BeginHeldWatch();
std::size_t EndHeldWatch();
