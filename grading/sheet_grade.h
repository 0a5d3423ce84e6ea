// The numbers of a grading sheet, exactly: a maximum grade read as the decimal it is written as,
// the grade Höchstbewertung x passed / all worked out in whole numbers and rounded half up to
// two decimals (6,665 is 6,67; 10 x 2/3 is 6,67), and written with the sheet's decimal separator.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bandomat::grading {

// The largest maximum grade a sheet may hold, and the most decimals it may be written with.
constexpr std::uint64_t kMaxMaximumGrade = 1'000'000;
constexpr int kMaxGradeDecimals = 12;

// A decimal number: units / 10^decimals.
struct SheetNumber {
    std::uint64_t units = 0;
    int decimals = 0;
};

// Why a maximum grade cannot be used.
enum class MaximumGradeFault { None, NotANumber, TooManyDecimals };

struct MaximumGrade {
    SheetNumber number;
    MaximumGradeFault fault = MaximumGradeFault::None;
};

// A maximum grade as a sheet writes it: digits with at most one decimal comma or point
// ("10,00", "100.00", "15"), blanks around allowed, from 0 to kMaxMaximumGrade with at most
// kMaxGradeDecimals decimals (zeros at the end not counted).
MaximumGrade maximumGradeOf(std::string_view text);

// The grade in hundredths: maximum x passed / all, rounded half up; 0 when all is 0. `passed`
// counts from 0 to `all`.
std::uint64_t gradeHundredths(SheetNumber maximum, std::int64_t passed, std::int64_t all);

// "9,33" of 933 with ','.
std::string hundredthsText(std::uint64_t hundredths, char decimalSeparator);

// Whether a / b > c / d, worked out exactly (b and d above 0).
bool largerShare(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d);

} // namespace bandomat::grading
