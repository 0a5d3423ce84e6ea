// The grading sheet a teacher downloaded, read from its file for bandomat-cli and the checking
// window alike.
#pragma once

#include "grading/moodle_sheet.h"

#include <string>

namespace bandomat::grading {

// The sheet at `path`; without one, the German reason (the file's fault, or what is wrong in it,
// after the path).
SheetReading readGradingSheetFile(const std::string& path);

} // namespace bandomat::grading
