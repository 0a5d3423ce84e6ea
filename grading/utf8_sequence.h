// One UTF-8 sequence read at a time, as the writers of names and terminal text need it.
#pragma once

#include <cstddef>
#include <string_view>

namespace bandomat::grading {

// The length of the well-formed UTF-8 sequence at text[i] with its code point in *c, or 0 when
// the bytes there are none (a stray continuation byte, a cut sequence, an overlong form, a
// surrogate, a value above U+10FFFF).
inline std::size_t utf8SequenceAt(std::string_view text, std::size_t i, char32_t* c) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        *c = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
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
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 0;
    }
    *c = value;
    return length;
}

} // namespace bandomat::grading
