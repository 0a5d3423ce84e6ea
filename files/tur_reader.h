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

#include "files/file_system.h"
#include "files/machine_file.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace bandomat {

// The largest file readMachineFile takes; a machine file is about 2 KB.
constexpr std::size_t kMaxMachineFileBytes = 32u * 1024u * 1024u;

// What keeps a file from being read, in numbers, so the window can say it in its own words.
struct ReadProblem {
    enum class Kind {
        None,
        CannotOpen,      // systemError
        CannotExamine,   // systemError
        Folder,          // the path names a folder
        NotRegularFile,  // a device, a pipe, a socket
        TooLarge,        // more than kMaxMachineFileBytes
        CannotRead,      // systemError
        NulByte,         // line: the first NUL byte's
        EndsEarly,       // field: the one missing; lines: the lines the file has
        UnclosedQuote,   // line: where the quote opens; field
        CountTooLarge,   // line, stateCount, countText: no 16-bit integer
        CountOutOfRange, // line, stateCount, count, least, most
    };
    Kind kind = Kind::None;
    int systemError = 0; // errno
    int line = 0;        // from 1
    int field = 0;       // from 1
    int lines = 0;
    bool stateCount = false; // the state count (field 4), else the alphabet count (field 2)
    int count = 0;
    std::string countText;
    int least = 0;
    int most = 0;
};

struct ReadResult {
    std::optional<MachineFile> machine; // set exactly when the file was read completely
    std::string error;                  // why not, otherwise empty
    ReadProblem problem;                // the same, as numbers
    // The line each of the 801 fields starts on, from 1 (set when the machine is).
    std::array<int, kMachineFileLines> fieldLines{};
};

// Parses the bytes of a machine file.
ReadResult parseMachineFile(std::string_view bytes);

// Reads the whole file and parses it. Fails for a missing or unreadable file, a folder or any
// other file that is not a regular file, and a file larger than kMaxMachineFileBytes.
ReadResult readMachineFile(const std::string& path);

// The same for a file already read (or not) as `file`, from `path`.
ReadResult readMachineFile(const FileBytes& file, const std::string& path);

} // namespace bandomat
