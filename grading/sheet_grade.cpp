// Exact grade arithmetic: products of two 64-bit numbers kept in 128 bits of two halves.
#include "grading/sheet_grade.h"

#include <algorithm>

namespace bandomat::grading {

namespace {

// Grades are computed without floating point: a text becomes units and a count of decimals, the
// units are multiplied by the passed count into 128 bits, and long division brings the result back
// to 64 bits before rounding. The same wide product compares two shares by cross-multiplication.
// The limits enforced while reading a maximum grade keep the later steps within 64 bits, so a
// number built elsewhere must respect them too.
struct Wide {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
};

Wide product(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t aLow = a & 0xFFFFFFFFu;
    const std::uint64_t aHigh = a >> 32;
    const std::uint64_t bLow = b & 0xFFFFFFFFu;
    const std::uint64_t bHigh = b >> 32;
    const std::uint64_t lowLow = aLow * bLow;
    const std::uint64_t highLow = aHigh * bLow;
    const std::uint64_t lowHigh = aLow * bHigh;
    // Three values below 2^32 are added, so the sum fits; its upper half is the carry that goes
    // into `high`. For a = b = 2^32 + 1 the middle is 2, giving high 1 and low 2^33 + 1.
    const std::uint64_t middle = (lowLow >> 32) + (highLow & 0xFFFFFFFFu) + (lowHigh & 0xFFFFFFFFu);
    Wide w;
    w.low = (middle << 32) | (lowLow & 0xFFFFFFFFu);
    w.high = aHigh * bHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32);
    return w;
}

bool less(const Wide& a, const Wide& b) {
    return a.high != b.high ? a.high < b.high : a.low < b.low;
}

struct Division {
    std::uint64_t quotient = 0;
    std::uint64_t remainder = 0;
};

// a x b / c for a quotient that fits into 64 bits, bit by bit.
Division productDividedBy(std::uint64_t a, std::uint64_t b, std::uint64_t c) {
    // Needs c above 0. The caller keeps b at most c, so the quotient is no larger than a and no
    // bit is lost.
    const Wide n = product(a, b);
    Division d;
    std::uint64_t remainder = 0;
    for (int bit = 127; bit >= 0; --bit) {
        // The shift may push the top bit out. The true remainder is then above any c, so c must be
        // subtracted even if the 64 bits left look smaller; the unsigned wrap yields the right
        // difference.
        const bool carry = (remainder >> 63) != 0;
        const std::uint64_t next = bit >= 64 ? (n.high >> (bit - 64)) & 1u : (n.low >> bit) & 1u;
        remainder = (remainder << 1) | next;
        d.quotient <<= 1;
        if (carry || remainder >= c) {
            remainder -= c;
            d.quotient |= 1u;
        }
    }
    d.remainder = remainder;
    return d;
}

std::uint64_t powerOfTen(int exponent) {
    std::uint64_t p = 1;
    for (int i = 0; i < exponent; ++i) {
        p *= 10;
    }
    return p;
}

} // namespace

MaximumGrade maximumGradeOf(std::string_view text) {
    MaximumGrade grade;
    // Set first, so that each early return reports it unless a more exact fault replaces it.
    grade.fault = MaximumGradeFault::NotANumber;
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    const std::size_t separator = text.find_first_of(",.");
    std::string_view whole = text.substr(0, separator);
    std::string_view fraction =
        separator == std::string_view::npos ? std::string_view() : text.substr(separator + 1);
    const auto digitsOnly = [](std::string_view s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // One side of the separator may be empty, so "5," and ",5" are read but "," is not. A second
    // separator lands in the fraction and fails as a non-digit.
    if ((whole.empty() && fraction.empty()) || !digitsOnly(whole) || !digitsOnly(fraction)) {
        return grade;
    }
    while (whole.size() > 1 && whole.front() == '0') {
        whole.remove_prefix(1);
    }
    // "10,00" becomes units 10 with 0 decimals, so zeros at the end use up none of the permitted
    // decimals.
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.remove_suffix(1);
    }
    // The largest allowed value has seven digits. Stopping here also keeps the loop below from
    // overflowing on a long row of digits.
    if (whole.size() > 7) {
        return grade;
    }
    std::uint64_t wholeValue = 0;
    for (const char c : whole) {
        wholeValue = wholeValue * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (wholeValue > kMaxMaximumGrade || (wholeValue == kMaxMaximumGrade && !fraction.empty())) {
        return grade;
    }
    // Comes after the range checks, so a number that is both too large and too long is reported as
    // NotANumber.
    if (fraction.size() > static_cast<std::size_t>(kMaxGradeDecimals)) {
        grade.fault = MaximumGradeFault::TooManyDecimals;
        return grade;
    }
    grade.number.decimals = static_cast<int>(fraction.size());
    grade.number.units = wholeValue;
    for (const char c : fraction) {
        grade.number.units = grade.number.units * 10 + static_cast<std::uint64_t>(c - '0');
    }
    grade.fault = MaximumGradeFault::None;
    return grade;
}

std::uint64_t gradeHundredths(SheetNumber maximum, std::int64_t passed, std::int64_t all) {
    if (all <= 0) {
        return 0;
    }
    passed = std::clamp<std::int64_t>(passed, 0, all);
    // maximum x 100 x passed / all = units x passed / (all x 10^shift) after moving the factor
    // 100 into the units (few decimals) or out of the power of ten (many).
    std::uint64_t units = maximum.units;
    // "10" has shift -2 and its units become 1000; with 2 of 3 passed, 2000 / 3 is 666 remainder
    // 2, rounded to 667. "6,665" has shift 1, and with all passed 6665 / 10 rounds to 667.
    int shift = maximum.decimals - 2;
    if (shift < 0) {
        units *= powerOfTen(-shift);
        shift = 0;
    }
    const auto q = static_cast<std::uint64_t>(all);
    const Division d = productDividedBy(units, static_cast<std::uint64_t>(passed), q);
    if (shift == 0) {
        // Asks whether twice the remainder reaches q, without a doubling that could overflow.
        return d.quotient + (d.remainder >= q - d.remainder ? 1 : 0);
    }
    // (quotient + remainder / all) / 10^shift: the remainder, less than one, decides no half,
    // since 10^shift / 2 is whole.
    const std::uint64_t scale = powerOfTen(shift);
    return d.quotient / scale + (d.quotient % scale >= scale / 2 ? 1 : 0);
}

std::string hundredthsText(std::uint64_t hundredths, char decimalSeparator) {
    // Both digits are written singly to keep a leading zero: 905 gives "9,05".
    const std::uint64_t cents = hundredths % 100;
    return std::to_string(hundredths / 100) + decimalSeparator +
           static_cast<char>('0' + cents / 10) + static_cast<char>('0' + cents % 10);
}

bool largerShare(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d) {
    const auto unsignedOf = [](std::int64_t v) {
        return static_cast<std::uint64_t>(std::max<std::int64_t>(v, 0));
    };
    // a / b > c / d is the same as c x b < a x d for positive b and d. Equal shares such as 1/2
    // and 2/4 give false, and negative values count as 0.
    return less(product(unsignedOf(c), unsignedOf(b)), product(unsignedOf(a), unsignedOf(d)));
}

} // namespace bandomat::grading
