// Zip archives made in memory for the tests, as Moodle's own zip library makes them: names as
// given (UTF-8 marked as such), deflated, every entry dated 14 December 2026, so that the same
// entries give the same bytes.
#pragma once

#include <string>
#include <vector>

namespace bandomat::testing {

struct ZipItem {
    std::string name; // a name ending in "/" is a folder entry
    std::string bytes;
};

std::string makeZip(const std::vector<ZipItem>& items);

// The archive with the uncompressed size of every entry declared as `size`, in the local and
// the central header alike: a zip bomb that lies about what it unpacks.
std::string withDeclaredSizes(std::string zip, unsigned size);

} // namespace bandomat::testing
