// The table of a class check as text for the terminal.
#pragma once

#include "grading/class_check.h"

#include <string>

namespace bandomat::grading {

// Rows of files, columns of cases (✓ / ✗), a total per file and per case, and below the table
// for every failed case the expected and the actual tape, the end and the steps.
std::string checkText(const ClassCheck& check);

} // namespace bandomat::grading
