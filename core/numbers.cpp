// Number texts, leading numbers and rounding halves to even.
#include "core/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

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
        // Too large or too small for a double: as strtod would, give infinity or zero. The
        // number's power of ten tells which ("0.000...01" is tiny without an exponent, and
        // "1000...0e-5" large with a negative one).
        value = decimalMagnitude(text.substr(from, i - from)) >= 0 ? HUGE_VAL : 0.0;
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
