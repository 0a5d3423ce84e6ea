// A workbook's cells read back for a test, with openpyxl (python3-openpyxl): each sheet a list of
// rows, each row its cells' texts ("" for an empty cell, numbers as Python prints them).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bandomat::testing {

using SheetCells = std::vector<std::vector<std::string>>;

// The sheets of the workbook in `bytes` by name; nullopt when openpyxl is not there.
std::optional<std::map<std::string, SheetCells>> workbookCells(const std::string& bytes);

} // namespace bandomat::testing
