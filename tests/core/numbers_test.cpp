// Number texts, leading numbers and rounding halves to even.
#include "core/numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace bandomat {
namespace {

TEST(NumberText, SignPositionThenDigits) {
    // Numbers from zero up get a blank where the minus would stand. The smallest 64-bit value is
    // included because its digits exceed the largest positive value by one, so simply negating it
    // would overflow.
    const struct {
        std::int64_t value;
        const char* text;
    } cases[] = {{7, " 7"},
                 {0, " 0"},
                 {-3, "-3"},
                 {32768, " 32768"},
                 {1000, " 1000"},
                 {std::numeric_limits<std::int64_t>::max(), " 9223372036854775807"},
                 {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"}};
    for (const auto& c : cases) {
        EXPECT_EQ(numberText(c.value), c.text) << c.value;
    }
}

TEST(LeadingNumber, ReadsAsFarAsTheNumberGoes) {
    // Reading stops at the first character that cannot continue the number: "1e" and "1e+" have no
    // exponent digits and give 1, and "1,5" ends at the comma. Leading blanks are skipped but a
    // tab is not, so "\t2" gives 0, as does any text without a number.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"2", 2},     {"2abc", 2},   {"  3", 3},   {"abc", 0}, {"", 0},     {"0", 0},  {"1.5", 1.5},
        {"2.5", 2.5}, {"3.2", 3.2},  {"-1", -1},   {"+4", 4},  {"1e1", 10}, {"1e", 1}, {"1e+", 1},
        {"2x", 2},    {".5", 0.5},   {"5.", 5},    {".", 0},   {"-", 0},    {" L", 0}, {"1,5", 1},
        {"\t2", 0},   {"1e-400", 0}, {"0.5", 0.5}, {"08", 8},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.value) << '"' << c.text << '"';
    }
    EXPECT_TRUE(std::isinf(leadingNumber("1e999")));
}

TEST(LeadingNumber, BeyondTheRangeOfADoubleIsInfinityOrZeroByMagnitude) {
    // 400 places go beyond a double's range of about 308 decimal digits. Digits and exponent count
    // together: "1" with the zeros and e-10 is 1e390 and still infinite, while "3" with the zeros
    // and e-400 comes back to exactly 3.
    const std::string zeros(400, '0');
    const struct {
        std::string text;
        double value;
    } cases[] = {
        {"1e999", HUGE_VAL},
        {"-1e999", -HUGE_VAL},
        {"1" + zeros, HUGE_VAL},
        {"1" + zeros + "e-10", HUGE_VAL},
        {"0." + zeros + "1e+10", 0},
        {"1e-400", 0},
        {"0." + zeros + "1", 0},
        {"-0." + zeros + "1", 0},
        {"." + zeros + "7x", 0},
        {"1e99999999999999999999999", HUGE_VAL},
        {"1e-99999999999999999999999", 0},
        {"3" + zeros + "e-400", 3},
    };
    for (const auto& c : cases) {
        // Exact comparison also works for the infinities, and it takes -0 as equal to 0, so the
        // sign of a vanished negative number is left open. The message shows 40 characters at
        // most.
        EXPECT_EQ(leadingNumber(c.text), c.value) << '"' << c.text.substr(0, 40) << "...\"";
    }
}

TEST(LeadingNumber, IgnoresADecimalCommaLocale) {
    // The window switches to the user's locale; the full stop must stay the decimal point.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // A later setlocale call may overwrite the returned text, so it is copied before the locale
    // changes.
    const std::string saved = old ? old : "C";
    // A failed call leaves the locale as it was, so skipping needs no restoring.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "no German locale on this machine";
    }
    const std::string decimalPoint = std::localeconv()->decimal_point;
    const double value = leadingNumber("1.5");
    // Restored before the checks below, because a failed ASSERT leaves the test at once and would
    // otherwise pass the German locale on to later tests.
    std::setlocale(LC_NUMERIC, saved.c_str());
    // Without a decimal comma in force, the value check would prove nothing.
    ASSERT_EQ(decimalPoint, ",") << "the German locale writes no decimal comma";
    EXPECT_DOUBLE_EQ(value, 1.5);
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    // 1.5 and 2.5 both give 2, where rounding halves upwards would give 3 for the second. The
    // values just beside a half, 2.4999 and 2.5001, go to the nearer whole number, and negative
    // halves also go to the even side.
    const struct {
        double value;
        double rounded;
    } cases[] = {{1.5, 2},    {2.5, 2},   {0.5, 0},   {3.5, 4}, {2.4999, 2},
                 {2.5001, 3}, {-1.5, -2}, {-2.5, -2}, {7, 7},   {0.49, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(roundHalfEven(c.value), c.rounded) << c.value;
    }
}

} // namespace
} // namespace bandomat
