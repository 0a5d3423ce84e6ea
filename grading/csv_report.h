// The table of a class check for a spreadsheet: semicolons, UTF-8 with a byte order mark, CR LF
// line ends, totals as "3 von 4", and the failed cases below it after an empty line.
#pragma once

#include "grading/class_check.h"

#include <string>

namespace bandomat::grading {

std::string checkCsv(const ClassCheck& check);

} // namespace bandomat::grading
