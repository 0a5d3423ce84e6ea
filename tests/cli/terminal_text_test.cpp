// Text from files as a terminal shows it: whatever the terminal would obey escaped, everything
// else as it is, and the columns it then takes.
#include "grading/terminal_text.h"

#include <gtest/gtest.h>

#include <string>

namespace bandomat::grading {
namespace {

TEST(TerminalText, WhatATerminalWouldObeyIsEscaped) {
    const struct {
        std::string text, shown;
    } texts[] = {
        {"a\x1b[31mb\n.tur", "a\\x1b[31mb\\x0a.tur"},
        {"Jörg.tur", "Jörg.tur"},
        {"\t\r\x7f", "\\x09\\x0d\\x7f"},
        {"a\xC2\x9B"
         "31m",
         "a\\u009b31m"},                                 // C1: the control sequence introducer
        {"\xC2\x85\xC2\xA0", "\\u0085\xC2\xA0"},         // NEL escaped, the no-break space kept
        {"abc\xE2\x80\xAEgpj.exe", "abc\\u202egpj.exe"}, // right-to-left override
        {"\xE2\x80\xAA\xE2\x80\xAD\xE2\x81\xA6\xE2\x81\xA9", "\\u202a\\u202d\\u2066\\u2069"},
        {"\xE2\x80\x8F\xE2\x81\xAA", "\xE2\x80\x8F\xE2\x81\xAA"}, // outside the ranges: kept
        {"J\xF6rg\xC3", "J\\xf6rg\\xc3"},                         // no UTF-8
        {"\xED\xA0\x80", "\\xed\\xa0\\x80"},                      // a surrogate
        {"\xC0\xAF", "\\xc0\\xaf"},                               // an overlong "/"
        {"日本\xF0\x9F\x98\x80", "日本\xF0\x9F\x98\x80"},
    };
    for (const auto& t : texts) {
        EXPECT_EQ(terminalText(t.text), t.shown) << t.text;
        EXPECT_EQ(terminalSafe(t.text), t.shown == t.text) << t.text;
    }
    EXPECT_EQ(terminalLines("a\x1b\nb\r\n"), "a\\x1b\nb\\x0d\n");
}

TEST(TerminalText, ColumnsAsATerminalShowsThem) {
    const struct {
        std::string text;
        std::size_t columns;
    } texts[] = {
        {"anna.tur", 8},     {"Jörg", 4},
        {"Jo\xCC\x88rg", 4}, // ö as o and a combining diaeresis, as a Mac names it
        {"日本.tur", 8},     {"\xF0\x9F\x98\x80", 2},
        {"a\\x1b", 5},       {"", 0},
    };
    for (const auto& t : texts) {
        EXPECT_EQ(terminalColumns(t.text), t.columns) << t.text;
    }
}

} // namespace
} // namespace bandomat::grading
