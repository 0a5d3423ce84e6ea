// Why a machine file did not load or save, as a German sentence.
#include "files/failure_reasons.h"

#include "files/file_system.h"
#include "files/machine_file.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace bandomat {

namespace {

// A text in German quotation marks; paths are shown as the user typed or chose them.
std::string quoted(const std::string& text) {
    return "„" + text + "“";
}

// The folder a file is (or would be) made in, as an absolute path.
std::string folderOf(const std::string& path) {
    std::error_code ignored;
    std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
    if (absolute.empty()) {
        absolute = path; // no current folder to resolve a relative path against
    }
    return absolute.lexically_normal().parent_path().string();
}

// The reasons of the system that a user can act on; nullptr for the rest.
const char* commonSystemReason(int code) {
    return systemReasonWithoutPath(code);
}

// "„path“ lässt sich nicht öffnen (Systemfehler 42)": `failed` follows the quoted path.
std::string otherSystemReason(const char* failed, const std::string& path, int code) {
    return quoted(path) + " " + failed + " (Systemfehler " + std::to_string(code) + ")";
}

std::string isFolder(const std::string& path) {
    return quoted(path) + " ist ein Ordner";
}

std::string isNoRegularFile(const std::string& path) {
    return quoted(path) + " ist keine gewöhnliche Datei";
}

std::string partIsNoFolder(const std::string& path) {
    return "Ein Teil des Pfads " + quoted(path) + " ist kein Ordner";
}

std::string openReason(const std::string& path, int code) {
    if (const char* common = commonSystemReason(code)) {
        return common;
    }
    switch (code) {
    case ENOENT:
        return "Die Datei " + quoted(path) + " gibt es nicht";
    case EACCES:
    case EPERM:
        return "Keine Leserechte für " + quoted(path);
    case ENOTDIR:
        return partIsNoFolder(path);
    default:
        return otherSystemReason("lässt sich nicht öffnen", path, code);
    }
}

// "Zeile 2: 6 Zeichen, erlaubt sind 1 bis 5": a count outside what the window offers.
std::string countReason(const ReadProblem& problem, const std::string& count) {
    return "Zeile " + std::to_string(problem.line) + ": " + count +
           (problem.stateCount ? " Zustände" : " Zeichen") + ", erlaubt sind " +
           std::to_string(problem.least) + " bis " + std::to_string(problem.most);
}

const char* columnName(Column column) {
    switch (column) {
    case Column::Read:
        return "Lesezeichen";
    case Column::Print:
        return "Schreibzeichen";
    case Column::Move:
        return "Bewegung";
    case Column::NextState:
        return "Folgezustand";
    }
    return "";
}

// Where the window shows the text that a machine file's line holds.
std::string placeOfLine(int line) {
    if (line == 1 || line == 2) {
        return "Die Anzahl der Zeichen";
    }
    if (line == 3 || line == 4) {
        return "Die Anzahl der Zustände";
    }
    constexpr int kFirstAlphabetLine = 5;
    constexpr int kFirstRuleLine = kFirstAlphabetLine + kAlphabetPositions;
    constexpr int kFirstTapeLine = kFirstRuleLine + 4 * kRuleRows;
    if (line < kFirstRuleLine) {
        return "Das Alphabetfeld " + std::to_string(line - kFirstAlphabetLine);
    }
    if (line < kFirstTapeLine) {
        const int row = (line - kFirstRuleLine) / 4;
        const Column column = kFileColumnOrder[(line - kFirstRuleLine) % 4];
        return std::string("Das Feld „") + columnName(column) + "“ in Zustand " +
               std::to_string(row / kRowsPerState + 1) + ", Zeile " +
               std::to_string(row % kRowsPerState + 1) + " der Tabelle";
    }
    return "Bandfeld " + std::to_string(line - kFirstTapeLine);
}

std::string unwritableReason(const WriteProblem& problem) {
    const std::string place = placeOfLine(problem.line);
    switch (problem.unwritable) {
    case WriteProblem::Unwritable::Character:
    case WriteProblem::Unwritable::None:
        return place + " hält " + quoted(problem.text) +
               ", ein Zeichen darin kann eine .tur-Datei nicht speichern";
    case WriteProblem::Unwritable::Nul:
        return place + " hält ein Nullzeichen, das eine .tur-Datei nicht speichern kann";
    case WriteProblem::Unwritable::Quote:
        return place + " hält " + quoted(problem.text) +
               ": Ein Anführungszeichen darin kann eine .tur-Datei nicht speichern";
    }
    return std::string();
}

} // namespace

