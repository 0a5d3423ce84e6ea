// Escapes for what a terminal would obey, and the columns a shown text takes.
#include "grading/terminal_text.h"

#include "files/cp1252.h"

#include <algorithm>
#include <cstdio>

namespace bandomat::grading {

namespace {

// Code points at which a terminal may act instead of drawing a glyph. Every writer and checker in
// this namespace asks this one test, so a range added here takes effect in the escaping and in
// terminalSafe alike.
bool obeyedByTerminal(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

struct Range {
    char32_t first;
    char32_t last;
};

// Combining marks and zero-width characters: they take no column of their own.
constexpr Range kZeroWidth[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x0610, 0x061A}, {0x064B, 0x065F},
    {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200B, 0x200F},
    {0x20D0, 0x20FF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF},
};

// Wide characters: two columns each.
constexpr Range kWide[] = {
    {0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},
    {0xFE30, 0xFE4F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x1F300, 0x1F64F},
    {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

// Both ends of a range belong to it. All ranges are scanned, so the order of a table does not
// matter.
template <std::size_t N> bool within(const Range (&ranges)[N], char32_t c) {
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [c](const Range& r) { return c >= r.first && c <= r.last; });
}

std::string shownForTerminal(std::string_view text, bool keepLineEnds) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const std::size_t length = utf8SequenceAt(text, i, &c);
        char escaped[12];
        // A malformed byte is escaped alone and the scan moves on by one, so a valid character
        // right after a cut sequence is still shown.
        if (length == 0) {
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(text[i]));
            shown += escaped;
            ++i;
            continue;
        }
        if (obeyedByTerminal(c) && !(keepLineEnds && c == '\n')) {
            std::snprintf(escaped, sizeof escaped, c < 0x80 ? "\\x%02x" : "\\u%04x",
                          static_cast<unsigned>(c));
            shown += escaped;
        } else {
            shown.append(text, i, length);
        }
        i += length;
    }
    return shown;
}

} // namespace

// Must agree with shownForTerminal without kept line ends, so a "\n" counts as unsafe here.
// Printable ASCII is passed without decoding, and the first character needing an escape ends the
// scan.
bool terminalSafe(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7F) {
            ++i;
            continue;
        }
        char32_t c = 0;
        const std::size_t length = utf8SequenceAt(text, i, &c);
        if (length == 0 || obeyedByTerminal(c)) {
            return false;
        }
        i += length;
    }
    return true;
}

std::string terminalText(std::string_view text) {
    return shownForTerminal(text, false);
}

std::string terminalLines(std::string_view text) {
    return shownForTerminal(text, true);
}

std::size_t terminalColumns(std::string_view text) {
    std::size_t columns = 0;
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const std::size_t length = utf8SequenceAt(text, i, &c);
        if (length == 0) {
            columns += 4; // shown as "\xff"
            ++i;
            continue;
        }
        // The zero-width table is asked first. "e" followed by U+0301 gives 1 + 0 columns, and
        // U+4E2D gives 2.
        columns += within(kZeroWidth, c) ? 0 : within(kWide, c) ? 2 : 1;
        i += length;
    }
    return columns;
}

} // namespace bandomat::grading
