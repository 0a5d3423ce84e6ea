// Text from a file's name or content as a terminal may show it: nothing in it can move the
// cursor, change colours, turn the line's direction or break a character apart. C0 and C1
// control characters and DEL, the bidirectional embeddings, overrides and isolates
// (U+202A to U+202E, U+2066 to U+2069) and bytes that are no UTF-8 are written as escapes:
// "\x1b", "\u202e", "\xff". Everything else stays as it is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bandomat::grading {

std::string terminalText(std::string_view text);

// Whether terminalText leaves a text as it is (a quick look for a text shown very often, such
// as each line of a protocol).
bool terminalSafe(std::string_view text);

// A text of several lines as a terminal may show it: as terminalText, with its line ends kept.
std::string terminalLines(std::string_view text);

// The columns a text shows in on a terminal: one per character, none for a combining mark or
// a zero-width character, two for a wide East Asian character or emoji. Meant for text that
// has been through terminalText (an escape counts by its letters).
std::size_t terminalColumns(std::string_view text);

} // namespace bandomat::grading
