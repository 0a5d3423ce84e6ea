// A class check or a comparison as an Excel workbook (.xlsx): the grid with its marks in
// coloured cells on the first sheet, the failures on the second. Tapes are text cells, so that
// 0100 stays 0100 in the spreadsheet.
#pragma once

#include "grading/class_check.h"
#include "grading/model_compare.h"

#include <optional>
#include <string>

namespace bandomat::grading {

// The workbook's bytes; nullopt when it could not be made (no room for its temporary file).
std::optional<std::string> checkXlsx(const ClassCheck& check);
std::optional<std::string> compareXlsx(const ModelComparison& comparison,
                                       const std::string& modelPath);

} // namespace bandomat::grading
