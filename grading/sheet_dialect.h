// How a grading sheet is written, read from the sheet itself so that the filled sheet goes back
// as it came: the delimiter (comma, semicolon or tab), the character set (UTF-8 with or without
// a byte order mark, or Windows-1252 as a spreadsheet saves it) and the decimal separator of its
// numbers. Line ends need no setting: the filled sheet keeps each one as it was.
#pragma once

#include <string>
#include <string_view>

namespace bandomat::grading {

enum class SheetEncoding { Utf8, Utf8WithBom, Windows1252 };

struct SheetDialect {
    char delimiter = ',';
    SheetEncoding encoding = SheetEncoding::Utf8;
    char decimalSeparator = '.';
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// UTF-8 with BOM when the bytes begin with one; otherwise UTF-8 or Windows-1252 as the header
// line shows when it holds more than ASCII (a German header always does), else as the whole
// sheet shows: UTF-8 when its bytes are UTF-8 throughout.
SheetEncoding encodingOf(std::string_view bytes, std::string_view headerLine);

// A field's bytes as UTF-8, and UTF-8 text as the sheet's bytes (a character Windows-1252
// lacks becomes '?').
std::string textOfSheetBytes(std::string_view bytes, SheetEncoding encoding);
std::string sheetBytesOfText(std::string_view text, SheetEncoding encoding);

// "Semikolon, Windows-1252", as a reason says what was read.
std::string dialectDescription(const SheetDialect& dialect);

} // namespace bandomat::grading
