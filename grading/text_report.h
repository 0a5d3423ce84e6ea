// The table of a class check as text for the terminal.
#pragma once

#include "grading/class_check.h"

#include <string>

namespace bandomat::grading {

// Rows of files, columns of cases marked by how each ended (caseMark), a total per file and per
// case, the legend, then one line per file: how many cases it passed and, for each reason, the
// cases it failed for it. With `details`, below that for every failed case the expected and the
// actual tape, the end and the steps.
std::string checkText(const ClassCheck& check, bool details = false);

// A file's line without its name: "3 von 5 Fällen bestanden; Fall 2, 4, 5: hält nie (Zyklus)",
// each reason once with the cases it covers.
std::string fileSummary(const ClassCheck& check, const FileOutcome& file);

} // namespace bandomat::grading
