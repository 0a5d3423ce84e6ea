// What the reader and the writer of machine files agree on about a field's text.
#pragma once

#include <string_view>

namespace bandomat {

// A field of digits alone, which the reader gives back as its plain decimal number.
inline bool isAllDigits(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

} // namespace bandomat
