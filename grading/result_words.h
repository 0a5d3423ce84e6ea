// The words in which every report, the grading sheet and the checking window give a result: a
// score as "3 von 4" and a file that was not checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace bandomat::grading {

// What stands for a file that was not checked (a check called off before it), in place of its
// score.
inline constexpr std::string_view kNotChecked = "nicht geprüft";

// A score: "3 von 4" (rather than "3/4", which a spreadsheet may take for a date).
std::string ofText(std::int64_t part, std::int64_t all);

// How many files were not checked: "1 Datei nicht geprüft", "3 Dateien nicht geprüft".
std::string notCheckedText(std::size_t count);

} // namespace bandomat::grading
