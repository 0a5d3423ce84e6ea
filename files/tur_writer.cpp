// The .tur writer and the atomic save of a machine file.
#include "files/tur_writer.h"

#include "core/numbers.h"
#include "files/cp1252.h"
#include "files/field_text.h"
#include "files/file_system.h"

#include <cerrno>
#include <cstring>
#include <string_view>

namespace bandomat {

namespace {

// Turns a machine into the lines of its file and puts them on disk. One pass makes both the bytes
// and the first reason a text would not read back. The formatting call drops that reason and
// always gives bytes, while the saving calls give up on it before the disk is touched. Disk
// failures arrive as a fault and are translated into the same problem record, so callers handle
// one form for both.
constexpr std::string_view kLineEnd = "\r\n";

// Whether the reader gives these bytes back unchanged when they stand bare on a line.
bool readsBackBare(std::string_view bytes) {
    // An empty line is itself one empty field to the reader, so nothing needs quoting.
    if (bytes.empty()) {
        return true;
    }
    // Bare, any of these would end the field early and shift every later field: "a,b" would read
    // as two fields.
    if (bytes.find_first_of(",\r\n") != std::string_view::npos) {
        return false;
    }
    // The reader drops blanks at both ends of a bare field and takes a leading quote as the start
    // of a quoted one. A quote further in, as in a"b, is ordinary.
    if (bytes.front() == ' ' || bytes.back() == ' ' || bytes.front() == '"') {
        return false;
    }
    // The reader strips leading zeros from bare digits, so "03" would return as "3" and "00" as
    // "0". A single "0" survives and stays bare.
    return !(isAllDigits(bytes) && bytes.size() > 1 && bytes.front() == '0');
}

// A count display's usual text: a blank, then digits without leading zeros (" 3").
bool isNumberForm(std::string_view bytes) {
    // At least two bytes are needed, so the digits cut out below are never empty. " 3" and " 0"
    // pass; "3" and " 03" do not.
    if (bytes.size() < 2 || bytes.front() != ' ') {
        return false;
    }
    const std::string_view digits = bytes.substr(1);
    return isAllDigits(digits) && (digits.size() == 1 || digits.front() != '0');
}

// Builds the file and notes the first text that could not be written to read back.
class FileBuilder {
public:
    FileBuilder() { bytes_.reserve(4 * kMachineFileLines); }

    // The kind changes just two things: a count display may stay bare with its leading blank, and
    // an empty tape text becomes "_".
    enum class Kind { CountDisplay, Text, Tape };

    // Where a text stands, described only when something is wrong with it.
    struct Place {
        // The pointers are borrowed, which suits the string literals passed here. An index of -1
        // means none, because 0 is a real position.
        const char* area;
        int index = -1;
        const char* column = nullptr;
    };

    void line(std::string_view utf8, Kind kind, Place place) {
        ++lineNumber_;
        text_ = utf8;
        bool exact = true;
        // The checks below work on the converted bytes, the form the reader will meet, not on the
        // UTF-8 text.
        std::string bytes = utf8ToCp1252(utf8, &exact);
        if (!exact) {
            problem(place, " holds a character Windows-1252 cannot store",
                    WriteProblem::Unwritable::Character);
        }
        if (bytes.find('\0') != std::string::npos) {
            // The reader refuses a whole file over one NUL, so the byte is replaced even though
            // the problem is already noted.
            problem(place, " holds a NUL character", WriteProblem::Unwritable::Nul);
            for (char& c : bytes) {
                c = c == '\0' ? '?' : c;
            }
        }
        if (kind == Kind::Tape && bytes.empty()) {
            bytes = "_";
        }
        const bool bare =
            readsBackBare(bytes) || (kind == Kind::CountDisplay && isNumberForm(bytes));
        if (bare) {
            bytes_ += bytes;
        } else {
            // A quoted field ends at the next double quote and has no escape for one. So a,"b" is
            // noted as a problem and goes out as "a,'b'", which keeps the fields after it in
            // place.
            if (bytes.find('"') != std::string::npos) {
                problem(place, " needs double quotes but holds a double quote itself",
                        WriteProblem::Unwritable::Quote);
                for (char& c : bytes) {
                    c = c == '"' ? '\'' : c;
                }
            }
            bytes_ += '"';
            bytes_ += bytes;
            bytes_ += '"';
        }
        bytes_ += kLineEnd;
    }

    std::string& bytes() { return bytes_; }
    const std::string& firstProblem() const { return firstProblem_; }
    const WriteProblem& firstProblemAsNumbers() const { return problem_; }

private:
    void problem(const Place& place, const char* what, WriteProblem::Unwritable kind) {
        // A later problem must not overwrite the first. The description doubles as the flag, as it
        // is never empty once set.
        if (!firstProblem_.empty()) {
            return;
        }
        problem_.kind = WriteProblem::Kind::Unwritable;
        problem_.line = lineNumber_;
        problem_.unwritable = kind;
        // Copied, because the view belongs to the caller and may be gone after this line's call.
        problem_.text = std::string(text_);
        // Gives, for example, "the move of rule row 5 holds a NUL character".
        firstProblem_ = place.column != nullptr ? std::string("the ") + place.column + " of " : "";
        firstProblem_ += place.area;
        if (place.index >= 0) {
            firstProblem_ += " " + std::to_string(place.index);
        }
        firstProblem_ += what;
    }

