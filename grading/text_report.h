// The table of a class check as text for the terminal.
#pragma once

#include "grading/class_check.h"

#include <cstddef>
#include <string>

namespace bandomat::grading {

// The most cases a text report shows as a grid.
inline constexpr std::size_t kGridCases = 20;
// With more cases: the failed cases shown below each file's line (without --details).
inline constexpr std::size_t kFirstFailedCases = 3;
// The case numbers a file's line names for one reason.
inline constexpr std::size_t kNamedCases = 10;

// Up to kGridCases cases: the cases, rows of files and columns of cases marked by how each ended
// (caseMark), a total per file and per case, the legend, then one line per file: how many cases
// it passed and, for each reason, the cases it failed for it. With more cases no grid: one line
// per file and below it its first failed cases. With `details`, at the end for every failed case
// the expected and the actual tape, the end and the steps.
std::string checkText(const ClassCheck& check, bool details = false);

// A file's line without its name: "3 von 5 Fällen bestanden; Fall 2, 4, 5: hält nie (Zyklus)",
// each reason once with the cases it covers (the first kNamedCases of them, then "und 7
// weitere").
std::string fileSummary(const ClassCheck& check, const FileOutcome& file);

} // namespace bandomat::grading
