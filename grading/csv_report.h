// The table of a class check for a spreadsheet: semicolons, UTF-8 with a byte order mark, CR LF
// line ends, the totals of each file and of each case as "3 von 4", and the failed cases below it
// after an empty line. A tape such as 0100 may become the number 100 in a spreadsheet that opens
// it; the xlsx report keeps it.
#pragma once

#include "grading/class_check.h"
#include "grading/model_compare.h"

#include <string>

namespace bandomat::grading {

std::string checkCsv(const ClassCheck& check);

// A comparison as such a table: a row per machine file with its agreed words, "x von y" and its
// shortest counterexample.
std::string compareCsv(const ModelComparison& comparison);

} // namespace bandomat::grading
