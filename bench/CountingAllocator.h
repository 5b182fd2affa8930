#pragma once

#include <cstdint>

namespace bench {

// Heap allocations made through operator new since the program started; the bench
// executable replaces the global operator new to count them.
int64_t HeapAllocationCount();

}  // namespace bench
