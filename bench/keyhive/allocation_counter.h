#pragma once

#include <cstdint>

// Counts heap allocations of every thread of the process while counting is on.
void startCountingAllocations();
uint64_t stopCountingAllocations();
