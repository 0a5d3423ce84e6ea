// A grading sheet read from its file.
#include "grading/grading_sheet_file.h"

#include "files/file_system.h"

namespace bandomat::grading {

namespace {

// A course's sheet is a few hundred kilobytes; this leaves room for any class.
constexpr std::size_t kMaxSheetBytes = 16u << 20;

} // namespace

SheetReading readGradingSheetFile(const std::string& path) {
    FileBytes file = readRegularFile(path, kMaxSheetBytes);
    if (!file.ok()) {
        SheetReading reading;
        reading.error =
            file.fault.kind == FileFault::Kind::TooLarge
                ? path + ": Die Bewertungstabelle ist zu groß: " + std::to_string(file.fault.size) +
                      " Bytes, erlaubt sind höchstens " + std::to_string(kMaxSheetBytes)
                : fileFaultReason(file.fault, path, /*reading=*/true);
        return reading;
    }
    SheetReading reading = readGradingSheet(std::move(file.bytes));
    if (!reading.sheet) {
        reading.error = path + ": " + reading.error;
    }
    return reading;
}

} // namespace bandomat::grading
