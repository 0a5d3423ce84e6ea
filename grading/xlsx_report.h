// A class check or a comparison as an Excel workbook (.xlsx): the grid with its marks in
// coloured cells on the first sheet, the failures on the second. Tapes are text cells, so that
// 0100 stays 0100 in the spreadsheet.
#pragma once

#include "grading/class_check.h"
#include "grading/model_compare.h"

#include <cstdint>
#include <optional>
#include <string>

namespace bandomat::grading {

// How large a sheet may be: Excel's limits (smaller ones for a test).
struct SheetLimits {
    std::int64_t rows = 1'048'576;
    std::int64_t columns = 16'384;
};

// The workbook's bytes, made in a temporary file beside `target`, the file they are meant for
// (without one, in the folder for temporary files). Nullopt when it could not be made; then
// *reason (when given) says why in German, without a full stop. Nothing is left out without a
// word: a check with more cases than a sheet has columns gets its grid turned (a row per case,
// a column per file), failures and counterexamples beyond a sheet's rows go on to further
// sheets ("Fehler 2"), a text longer than a cell holds ends in "…", and a result that fits no
// sheet (or a cell that cannot be written) is refused with its reason.
std::optional<std::string> checkXlsx(const ClassCheck& check, const std::string& target = {},
                                     std::string* reason = nullptr, const SheetLimits& limits = {});
std::optional<std::string> compareXlsx(const ModelComparison& comparison,
                                       const std::string& modelPath, const std::string& target = {},
                                       std::string* reason = nullptr,
                                       const SheetLimits& limits = {});

} // namespace bandomat::grading
