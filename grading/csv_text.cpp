// Quoting and formula-proofing of CSV fields.
#include "grading/csv_text.h"

namespace bandomat::grading {

// Adds the outer quotes whether needed or not: a"b becomes "a""b", an empty text "".
std::string quotedCsvField(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    return out + "\"";
}

std::string withoutFormula(std::string text) {
    // Only the first character decides: -5 becomes '-5, while 3-5 stays as it is.
    if (!text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@' ||
                          text[0] == '\t' || text[0] == '\r')) {
        text.insert(text.begin(), '\'');
    }
    return text;
}

} // namespace bandomat::grading
