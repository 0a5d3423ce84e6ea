// The number conventions of the machine: how integers are written in the protocol, the count
// displays and machine files, how a cell text turns into a number, and how that number is
// made whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bandomat {

// An integer with a sign position in front: a blank for zero and positive numbers, a minus
// sign for negative ones, then the digits. 7 gives " 7", -3 gives "-3".
std::string numberText(std::int64_t value);

// The number a text starts with: leading blanks skipped, then an optional sign, digits, an
// optional full stop with digits and an optional exponent, read as far as they go. A text
// that does not start with a number gives 0.
double leadingNumber(std::string_view text);

// The nearest whole number, halves going to the even neighbour (1.5 -> 2, 2.5 -> 2).
double roundHalfEven(double value);

} // namespace bandomat
