// Texts as the CSV files of the reports carry them: a field in quotes, and a text a spreadsheet
// would take for a formula made harmless.
#pragma once

#include <string>

namespace bandomat::grading {

// The text in double quotes, each quote inside doubled.
std::string quotedCsvField(const std::string& text);

// The text with an apostrophe before it when it begins as a formula does (=, +, -, @, a tab or
// a carriage return), so that a file name cannot run a formula in the teacher's spreadsheet.
std::string withoutFormula(std::string text);

} // namespace bandomat::grading
