// The character set and the words of a grading sheet's dialect.
#include "grading/sheet_dialect.h"

#include "files/cp1252.h"
#include "files/tape_word.h"

#include <algorithm>

namespace bandomat::grading {

// The character set is settled from the sheet's raw bytes, and the result then steers both
// conversions, so text read and written with the same value passes through matching tables. Either
// kind of UTF-8 is copied unchanged in both directions; only Windows-1252 is converted.
SheetEncoding encodingOf(std::string_view bytes, std::string_view headerLine) {
    if (bytes.starts_with(kByteOrderMark)) {
        return SheetEncoding::Utf8WithBom;
    }
    // The cast matters where char is signed: byte 0xE4 would be negative there and pass as ASCII.
    // An empty header counts as ASCII, so the whole sheet decides.
    const bool ascii = std::all_of(headerLine.begin(), headerLine.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // With an umlaut in the header the header alone decides, so one odd byte in a later row does
    // not change how the sheet is read.
    return isUtf8(ascii ? bytes : headerLine) ? SheetEncoding::Utf8 : SheetEncoding::Windows1252;
}

std::string textOfSheetBytes(std::string_view bytes, SheetEncoding encoding) {
    // A byte order mark at the front of the bytes stays in the text.
    return encoding == SheetEncoding::Windows1252 ? cp1252ToUtf8(bytes) : std::string(bytes);
}

std::string sheetBytesOfText(std::string_view text, SheetEncoding encoding) {
    return encoding == SheetEncoding::Windows1252 ? utf8ToCp1252(text) : std::string(text);
}

std::string dialectDescription(const SheetDialect& dialect) {
    // Every delimiter other than semicolon and tab is worded as a comma.
    const char* delimiter = dialect.delimiter == ';'    ? "Semikolon"
                            : dialect.delimiter == '\t' ? "Tabulator"
                                                        : "Komma";
    const char* encoding = dialect.encoding == SheetEncoding::Utf8WithBom   ? "UTF-8 mit BOM"
                           : dialect.encoding == SheetEncoding::Windows1252 ? "Windows-1252"
                                                                            : "UTF-8";
    return std::string(delimiter) + ", " + encoding;
}

} // namespace bandomat::grading
