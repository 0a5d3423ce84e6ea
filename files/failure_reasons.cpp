// Why a machine file did not load or save, as a German sentence.
#include "files/failure_reasons.h"

#include "files/file_system.h"
#include "files/machine_file.h"

#include <string>

namespace bandomat {

namespace {

// A text in German quotation marks; paths are shown as the user typed or chose them.
std::string quoted(const std::string& text) {
    return "„" + text + "“";
}

// "Zeile 2: 6 Zeichen, erlaubt sind 1 bis 5": a count outside what the window offers.
std::string countReason(const ReadProblem& problem, const std::string& count) {
    // The count comes in as text because one caller passes the file's own wording in quotation
    // marks and the other a plain number. stateCount chooses the noun.
    return "Zeile " + std::to_string(problem.line) + ": " + count +
           (problem.stateCount ? " Zustände" : " Zeichen") + ", erlaubt sind " +
           std::to_string(problem.least) + " bis " + std::to_string(problem.most);
}

// The names are what placeOfLine puts into its sentence for a rule field. The return behind the
// switch serves a value outside the four columns.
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
    // Two lines of the file belong to each count, so both lead to the same place in the window.
    if (line == 1 || line == 2) {
        return "Die Anzahl der Zeichen";
    }
    if (line == 3 || line == 4) {
        return "Die Anzahl der Zustände";
    }
    // The file's layout in lines: four for the counts, one for each alphabet position, four for
    // each rule row, then the tape. Each start is derived from the one before, so the order of the
    // tests below matters: each relies on the earlier ranges being ruled out.
    constexpr int kFirstAlphabetLine = 5;
    constexpr int kFirstRuleLine = kFirstAlphabetLine + kAlphabetPositions;
    constexpr int kFirstTapeLine = kFirstRuleLine + 4 * kRuleRows;
    if (line < kFirstRuleLine) {
        // Alphabet fields, like the tape fields at the end, are numbered from 0.
        return "Das Alphabetfeld " + std::to_string(line - kFirstAlphabetLine);
    }
    if (line < kFirstTapeLine) {
        // Four lines make one row, and the remainder picks the column in file order. The sixth
        // rule line has offset 5, which is row 1 and entry 1 of kFileColumnOrder.
        const int row = (line - kFirstRuleLine) / 4;
        const Column column = kFileColumnOrder[(line - kFirstRuleLine) % 4];
        // The row runs on through all states from 0; division and remainder by kRowsPerState split
        // it into state and table row, both shown from 1.
        return std::string("Das Feld „") + columnName(column) + "“ in Zustand " +
               std::to_string(row / kRowsPerState + 1) + ", Zeile " +
               std::to_string(row % kRowsPerState + 1) + " der Tabelle";
    }
    return "Bandfeld " + std::to_string(line - kFirstTapeLine);
}

// Names the window field first, then what in it cannot be stored. problem.line must be the line
// the text would have in the file, as placeOfLine works from that alone.
std::string unwritableReason(const WriteProblem& problem) {
    const std::string place = placeOfLine(problem.line);
    switch (problem.unwritable) {
    case WriteProblem::Unwritable::Character:
    case WriteProblem::Unwritable::None:
        return place + " hält " + quoted(problem.text) +
               ", ein Zeichen darin kann eine .tur-Datei nicht speichern";
    // The only one of these sentences that does not quote the text, which has a NUL character in
    // it.
    case WriteProblem::Unwritable::Nul:
        return place + " hält ein Nullzeichen, das eine .tur-Datei nicht speichern kann";
    case WriteProblem::Unwritable::Quote:
        return place + " hält " + quoted(problem.text) +
               ": Ein Anführungszeichen darin kann eine .tur-Datei nicht speichern";
    }
    return std::string();
}

} // namespace

