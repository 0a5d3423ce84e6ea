// The .tur reader: bytes into a complete machine file or an error, touching nothing.
#include "files/tur_reader.h"

#include "core/numbers.h"
#include "files/cp1252.h"
#include "files/field_text.h"
#include "files/file_system.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace bandomat {

namespace {

// Reads the fields of a machine file one after the other.
class FieldReader {
public:
    enum class Status { Ok, EndOfFile, UnclosedQuote };

    explicit FieldReader(std::string_view bytes) : bytes_(bytes) {}

    // The next field's value, decoded to UTF-8.
    Status next(std::string* value) {
        while (pos_ < bytes_.size() && bytes_[pos_] == ' ') {
            ++pos_;
        }
        fieldLine_ = lineAt(pos_);
        if (pos_ >= bytes_.size()) {
            return Status::EndOfFile;
        }
        std::string_view raw;
        if (bytes_[pos_] == '"') {
            const std::size_t close = bytes_.find('"', pos_ + 1);
            if (close == std::string_view::npos) {
                return Status::UnclosedQuote;
            }
            raw = bytes_.substr(pos_ + 1, close - pos_ - 1);
            pos_ = close + 1;
            moveToFieldEnd();
        } else {
            const std::size_t start = pos_;
            moveToFieldEnd();
            raw = bytes_.substr(start, pos_ - start);
            while (!raw.empty() && raw.back() == ' ') {
                raw.remove_suffix(1);
            }
            if (isAllDigits(raw)) {
                const std::size_t firstNonZero = raw.find_first_not_of('0');
                raw = firstNonZero == std::string_view::npos ? raw.substr(raw.size() - 1)
                                                             : raw.substr(firstNonZero);
            }
        }
        consumeSeparator();
        *value = cp1252ToUtf8(raw);
        return Status::Ok;
    }

    // The line the last field started on (or would have started on), from 1.
    int fieldLine() const { return fieldLine_; }

    // The number of lines in the file: its line ends, and one more for a last line without one.
    int lineCount() {
        const int ends = lineAt(bytes_.size()) - 1;
        const char last = bytes_.empty() ? '\n' : bytes_.back();
        return ends + (last == '\n' || last == '\r' ? 0 : 1);
    }

private:
    // The line of the byte at `pos` (not before the last one asked for), counting CR LF, LF and
    // CR as one line end each.
    int lineAt(std::size_t pos) {
        for (; counted_ < pos && counted_ < bytes_.size(); ++counted_) {
            const char c = bytes_[counted_];
            if (c == '\r' || (c == '\n' && (counted_ == 0 || bytes_[counted_ - 1] != '\r'))) {
                ++line_;
            }
        }
        return line_;
    }

    void moveToFieldEnd() {
        const std::size_t end = bytes_.find_first_of(",\r\n", pos_);
        pos_ = end == std::string_view::npos ? bytes_.size() : end;
    }

    // The comma or line end at pos_, if any.
    void consumeSeparator() {
        if (pos_ >= bytes_.size()) {
            return;
        }
        const char c = bytes_[pos_++];
        if (c == '\r' && pos_ < bytes_.size() && bytes_[pos_] == '\n') {
            ++pos_;
        }
    }

