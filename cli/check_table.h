// The table of a class check in its three forms: text for the terminal, CSV for a spreadsheet
// (semicolons, UTF-8 with a byte order mark, CR LF line ends) and JSON.
#pragma once

#include "cli/class_check.h"

#include <string>

namespace bandomat::cli {

// Rows of files, columns of cases (✓ / ✗), a total per file and per case, and below the table
// for every failed case the expected and the actual tape, the end and the steps.
std::string checkText(const ClassCheck& check);

std::string checkCsv(const ClassCheck& check);

std::string checkJson(const ClassCheck& check);

} // namespace bandomat::cli
