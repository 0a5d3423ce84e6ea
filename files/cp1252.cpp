// Windows-1252 to UTF-8 and back.
#include "files/cp1252.h"

#include <array>
#include <cstdint>

namespace bandomat {

namespace {

// Code points of the bytes 0x80 to 0x9F; the rest of Windows-1252 equals Latin-1.
constexpr std::array<char32_t, 32> kHighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes 0x80 to 0x9F are looked up by their offset from 0x80, so 0x85 takes entry 5, U+2026. Other
// bytes are their own code point.
char32_t codePointOf(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        return kHighControlRange[byte - 0x80];
    }
    return byte;
}

// Handles at most three bytes, which is enough because the largest value codePointOf returns is
// U+2122. U+20AC becomes 0xE2 0x82 0xAC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The byte of a code point, or -1 when Windows-1252 has none for it.
int byteOf(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<int>(c);
    }
    // The table is searched backwards from value to index: U+2026 is found at 5 and gives 0x85.
    // U+0080 is not in the table, so it yields -1.
    for (int i = 0; i < static_cast<int>(kHighControlRange.size()); ++i) {
        if (kHighControlRange[i] == c) {
            return 0x80 + i;
        }
    }
    return -1;
}

bool isAscii(std::string_view text) {
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for ASCII without
        // the cast.
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

} // namespace

// The caller must keep i below text.size(), since the lead byte is read unchecked. *c is written
// only on success.
std::size_t utf8SequenceAt(std::string_view text, std::size_t i, char32_t* c) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        *c = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        value = (value << 6) | (next & 0x3F);
    }
    // `least` is the smallest value that needs this length: 0xC0 0x80 decodes to 0, below 0x80,
    // and is refused as overlong.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 0;
    }
    *c = value;
    return length;
}

std::string cp1252ToUtf8(std::string_view bytes) {
    if (isAscii(bytes)) {
        return std::string(bytes);
    }
    std::string out;
    out.reserve(bytes.size());
    for (const char b : bytes) {
        appendUtf8(out, codePointOf(static_cast<unsigned char>(b)));
    }
    return out;
}

std::string utf8ToCp1252(std::string_view utf8, bool* exact) {
    if (isAscii(utf8)) {
        if (exact != nullptr) {
            *exact = true;
        }
        return std::string(utf8);
    }
    std::string out;
    // Each pass consumes at least one byte and appends exactly one, so the output never outgrows
    // this reservation.
    out.reserve(utf8.size());
    bool complete = true;
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t c = 0;
        const std::size_t length = utf8SequenceAt(utf8, i, &c);
        // The length must be tested first: after a failure c is still 0, which byteOf would accept
        // as a NUL byte.
        const int byte = length == 0 ? -1 : byteOf(c);
        if (byte < 0) {
            out += '?';
            complete = false;
        } else {
            out += static_cast<char>(byte);
        }
        // Stepping one byte past a malformed lead lets decoding resume at the next valid
        // character; a cut 0xE2 0x82 gives two '?'.
        i += length == 0 ? 1 : length;
    }
    if (exact != nullptr) {
        *exact = complete;
    }
    return out;
}

} // namespace bandomat
