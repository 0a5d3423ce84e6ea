// Feeds arbitrary bytes to the zip reader as Moodle's download, and the zips inside it as a
// pupil's, three deep. Besides crashes and sanitizer reports it checks the reader's promises:
// no entry of an archive that opens leads out of it; no entry unpacks more than it may; what
// all of them unpack together stays within the budget, and once the budget is used up every
// further entry is refused.
#include "fuzz/promise_check.h"
#include "grading/zip_archive.h"

#include <cstdint>
#include <memory>
#include <string>

using bandomat::fuzz::check;

namespace {

using namespace bandomat::grading;

constexpr std::size_t kMaxEntryBytes = 64 * 1024;

struct Reading {
    UnpackBudget budget{256 * 1024, 0};
    std::uint64_t unpacked = 0; // the bytes handed out
    bool stopped = false;
};

void readArchive(std::shared_ptr<const std::string> bytes, int depth, Reading& reading) {
    const ZipOpening opening = ZipOpening::fromBytes(std::move(bytes), "abgaben.zip");
    check(opening.archive != nullptr || !opening.error.empty(), "a refusal says why");
    if (!opening.archive) {
        return;
    }
    const ZipArchive& archive = *opening.archive;
    for (std::size_t i = 0; i < archive.entries().size(); ++i) {
        const ArchiveEntry& entry = archive.entries()[i];
        check(entryNameIsSafe(entry.name) && !entry.name.empty() && entry.name.front() != '/',
              "every entry stays inside the archive");
        check(entry.name.find("//") == std::string::npos, "names have no empty component");
        if (entry.folder) {
            continue;
        }
        const bool inner = isZipName(entry.name) && depth < kMaxArchiveDepth;
        const std::size_t most =
            inner ? static_cast<std::size_t>(reading.budget.limit) : kMaxEntryBytes;
        Unpacked unpacked = archive.unpack(i, most, reading.budget);
        check(unpacked.kind == Unpacked::Kind::Done || !unpacked.error.empty(),
              "an entry not unpacked says why");
        check(unpacked.kind == Unpacked::Kind::Done || unpacked.bytes.empty(),
              "an entry not unpacked gives no bytes");
        check(!reading.stopped || unpacked.kind == Unpacked::Kind::OverBudget,
              "a budget used up stays used up");
        check(unpacked.bytes.size() <= most, "no entry unpacks more than it may");
        reading.unpacked += unpacked.bytes.size();
        check(reading.unpacked <= reading.budget.limit, "all entries within the budget");
        if (unpacked.kind == Unpacked::Kind::OverBudget) {
            reading.stopped = true;
        }
        if (inner && unpacked.kind == Unpacked::Kind::Done) {
            readArchive(std::make_shared<const std::string>(std::move(unpacked.bytes)), depth + 1,
                        reading);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reading reading;
    readArchive(std::make_shared<const std::string>(reinterpret_cast<const char*>(data), size), 1,
                reading);
    return 0;
}
