#include "core/numbers.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace bandomat {

std::string numberText(std::int64_t value) {
    if (value < 0) {
        return "-" + std::to_string(-(value + 1) + 1);
    }
    return " " + std::to_string(value);
}

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

double leadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    const std::size_t mantissaStart = i;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
        }
    }
    const std::size_t mantissaEnd = i;
    // A lone sign or a lone full stop is no number.
    bool hasDigit = false;
    for (std::size_t k = mantissaStart; k < mantissaEnd; ++k) {
        hasDigit = hasDigit || isDigit(text[k]);
    }
    if (!hasDigit) {
        return 0.0;
    }
    // An exponent counts only when digits follow its letter (and optional sign).
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t k = i + 1;
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) {
            ++k;
        }
        if (k < text.size() && isDigit(text[k])) {
            while (k < text.size() && isDigit(text[k])) {
                ++k;
            }
            i = k;
        }
    }
    // from_chars ignores the locale (a window may have switched it to a decimal comma) but
    // takes no plus sign, so the sign is handled here.
    std::size_t from = start;
    const bool negative = text[from] == '-';
    if (text[from] == '+' || text[from] == '-') {
        ++from;
    }
    double value = 0.0;
    const auto result = std::from_chars(text.data() + from, text.data() + i, value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: as strtod would, give infinity or zero.
        const std::string_view number = text.substr(from, i - from);
        const auto e = number.find_first_of("eE");
        const bool tiny =
            e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-';
        value = tiny ? 0.0 : HUGE_VAL;
    }
    return negative ? -value : value;
}

double roundHalfEven(double value) {
    if (!std::isfinite(value)) {
        return value;
    }
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff > 0.5) {
        return floor + 1.0;
    }
    if (diff < 0.5) {
        return floor;
    }
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

} // namespace bandomat
