// Feeds arbitrary bytes to the reader of Moodle's grading sheet and fills what it reads with
// the grades of two submissions. Besides crashes and sanitizer reports it checks the sheet's
// promises: the filled sheet reads back with as many rows as the original, and a sheet whose
// rows no submission belongs to comes back byte for byte.
#include "fuzz/promise_check.h"
#include "grading/moodle_sheet.h"

#include <cstdint>
#include <string>

using bandomat::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace bandomat::grading;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const SheetReading reading = readGradingSheet(bytes);
    if (!reading.sheet) {
        check(!reading.error.empty(), "a sheet or a reason");
        return 0;
    }
    const FilledSheet untouched = fillGradingSheet(*reading.sheet, {});
    check(untouched.bytes == bytes, "a sheet without submissions comes back as it was");
    const FilledSheet filled = fillGradingSheet(
        *reading.sheet, {{"A_1_assignsubmission_file_/a.tur", 3, 4, "a.tur: 3 von 4"},
                         {"B_2_assignsubmission_file_b.tur", 0, 4, "b \"zitiert\",\nzwei"}});
    const SheetReading again = readGradingSheet(filled.bytes);
    check(again.sheet.has_value(), "the filled sheet reads back");
    check(again.sheet->rows.size() == reading.sheet->rows.size(), "as many rows as before");
    return 0;
}
