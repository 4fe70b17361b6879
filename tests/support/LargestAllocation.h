// Watches the largest single allocation made through operator new while a watch is open (support/Allocations.cpp).
#pragma once

#include <cstddef>

void BeginAllocationWatch();
// The largest request since BeginAllocationWatch, in bytes.
std::size_t EndAllocationWatch();