    std::string_view bytes_;
    std::size_t pos_ = 0;
    std::size_t counted_ = 0; // the line ends before this byte are counted in line_
    int line_ = 1;
    int fieldLine_ = 1;
};

// A count from its field's text: the leading number, made whole with halves to the even
// neighbour, within a 16-bit integer and within [least, most].
bool countFromText(const std::string& text, int least, int most, const char* what, int* count,
                   std::string* error, ReadProblem* problem) {
    const double value = roundHalfEven(leadingNumber(text));
    problem->least = least;
    problem->most = most;
    if (!(value >= -32768.0 && value <= 32767.0)) {
        *error = std::string("the ") + what + " \"" + text + "\" does not fit a 16-bit integer";
        problem->kind = ReadProblem::Kind::CountTooLarge;
        problem->countText = text;
        return false;
    }
    const int whole = static_cast<int>(value);
    if (whole < least || whole > most) {
        *error = std::string("the ") + what + " " + std::to_string(whole) + " lies outside " +
                 std::to_string(least) + " to " + std::to_string(most);
        problem->kind = ReadProblem::Kind::CountOutOfRange;
        problem->count = whole;
        return false;
    }
    *count = whole;
    return true;
}

// Closes a file descriptor when it goes out of scope.
ReadResult failure(std::string error, ReadProblem::Kind kind, int systemError = 0) {
    ReadResult result;
    result.error = std::move(error);
    result.problem.kind = kind;
    result.problem.systemError = systemError;
    return result;
}

// Reads the 801 fields into `machine`; false with the reason in `error` when the file is not
// a complete machine.
bool parseInto(std::string_view bytes, MachineFile& machine, ReadResult& result) {
    std::string& error = result.error;
    ReadProblem& problem = result.problem;
    FieldReader reader(bytes);
    if (const std::size_t nul = bytes.find('\0'); nul != std::string_view::npos) {
        error = "the file holds NUL bytes, so it is no text file";
        problem.kind = ReadProblem::Kind::NulByte;
        problem.line = FieldReader(bytes.substr(0, nul)).lineCount();
        if (nul == 0 || bytes[nul - 1] == '\n' || bytes[nul - 1] == '\r') {
            ++problem.line; // the NUL starts a line of its own
        }
        return false;
    }
    int fieldNumber = 0;
    const auto read = [&](std::string* value) {
        ++fieldNumber;
        const FieldReader::Status status = reader.next(value);
        problem.field = fieldNumber;
        problem.line = reader.fieldLine();
        switch (status) {
        case FieldReader::Status::Ok:
            result.fieldLines[fieldNumber - 1] = reader.fieldLine();
            return true;
        case FieldReader::Status::EndOfFile:
            error = "the file ends before field " + std::to_string(fieldNumber);
            problem.kind = ReadProblem::Kind::EndsEarly;
            problem.lines = reader.lineCount();
            return false;
        case FieldReader::Status::UnclosedQuote:
            error =
                "field " + std::to_string(fieldNumber) + " opens a double quote it never closes";
            problem.kind = ReadProblem::Kind::UnclosedQuote;
            return false;
        }
        return false;
    };

    std::string text;
    if (!read(&machine.symbolCountText) || !read(&text) ||
        !countFromText(text, kMinSymbols, kMaxSymbols, "alphabet count", &machine.symbolCount,
                       &error, &problem)) {
        return false;
    }
    problem.stateCount = true;
    if (!read(&machine.stateCountText) || !read(&text) ||
        !countFromText(text, kMinStates, kMaxStates, "state count", &machine.stateCount, &error,
                       &problem)) {
        return false;
    }
    problem.stateCount = false;
    for (std::string& symbol : machine.alphabet) {
        if (!read(&symbol)) {
            return false;
        }
    }
    for (auto& row : machine.rows) {
        for (const Column column : kFileColumnOrder) {
            if (!read(&row[static_cast<int>(column)])) {
                return false;
            }
        }
    }
    for (std::string& cell : machine.tape) {
        if (!read(&cell)) {
            return false;
        }
        if (cell == "_") {
            cell.clear();
        }
    }
    return true;
}

} // namespace

ReadResult parseMachineFile(std::string_view bytes) {
    ReadResult result;
    if (!parseInto(bytes, result.machine.emplace(), result)) {
        result.machine.reset();
        result.fieldLines = {};
    } else {
        result.problem = ReadProblem{};
    }
    return result;
}

ReadResult readMachineFile(const std::string& path) {
    return readMachineFile(readRegularFile(path, kMaxMachineFileBytes), path);
}

ReadResult readMachineFile(const FileBytes& file, const std::string& path) {
    using Fault = FileFault::Kind;
    const int code = file.fault.systemError;
    switch (file.fault.kind) {
    case Fault::None:
        return parseMachineFile(file.bytes);
    case Fault::CannotOpen:
        return failure("cannot open " + path + ": " + std::strerror(code),
                       ReadProblem::Kind::CannotOpen, code);
    case Fault::CannotExamine:
        return failure("cannot examine " + path + ": " + std::strerror(code),
                       ReadProblem::Kind::CannotExamine, code);
    case Fault::Folder:
        return failure(path + " is a folder", ReadProblem::Kind::Folder);
    case Fault::NotRegularFile:
        return failure(path + " is not a regular file", ReadProblem::Kind::NotRegularFile);
    case Fault::TooLarge:
        return failure(path + " is too large for a machine file", ReadProblem::Kind::TooLarge);
    default:
        return failure("cannot read " + path + ": " + std::strerror(code),
                       ReadProblem::Kind::CannotRead, code);
    }
}

} // namespace bandomat