    std::string bytes_;
    std::string firstProblem_;
    WriteProblem problem_;
    int lineNumber_ = 0;
    std::string_view text_; // the text of the line being built
};

const char* columnName(Column column) {
    switch (column) {
    case Column::Read:
        return "read symbol";
    case Column::Print:
        return "print symbol";
    case Column::Move:
        return "move";
    case Column::NextState:
        return "next state";
    }
    return "";
}

// The order of these calls is the file format: fields carry no names, so it must match the order
// in which the reader fills them.
std::string build(const MachineFile& machine, std::string* firstProblem,
                  WriteProblem* firstProblemAsNumbers = nullptr) {
    using Kind = FileBuilder::Kind;
    FileBuilder file;
    file.line(machine.symbolCountText, Kind::CountDisplay, {"the alphabet count display"});
    file.line(numberText(machine.symbolCount), Kind::CountDisplay, {"the alphabet count"});
    file.line(machine.stateCountText, Kind::CountDisplay, {"the state count display"});
    file.line(numberText(machine.stateCount), Kind::CountDisplay, {"the state count"});
    for (int p = 0; p < kAlphabetPositions; ++p) {
        file.line(machine.alphabet[p], Kind::Text, {"alphabet position", p});
    }
    for (int r = 0; r < kRuleRows; ++r) {
        for (const Column column : kFileColumnOrder) {
            // Rows are indexed by the column's enum value but written in file order, hence the
            // cast instead of a running index.
            file.line(machine.rows[r][static_cast<int>(column)], Kind::Text,
                      {"rule row", r, columnName(column)});
        }
    }
    for (int k = 0; k < kTapeCells; ++k) {
        file.line(machine.tape[k], Kind::Tape, {"tape cell", k});
    }
    if (firstProblem != nullptr) {
        *firstProblem = file.firstProblem();
    }
    if (firstProblemAsNumbers != nullptr) {
        *firstProblemAsNumbers = file.firstProblemAsNumbers();
    }
    // The accessor returns a reference, so without the move the whole text would be copied.
    return std::move(file.bytes());
}

} // namespace

std::string formatMachineFile(const MachineFile& machine) {
    return build(machine, nullptr);
}

bool machineFileBytes(const MachineFile& machine, std::string* bytes, std::string* error,
                      WriteProblem* problemOut) {
    WriteProblem ignored;
    WriteProblem& why = problemOut != nullptr ? *problemOut : ignored;
    why = WriteProblem{};
    std::string problem;
    std::string built = build(machine, &problem, &why);
    // An empty description is the success signal. On failure the caller's bytes are left
    // untouched.
    if (!problem.empty()) {
        if (error != nullptr) {
            *error = "not saved, because it would not load back as it is: " + problem;
        }
        return false;
    }
    *bytes = std::move(built);
    return true;
}

// Call this only after a failed write: a fault kind without its own case, even one meaning no
// fault, is reported as "cannot write".
WriteProblem writeProblemOf(const FileFault& fault, const std::string& path, std::string* error) {
    WriteProblem why;
    // The kind of failure and errno as it stands when the failure is found.
    const auto fail = [error, &why](std::string text, WriteProblem::Kind kind, int code = 0) {
        if (error != nullptr) {
            *error = std::move(text);
        }
        why.kind = kind;
        why.systemError = code;
        return why;
    };
    const int code = fault.systemError;
    // Without an error number the message ends after the path, with no system text.
    const std::string cause = code != 0 ? std::string(": ") + std::strerror(code) : "";
    switch (fault.kind) {
    case FileFault::Kind::NoFileName:
        return fail("no file name given", WriteProblem::Kind::NoFileName);
    case FileFault::Kind::Folder:
        return fail(path + " is a folder", WriteProblem::Kind::Folder);
    case FileFault::Kind::NotRegularFile:
        return fail(path + " is not a regular file", WriteProblem::Kind::NotRegularFile);
    case FileFault::Kind::WriteProtected:
        return fail(path + " may not be written" + cause, WriteProblem::Kind::WriteProtected, code);
    case FileFault::Kind::CannotExamine:
        return fail("cannot examine " + path + cause, WriteProblem::Kind::CannotExamine, code);
    case FileFault::Kind::CannotCreate:
        return fail("cannot create a file beside " + path + cause, WriteProblem::Kind::CannotCreate,
                    code);
    case FileFault::Kind::CannotFlush:
        return fail("cannot flush " + path + " to disk" + cause, WriteProblem::Kind::CannotFlush,
                    code);
    case FileFault::Kind::CannotReplace:
        return fail("cannot replace " + path + cause, WriteProblem::Kind::CannotReplace, code);
    default:
        return fail("cannot write " + path + cause, WriteProblem::Kind::CannotWrite, code);
    }
}

bool writeMachineFile(const std::string& path, const MachineFile& machine, std::string* error,
                      WriteProblem* problemOut) {
    WriteProblem ignored;
    WriteProblem& why = problemOut != nullptr ? *problemOut : ignored;
    std::string bytes;
    // Runs before the path check, so a machine with an unwritable text and no file name is
    // reported for the text. It also resets the problem record, which is why setting the kind is
    // enough below.
    if (!machineFileBytes(machine, &bytes, error, &why)) {
        return false;
    }
    if (path.empty()) {
        if (error != nullptr) {
            *error = "no file name given";
        }
        why.kind = WriteProblem::Kind::NoFileName;
        return false;
    }
    FileFault fault;
    if (writeFileAtomically(path, bytes, &fault)) {
        return true;
    }
    why = writeProblemOf(fault, path, error);
    return false;
}

} // namespace bandomat
