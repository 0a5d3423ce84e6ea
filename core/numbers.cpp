// Number texts, leading numbers and rounding halves to even.
#include "core/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <locale>
#include <sstream>
#include <string>

namespace bandomat {

std::string numberText(std::int64_t value) {
    if (value < 0) {
        // The magnitude in unsigned arithmetic, where it exists for the smallest value too.
        return "-" + std::to_string(0U - static_cast<std::uint64_t>(value));
    }
    return " " + std::to_string(value);
}

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The power of ten of the first significant digit of a number without sign ("123" gives 2,
// "0.05" gives -2, "5e-7" gives -7); a very long exponent saturates. -1 for a number that is 0.
std::int64_t decimalMagnitude(std::string_view number) {
    const std::size_t e = std::min(number.find_first_of("eE"), number.size());
    const std::string_view mantissa = number.substr(0, e);
    const std::size_t dot = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) {
        return -1;
    }
    std::int64_t magnitude = first < dot ? static_cast<std::int64_t>(dot - first - 1)
                                         : -static_cast<std::int64_t>(first - dot);
    if (e < number.size()) {
        constexpr std::int64_t kSaturated = 1'000'000'000;
        std::size_t k = e + 1;
        const bool negative = k < number.size() && number[k] == '-';
        if (k < number.size() && (number[k] == '+' || number[k] == '-')) {
            ++k;
        }
        std::int64_t exponent = 0;
        for (; k < number.size() && exponent < kSaturated; ++k) {
            exponent = exponent * 10 + (number[k] - '0');
        }
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude;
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
    std::size_t from = start;
    const bool negative = text[from] == '-';
    if (text[from] == '+' || text[from] == '-') {
        ++from;
    }
    const std::string_view number = text.substr(from, i - from);
    double value = 0.0;
    if (number.size() <= 15 && std::all_of(number.begin(), number.end(), isDigit)) {
        // The common case, a whole number of at most 15 digits: exact in a double.
        std::int64_t whole = 0;
        for (const char c : number) {
            whole = whole * 10 + (c - '0');
        }
        value = static_cast<double>(whole);
    } else {
        // The classic locale, whatever the process's (a window may have switched it to a
        // decimal comma); the stream rounds as strtod does.
        std::istringstream in{std::string(number)};
        in.imbue(std::locale::classic());
        in >> value;
        if (in.fail()) {
            // Too large for a double: as strtod would, give infinity; a number too small
            // comes back as strtod gives it, zero or subnormal. The number's power of ten
            // tells which ("1000...0e-5" is large with a negative exponent).
            value = decimalMagnitude(number) >= 0 ? HUGE_VAL : 0.0;
        }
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
