// The resident memory of the process.
#include "tests/support/resident_memory.h"

#include <unistd.h>

#include <fstream>

namespace test_support {

std::int64_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t size = 0;
    std::int64_t resident = 0;
    if (!(statm >> size >> resident)) {
        return 0;
    }
    return resident * sysconf(_SC_PAGESIZE);
}

} // namespace test_support