// Maps each kind of read problem to its sentence; Kind::None gives an empty string. Faults of the
// file itself go to fileFaultReason, whose last argument is true for reading, while those of the
// content are worded here. The sentences built here have no full stop at the end.
std::string loadFailureReason(const ReadProblem& problem, const std::string& path) {
    using Kind = ReadProblem::Kind;
    const std::string expectedLines = std::to_string(kMachineFileLines);
    switch (problem.kind) {
    case Kind::None:
        return std::string();
    case Kind::CannotOpen:
        // The system error travels along for the three kinds where a call failed; Folder and
        // NotRegularFile below pass the kind alone.
        return fileFaultReason({FileFault::Kind::CannotOpen, problem.systemError}, path, true);
    case Kind::CannotExamine:
        return fileFaultReason({FileFault::Kind::CannotExamine, problem.systemError}, path, true);
    case Kind::CannotRead:
        return fileFaultReason({FileFault::Kind::CannotRead, problem.systemError}, path, true);
    case Kind::Folder:
        return fileFaultReason({FileFault::Kind::Folder}, path, true);
    case Kind::NotRegularFile:
        return fileFaultReason({FileFault::Kind::NotRegularFile}, path, true);
    case Kind::TooLarge:
        // A whole-number division, so the limit is shown in full megabytes.
        return "Die Datei ist zu groß für eine Maschinendatei (mehr als " +
               std::to_string(kMaxMachineFileBytes / (1024 * 1024)) + " MB)";
    case Kind::NulByte:
        return "Zeile " + std::to_string(problem.line) +
               ": Die Datei enthält ein Nullbyte, sie ist keine Textdatei";
    case Kind::EndsEarly:
        if (problem.lines == 0) {
            return "Die Datei ist leer, erwartet werden " + expectedLines + " Zeilen";
        }
        // From here on the number of lines is enough, and the sentence below counts values
        // instead. It prints field - 1, so a problem at field 1200 reads as 1199 values.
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
    // A count that is too large is quoted as the file has it, from countText; one that is merely
    // out of range is printed from the number in count.
    case Kind::CountTooLarge:
        return countReason(problem, quoted(problem.countText));
    case Kind::CountOutOfRange:
        return countReason(problem, std::to_string(problem.count));
    }
    return std::string();
}

// Needs no ReadProblem, only the line and the limit. The wording is "longer than", so a text of
// exactly `limit` characters is not a case for it.
std::string textTooLongReason(int line, int limit) {
    return "Zeile " + std::to_string(line) + ": Der Text ist länger als " + std::to_string(limit) +
           " Zeichen, so viel fasst kein Feld des Fensters";
}

// The counterpart of loadFailureReason for saving: fileFaultReason gets false as its last
// argument, and texts the format cannot hold go to unwritableReason, which needs no path.
std::string saveFailureReason(const WriteProblem& problem, const std::string& path) {
    using Kind = WriteProblem::Kind;
    // Passed on only for the write-protected case and the failed steps of writing; the other kinds
    // do without it.
    const int code = problem.systemError;
    switch (problem.kind) {
    case Kind::None:
        return std::string();
    case Kind::Unwritable:
        return unwritableReason(problem);
    case Kind::NoFileName:
        return fileFaultReason({FileFault::Kind::NoFileName}, path, false);
    case Kind::Folder:
        return fileFaultReason({FileFault::Kind::Folder}, path, false);
    case Kind::NotRegularFile:
        return fileFaultReason({FileFault::Kind::NotRegularFile}, path, false);
    case Kind::WriteProtected:
        return fileFaultReason({FileFault::Kind::WriteProtected, code}, path, false);
    // These five kinds share one sentence, so the system error is all that still tells them apart
    // for the user.
    case Kind::CannotExamine:
    case Kind::CannotCreate:
    case Kind::CannotWrite:
    case Kind::CannotFlush:
    case Kind::CannotReplace:
        // Each a step of writing the new file beside the target and renaming it.
        return fileFaultReason({FileFault::Kind::CannotWrite, code}, path, false);
    }
    return std::string();
}

} // namespace bandomat
