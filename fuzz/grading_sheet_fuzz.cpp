// Feeds arbitrary bytes to the reader of Moodle's grading sheet and fills what it reads with
// the grades of two submissions, keeping grades given and overwriting them. Besides crashes and
// sanitizer reports it checks the sheet's promises: a sheet whose rows no submission belongs to
// comes back byte for byte; the filled sheet reads back in the same dialect with as many rows;
// every field the grades do not touch, every line end and every row whose grade may not be
// changed stays byte for byte.
#include "fuzz/promise_check.h"
#include "grading/moodle_sheet.h"

#include <algorithm>
#include <cstdint>
#include <string>

using bandomat::fuzz::check;

namespace {

using namespace bandomat::grading;

bool locked(const GradingSheet& sheet, std::size_t row) {
    if (sheet.changeableColumn < 0 ||
        static_cast<std::size_t>(sheet.changeableColumn) >= sheet.rows[row].size()) {
        return false;
    }
    std::string answer = sheet.rows[row][sheet.changeableColumn];
    answer.erase(std::remove(answer.begin(), answer.end(), ' '), answer.end());
    std::transform(answer.begin(), answer.end(), answer.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return answer == "nein" || answer == "no";
}

void checkFilled(const GradingSheet& sheet, const FilledSheet& filled) {
    const SheetReading again = readGradingSheet(filled.bytes);
    check(again.sheet.has_value(), "the filled sheet reads back");
    const GradingSheet& back = *again.sheet;
    check(back.rows.size() == sheet.rows.size(), "as many rows as before");
    check(back.gaps == sheet.gaps, "the same line ends and byte order mark");
    check(back.dialect.delimiter == sheet.dialect.delimiter, "the same delimiter");
    check(back.dialect.decimalSeparator == sheet.dialect.decimalSeparator,
          "the same decimal separator");
    check(sheet.dialect.encoding == SheetEncoding::Windows1252 ||
              back.dialect.encoding == sheet.dialect.encoding,
          "UTF-8 stays UTF-8");
    for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
        check(locked(sheet, r) <= (back.rowBytes[r] == sheet.rowBytes[r]),
              "a row whose grade may not be changed stays as it was");
        for (std::size_t f = 0; f < sheet.fieldRanges[r].size(); ++f) {
            if (static_cast<int>(f) != sheet.gradeColumn &&
                static_cast<int>(f) != sheet.feedbackColumn) {
                check(f < back.fieldRanges[r].size() && back.rawField(r, f) == sheet.rawField(r, f),
                      "a field the grades do not touch stays as it was");
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const SheetReading reading = readGradingSheet(bytes);
    if (!reading.sheet) {
        check(!reading.error.empty(), "a sheet or a reason");
        return 0;
    }
    for (const bool overwrite : {false, true}) {
        const FilledSheet untouched = fillGradingSheet(*reading.sheet, {}, {overwrite});
        check(untouched.bytes == bytes, "a sheet without submissions comes back as it was");
        const FilledSheet filled = fillGradingSheet(
            *reading.sheet,
            {{"A_1_assignsubmission_file_/a.tur", 3, 4, "a.tur: 3 von 4 Fällen"},
             {"B_2_assignsubmission_file_b.tur", 0, 4, "b \"zitiert\";\tzwei,\nΩ"}},
            {overwrite});
        checkFilled(*reading.sheet, filled);
    }
    return 0;
}
