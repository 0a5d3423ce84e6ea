// Windows-1252, the 8-bit character set of machine files, to and from UTF-8. One byte is one
// character. Every byte decodes: the five bytes Windows-1252 leaves unassigned (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) become the control characters of the same number (U+0081 ...), so a
// decoded text always encodes back to the very same bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bandomat {

// The UTF-8 form of Windows-1252 bytes.
std::string cp1252ToUtf8(std::string_view bytes);

// The Windows-1252 bytes of a UTF-8 text. A character Windows-1252 cannot hold (such as "Ω")
// and each byte of a malformed UTF-8 sequence become '?'; *exact (when given) tells whether
// the text came through without such a replacement.
std::string utf8ToCp1252(std::string_view utf8, bool* exact = nullptr);

// The length of the well-formed UTF-8 sequence at text[i] with its code point in *c, or 0 when
// the bytes there are none (a stray continuation byte, a cut sequence, an overlong form, a
// surrogate, a value above U+10FFFF).
std::size_t utf8SequenceAt(std::string_view text, std::size_t i, char32_t* c);

} // namespace bandomat
