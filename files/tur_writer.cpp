// The .tur writer and the atomic save of a machine file.
#include "files/tur_writer.h"

#include "core/numbers.h"
#include "files/cp1252.h"
#include "files/field_text.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace bandomat {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Whether the reader gives these bytes back unchanged when they stand bare on a line.
bool readsBackBare(std::string_view bytes) {
    if (bytes.empty()) {
        return true;
    }
    if (bytes.find_first_of(",\r\n") != std::string_view::npos) {
        return false;
    }
    if (bytes.front() == ' ' || bytes.back() == ' ' || bytes.front() == '"') {
        return false;
    }
    return !(isAllDigits(bytes) && bytes.size() > 1 && bytes.front() == '0');
}

// A count display's usual text: a blank, then digits without leading zeros (" 3").
bool isNumberForm(std::string_view bytes) {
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

    enum class Kind { CountDisplay, Text, Tape };

    // Where a text stands, described only when something is wrong with it.
    struct Place {
        const char* area;
        int index = -1;
        const char* column = nullptr;
    };

    void line(std::string_view utf8, Kind kind, Place place) {
        ++lineNumber_;
        text_ = utf8;
        bool exact = true;
        std::string bytes = utf8ToCp1252(utf8, &exact);
        if (!exact) {
            problem(place, " holds a character Windows-1252 cannot store",
                    WriteProblem::Unwritable::Character);
        }
        if (bytes.find('\0') != std::string::npos) {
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
        if (!firstProblem_.empty()) {
            return;
        }
        problem_.kind = WriteProblem::Kind::Unwritable;
        problem_.line = lineNumber_;
        problem_.unwritable = kind;
        problem_.text = std::string(text_);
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
    return std::move(file.bytes());
}

std::string systemError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

mode_t currentUmask() {
    // The only way to read the mask is to set it; the program writes files from one thread.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename of a file in `folder` durable; a folder that cannot be synced is no reason
// to call a completed save a failure.
void syncFolder(const std::string& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::string formatMachineFile(const MachineFile& machine) {
    return build(machine, nullptr);
}

bool writeMachineFile(const std::string& path, const MachineFile& machine, std::string* error,
                      WriteProblem* problemOut) {
    WriteProblem ignored;
    WriteProblem& why = problemOut != nullptr ? *problemOut : ignored;
    why = WriteProblem{};
    // The kind of failure and errno as it stands when the failure is found.
    const auto fail = [error, &why](std::string text, WriteProblem::Kind kind, int code = 0) {
        if (error != nullptr) {
            *error = std::move(text);
        }
        if (kind != WriteProblem::Kind::Unwritable) {
            why.kind = kind;
            why.systemError = code;
        }
        return false;
    };
    std::string problem;
    const std::string bytes = build(machine, &problem, &why);
    if (!problem.empty()) {
        return fail("not saved, because it would not load back as it is: " + problem,
                    WriteProblem::Kind::Unwritable);
    }
    if (path.empty()) {
        return fail("no file name given", WriteProblem::Kind::NoFileName);
    }

    // Through a symbolic link to the file it names, so the link stays a link.
    std::string target = path;
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        if (char* resolved = ::realpath(path.c_str(), nullptr)) {
            target = resolved;
            std::free(resolved);
        }
    }
    bool exists = false;
    if (::stat(target.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) {
            return fail(path + " is a folder", WriteProblem::Kind::Folder);
        }
        if (!S_ISREG(status.st_mode)) {
            return fail(path + " is not a regular file", WriteProblem::Kind::NotRegularFile);
        }
        // Replacing the file by renaming would get round its write protection.
        if (::access(target.c_str(), W_OK) != 0) {
            const int code = errno;
            return fail(systemError(path + " may not be written"),
                        WriteProblem::Kind::WriteProtected, code);
        }
        exists = true;
    } else if (errno != ENOENT) {
        const int code = errno;
        return fail(systemError("cannot examine " + path), WriteProblem::Kind::CannotExamine, code);
    }

    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    // A hidden name beside the target; shortened so that a long target name still fits.
    std::string temporary = folder + "." + name.substr(0, 200) + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        const int code = errno;
        return fail(systemError("cannot create a file beside " + path),
                    WriteProblem::Kind::CannotCreate, code);
    }
    const auto abandon = [&](const std::string& what, WriteProblem::Kind kind) {
        const int code = errno;
        const std::string text = systemError(what);
        ::close(fd);
        ::unlink(temporary.c_str());
        return fail(text, kind, code);
    };
    // mkstemp creates the file for its owner only. Give it the permissions the target has, or
    // those a newly created file gets. Some file systems keep no permissions; that is no
    // reason to fail.
    const mode_t mode = exists ? (status.st_mode & 07777) : (0666 & ~currentUmask());
    (void)::fchmod(fd, mode);
    if (exists && (status.st_uid != ::geteuid() || status.st_gid != ::getegid()) &&
        ::fchown(fd, status.st_uid, status.st_gid) != 0) {
        // Only the owner or root may hand a file over; it then belongs to whoever saved it.
    }
    if (!writeAll(fd, bytes)) {
        return abandon("cannot write " + path, WriteProblem::Kind::CannotWrite);
    }
    if (::fsync(fd) != 0) {
        return abandon("cannot flush " + path + " to disk", WriteProblem::Kind::CannotFlush);
    }
    if (::close(fd) != 0) {
        const int code = errno;
        const std::string text = systemError("cannot write " + path);
        ::unlink(temporary.c_str());
        return fail(text, WriteProblem::Kind::CannotWrite, code);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int code = errno;
        const std::string text = systemError("cannot replace " + path);
        ::unlink(temporary.c_str());
        return fail(text, WriteProblem::Kind::CannotReplace, code);
    }
    syncFolder(folder);
    return true;
}

} // namespace bandomat
