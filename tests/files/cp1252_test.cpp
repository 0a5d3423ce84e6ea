// Windows-1252 to UTF-8 and back.
#include "files/cp1252.h"

#include <gtest/gtest.h>

#include <iconv.h>

namespace bandomat {
namespace {

TEST(Cp1252, DecodesToTheUsualCharacters) {
    // Each pair is checked in both directions. Bytes without an assigned character, such as 0x81,
    // stand for the control character of the same number.
    const struct {
        const char* bytes;
        const char* utf8;
    } cases[] = {
        {"abc", "abc"},     {"\xE4", "ä"},      {"\xC4\xD6\xDC\xDF", "ÄÖÜß"},
        {"\x80", "€"},      {"\x9F", "Ÿ"},      {"\x84\x93", "„“"},
        {"\xFF", "ÿ"},      {"\xA0", "\u00A0"}, {"\x81", "\u0081"},
        {"\x9D", "\u009D"}, {"\x7F", "\x7F"},   {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp1252ToUtf8(c.bytes), c.utf8) << c.utf8;
        // Preset to the wrong value, so the test passes only if the call sets it.
        bool exact = false;
        EXPECT_EQ(utf8ToCp1252(c.utf8, &exact), c.bytes) << c.utf8;
        EXPECT_TRUE(exact) << c.utf8;
    }
}

TEST(Cp1252, EveryByteComesBackAsItWas) {
    // Starts at 1, so the zero byte is not covered; the five unassigned bytes are.
    for (int b = 1; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        bool exact = false;
        EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(byte), &exact), byte) << b;
        EXPECT_TRUE(exact) << b;
    }
}

TEST(Cp1252, AgreesWithTheSystemConverterOnAssignedBytes) {
    iconv_t converter = iconv_open("UTF-8", "CP1252");
    // iconv_open reports failure as -1 cast to iconv_t, not as a null pointer.
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        GTEST_SKIP() << "the system has no CP1252 converter";
    }
    for (int b = 1; b < 256; ++b) {
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) {
            continue; // unassigned in Windows-1252; the converter refuses them
        }
        char in = static_cast<char>(b);
        char out[8] = {};
        // iconv moves both pointers forward, so after the call outPointer marks the end of the
        // bytes written to out.
        char* inPointer = &in;
        char* outPointer = out;
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        ASSERT_NE(iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft),
                  static_cast<std::size_t>(-1))
            << b;
        EXPECT_EQ(cp1252ToUtf8(std::string(1, in)), std::string(out, outPointer)) << b;
    }
    iconv_close(converter);
}

TEST(Cp1252, CharactersItCannotHoldBecomeQuestionMarks) {
    const struct {
        const char* utf8;
        const char* bytes;
    } cases[] = {
        {"Ω", "?"},
        {"a😀b", "a?b"},
        {"\u0080", "?"},
        {"\u0100", "?"},
        {"\xC3", "?"},
        {"\xC3(", "?("},
        {"\xE2\x82", "??"},           // cut sequences
        {"\xC0\xAF", "??"},           // overlong "/"
        {"\xED\xA0\x80", "???"},      // a surrogate
        {"\xF4\x90\x80\x80", "????"}, // above U+10FFFF
    };
    for (const auto& c : cases) {
        bool exact = true;
        EXPECT_EQ(utf8ToCp1252(c.utf8, &exact), c.bytes) << c.utf8;
        EXPECT_FALSE(exact) << c.utf8;
    }
}

} // namespace
} // namespace bandomat
