// The resident set size of this process, for the soak tests and the memory benchmarks.
#pragma once

#include <cstdint>

namespace test_support {

// Resident set size in bytes, from /proc/self/statm; 0 when it cannot be read.
std::int64_t residentBytes();

} // namespace test_support
