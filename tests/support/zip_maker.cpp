// Zip archives made in memory through libzip.
#include "tests/support/zip_maker.h"

#include <zip.h>

#include <cstdint>
#include <stdexcept>

namespace bandomat::testing {

// Builds an archive in a memory buffer that libzip grows, then reads the finished bytes back out
// of it. The entries, their fixed time and zip_close must come before the read, as closing is what
// writes the archive into the buffer.
std::string makeZip(const std::vector<ZipItem>& items) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    // Closing the archive gives up its hold on the buffer; this second reference keeps it readable
    // afterwards.
    zip_source_keep(buffer);
    zip_t* zip = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (zip == nullptr) {
        throw std::runtime_error("zip_open_from_source");
    }
    constexpr time_t kDate = 1797242400; // 14 December 2026, 10:00 UTC
    for (const ZipItem& item : items) {
        zip_int64_t index = -1;
        if (!item.name.empty() && item.name.back() == '/') {
            index = zip_dir_add(zip, item.name.c_str(), ZIP_FL_ENC_GUESS);
        } else {
            // The last argument 0 leaves the bytes with the item, so items must live until
            // zip_close has read them.
            zip_source_t* source = zip_source_buffer(zip, item.bytes.data(), item.bytes.size(), 0);
            index = zip_file_add(zip, item.name.c_str(), source, ZIP_FL_ENC_GUESS);
        }
        if (index < 0) {
            throw std::runtime_error("zip_file_add: " + item.name);
        }
        zip_file_set_mtime(zip, static_cast<zip_uint64_t>(index), kDate, 0);
    }
    if (zip_close(zip) != 0) {
        throw std::runtime_error("zip_close");
    }
    zip_stat_t stat;
    zip_source_stat(buffer, &stat);
    std::string bytes(static_cast<std::size_t>(stat.size), '\0');
    zip_source_open(buffer);
    zip_source_read(buffer, bytes.data(), bytes.size());
    zip_source_close(buffer);
    zip_source_free(buffer);
    return bytes;
}

// Overwrites the size fields in place, lowest byte first: 0x01020304 is stored as 04 03 02 01. The
// data and its length stay as they were.
std::string withDeclaredSizes(std::string zip, unsigned size) {
    const auto put = [&](std::size_t at) {
        for (int b = 0; b < 4; ++b) {
            zip[at + static_cast<std::size_t>(b)] = static_cast<char>((size >> (8 * b)) & 0xFF);
        }
    };
    for (std::size_t at = 0; at + 46 <= zip.size(); ++at) {
        if (zip.compare(at, 4, "PK\x03\x04") == 0) {
            put(at + 22); // local header: uncompressed size
        } else if (zip.compare(at, 4, "PK\x01\x02") == 0) {
            put(at + 24); // central header: uncompressed size
        }
    }
    return zip;
}

} // namespace bandomat::testing
