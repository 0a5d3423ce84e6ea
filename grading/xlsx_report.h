// A class check or a comparison as an Excel workbook (.xlsx): the grid with its marks in
// coloured cells on the first sheet, the failures on the second. Tapes are text cells, so that
// 0100 stays 0100 in the spreadsheet.
#pragma once

#include "grading/class_check.h"
#include "grading/model_compare.h"

#include <optional>
#include <string>

namespace bandomat::grading {

// The workbook's bytes, made in a temporary file beside `target`, the file they are meant for
// (without one, in the folder for temporary files). Nullopt when it could not be made; then
// *reason (when given) says why in German, without a full stop.
std::optional<std::string> checkXlsx(const ClassCheck& check, const std::string& target = {},
                                     std::string* reason = nullptr);
std::optional<std::string> compareXlsx(const ModelComparison& comparison,
                                       const std::string& modelPath, const std::string& target = {},
                                       std::string* reason = nullptr);

} // namespace bandomat::grading
