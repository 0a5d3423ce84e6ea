// Writing a .tur machine file: 801 lines, each ended by CR LF, in Windows-1252.
//
// Every text is written as it stands, with these exceptions, so that what is saved reads back
// as it was:
// - An alphabet, rule or tape text that the reader would not give back unchanged is written in
//   double quotes: one with a comma or a line break, leading or trailing blanks, blanks only,
//   digits with leading zeros ("02", "00"), or a leading double quote.
// - The count display texts (lines 1 and 3) are written bare when they are in the number form
//   of the counts, " 3" (they then read back as "3", as they always have), and otherwise by
//   the rule above.
// - An empty tape cell is written as "_" (so a tape cell holding "_" itself reads back empty).
// Ordinary machines (empty texts, single letters and digits, state numbers) are therefore
// written bare, byte for byte as the format's plain form.
//
// Three kinds of text cannot be written so that they read back: a character Windows-1252
// cannot hold (such as "Ω" or "😀"), the NUL character, and a double quote in a text that must
// be quoted. formatMachineFile puts '?' for the first two and an apostrophe for the quote, so
// that its output always reads; writeMachineFile refuses such a machine instead and names the
// text, rather than saving a changed machine.
#pragma once

#include "files/file_system.h"
#include "files/machine_file.h"

#include <string>

namespace bandomat {

// Why a machine file was not written, in numbers, so the window can say it in its own words.
struct WriteProblem {
    enum class Kind {
        None,
        Unwritable,     // line, text, unwritable: a text that would not read back
        NoFileName,     // the path is empty
        Folder,         // the path names a folder
        NotRegularFile, // a device, a pipe, a socket
        WriteProtected, // systemError: the existing file may not be written
        CannotExamine,  // systemError
        CannotCreate,   // systemError: no new file beside the target
        CannotWrite,    // systemError
        CannotFlush,    // systemError
        CannotReplace,  // systemError: the new file could not be renamed over the target
    };
    enum class Unwritable { None, Character, Nul, Quote };
    Kind kind = Kind::None;
    int systemError = 0;                      // errno
    int line = 0;                             // the file line of the text, from 1
    Unwritable unwritable = Unwritable::None; // what is wrong with it
    std::string text;                         // the text itself (UTF-8)
};

// The bytes of the machine file.
std::string formatMachineFile(const MachineFile& machine);

// Writes the machine file to `path`. The bytes go into a new file beside the target, which is
// flushed to disk and then renamed over the target, so the target is replaced only when the
// new file is complete. An existing target keeps its permissions; a write-protected one is not
// replaced; a symbolic link is followed and stays a link. On failure an existing file is left as it
// was, nothing is left behind, and *error (when given) says why.
// *problem (when given) holds the same as numbers.
bool writeMachineFile(const std::string& path, const MachineFile& machine, std::string* error,
                      WriteProblem* problem = nullptr);

// The two halves of writeMachineFile, for a caller that writes the bytes itself: the bytes, or
// false when a text would not read back (*problem, when given, says which) ...
bool machineFileBytes(const MachineFile& machine, std::string* bytes, std::string* error,
                      WriteProblem* problem = nullptr);
// ... and why writing them to `path` failed with `fault`, as writeMachineFile says it.
WriteProblem writeProblemOf(const FileFault& fault, const std::string& path, std::string* error);

} // namespace bandomat
