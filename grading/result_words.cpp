// The score and "nicht geprüft" as every report words them.
#include "grading/result_words.h"

namespace bandomat::grading {

std::string ofText(std::int64_t part, std::int64_t all) {
    return std::to_string(part) + " von " + std::to_string(all);
}

std::string notCheckedText(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " Datei " : " Dateien ") +
           std::string(kNotChecked);
}

} // namespace bandomat::grading