std::string loadFailureReason(const ReadProblem& problem, const std::string& path) {
    using Kind = ReadProblem::Kind;
    const std::string expectedLines = std::to_string(kMachineFileLines);
    switch (problem.kind) {
    case Kind::None:
        return std::string();
    case Kind::CannotOpen:
    case Kind::CannotExamine:
        return openReason(path, problem.systemError);
    case Kind::CannotRead:
        if (const char* common = commonSystemReason(problem.systemError)) {
            return common;
        }
        if (problem.systemError == EISDIR) {
            return isFolder(path);
        }
        return otherSystemReason("lässt sich nicht lesen", path, problem.systemError);
    case Kind::Folder:
        return isFolder(path);
    case Kind::NotRegularFile:
        return isNoRegularFile(path);
    case Kind::TooLarge:
        return "Die Datei ist zu groß für eine Maschinendatei (mehr als " +
               std::to_string(kMaxMachineFileBytes / (1024 * 1024)) + " MB)";
    case Kind::NulByte:
        return "Zeile " + std::to_string(problem.line) +
               ": Die Datei enthält ein Nullbyte, sie ist keine Textdatei";
    case Kind::EndsEarly:
        if (problem.lines == 0) {
            return "Die Datei ist leer, erwartet werden " + expectedLines + " Zeilen";
        }
        if (problem.lines < kMachineFileLines) {
            return "Die Datei endet nach Zeile " + std::to_string(problem.lines) +
                   ", erwartet werden " + expectedLines;
        }
        // Quoted texts over several lines: enough lines, but too few values.
        return "Die Datei endet nach Zeile " + std::to_string(problem.lines) + " mit " +
               std::to_string(problem.field - 1) + " Werten, erwartet werden " + expectedLines;
    case Kind::UnclosedQuote:
        return "Zeile " + std::to_string(problem.line) +
               ": Ein Anführungszeichen wird geöffnet und nicht wieder geschlossen";
    case Kind::CountTooLarge:
        return countReason(problem, quoted(problem.countText));
    case Kind::CountOutOfRange:
        return countReason(problem, std::to_string(problem.count));
    }
    return std::string();
}

std::string textTooLongReason(int line, int limit) {
    return "Zeile " + std::to_string(line) + ": Der Text ist länger als " + std::to_string(limit) +
           " Zeichen, so viel fasst kein Feld des Fensters";
}

std::string saveFailureReason(const WriteProblem& problem, const std::string& path) {
    using Kind = WriteProblem::Kind;
    const int code = problem.systemError;
    switch (problem.kind) {
    case Kind::None:
        return std::string();
    case Kind::Unwritable:
        return unwritableReason(problem);
    case Kind::NoFileName:
        return "Kein Dateiname angegeben";
    case Kind::Folder:
        return isFolder(path);
    case Kind::NotRegularFile:
        return isNoRegularFile(path);
    case Kind::WriteProtected:
        if (code == EROFS) {
            return commonSystemReason(code);
        }
        return "Keine Schreibrechte für " + quoted(path);
    case Kind::CannotExamine:
    case Kind::CannotCreate:
    case Kind::CannotWrite:
    case Kind::CannotFlush:
    case Kind::CannotReplace:
        if (const char* common = commonSystemReason(code)) {
            return common;
        }
        if (code == EACCES || code == EPERM) {
            // A new file could not be made or renamed in the folder.
            return "Keine Schreibrechte für den Ordner " + quoted(folderOf(path));
        }
        if (code == ENOENT) {
            return "Den Ordner " + quoted(folderOf(path)) + " gibt es nicht";
        }
        if (code == ENOTDIR) {
            return partIsNoFolder(path);
        }
        return otherSystemReason("lässt sich nicht speichern", path, code);
    }
    return std::string();
}

} // namespace bandomat
