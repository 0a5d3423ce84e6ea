// Reading a .tur machine file. The reader turns the bytes into a complete parsed machine or an
// error text, never into part of a machine, and touches nothing else: the window applies the
// result only when it is complete.
//
// The file is read field by field, 801 fields in all; what follows the 801st is ignored.
// - Blanks (the space character only) before a field are skipped.
// - A field ends at a comma or at the end of its line; the line end that ends a field is
//   consumed with it. Line ends are CR LF, LF alone or CR alone. An empty line is one empty
//   field; a line "a," holds two fields, "a" and an empty one.
// - A field that begins with a double quote ends at the next double quote; the quotes are not
//   part of the value, which may hold commas, blanks and line ends. Whatever stands between the
//   closing quote and the next comma or line end is skipped. A quoted field without its
//   closing quote makes the file unreadable.
// - Blanks at the end of an unquoted field are dropped, as those before it are.
// - A double quote inside an unquoted field (a"b) is an ordinary character.
// - An unquoted field of digits only is given back as its plain decimal text: " 3" and "03"
//   both give "3", "000" gives "0". A quoted field is given back as it stands, so "02" in
//   quotes stays 02. Every other form is kept as text: signs, decimal points, exponents,
//   fields enclosed in "#" signs.
// - A field that would start after the end of the file (after skipping blanks) is a failure.
// - The two counts (fields 2 and 4) are the leading number of their text, rounded half to even;
//   a count that does not fit a 16-bit integer, or lies outside 1 to 5 (symbols) or 1 to 8
//   (states), is a failure.
// - A tape field "_" is the blank (the empty text).
// - Bytes are Windows-1252 and are decoded to UTF-8. A file holding a NUL byte anywhere is
//   not a text file and is refused.
#pragma once

#include "files/machine_file.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace bandomat {

// The largest file readMachineFile takes; a machine file is about 2 KB.
constexpr std::size_t kMaxMachineFileBytes = 32u * 1024u * 1024u;

struct ReadResult {
    std::optional<MachineFile> machine; // set exactly when the file was read completely
    std::string error;                  // why not, otherwise empty
};

// Parses the bytes of a machine file.
ReadResult parseMachineFile(std::string_view bytes);

// Reads the whole file and parses it. Fails for a missing or unreadable file, a folder or any
// other file that is not a regular file, and a file larger than kMaxMachineFileBytes.
ReadResult readMachineFile(const std::string& path);

} // namespace bandomat
