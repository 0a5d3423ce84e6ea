/*
 * Puts the problem records of the file reader and writer into German sentences for the failure
 * boxes. Loading and saving each choose a text by the problem's kind. For most system errors a
 * shared list of reasons is asked first, and only a code it doesn't know gets a text that depends
 * on the operation. A text that a machine file cannot hold is reported with its place in the
 * window, worked out from its line number alone. Nothing is stored between calls, so each sentence
 * depends only on the arguments.
 */
#include "ui/window/failure_reasons.h"

#include "files/machine_file.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace bandomat {

namespace {

// The literals hold umlauts and German quotation marks as UTF-8 bytes, so they are decoded
// explicitly. Many of them are templates whose %1, %2 markers the caller fills with arg().
QString de(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// A path as the user typed or chose it, in German quotation marks.
QString quoted(const QString& path) {
    // Windows users see backslashes here; on other platforms the path stays as it is.
    return de("„") + QDir::toNativeSeparators(path) + de("“");
}

// A relative path is completed from the current directory before the file name is dropped:
// "m/a.tur" with the current directory /home gives "/home/m".
QString folderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

// The reasons of the system that a user can act on; nullptr for the rest.
const char* commonSystemReason(int code) {
    switch (code) {
    // A used-up disk quota is reported like a full disk.
    case ENOSPC:
    case EDQUOT:
        return "Kein Platz mehr auf dem Datenträger";
    case EROFS:
        return "Der Datenträger ist schreibgeschützt";
    case ENAMETOOLONG:
        return "Der Dateiname ist zu lang";
    case EIO:
        return "Der Datenträger meldet einen Ein-/Ausgabefehler";
    case EMFILE:
    case ENFILE:
        return "Zu viele Dateien sind gleichzeitig offen";
    case ENOMEM:
        return "Nicht genug Arbeitsspeicher";
    case EFBIG:
        return "Die Datei ist zu groß für den Datenträger";
    case ELOOP:
        return "Zu viele symbolische Verknüpfungen im Pfad";
    // Codes such as ENOENT and EACCES end up here because their wording differs between loading
    // and saving. Callers must test for nullptr before they use the result.
    default:
        return nullptr;
    }
}

QString otherSystemReason(const char* what, const QString& path, int code) {
    // The code is filled into its own suffix before the two parts are joined, so a "%1" inside the
    // path is not mistaken for a marker. `what` must contain a %1 for the path.
    return de(what).arg(quoted(path)) + de(" (Systemfehler %1)").arg(code);
}

QString openReason(const QString& path, int code) {
    if (const char* common = commonSystemReason(code)) {
        return de(common);
    }
    switch (code) {
    case ENOENT:
        return de("Die Datei %1 gibt es nicht").arg(quoted(path));
    case EACCES:
    case EPERM:
        return de("Keine Leserechte für %1").arg(quoted(path));
    case ENOTDIR:
        return de("Ein Teil des Pfads %1 ist kein Ordner").arg(quoted(path));
    default:
        return otherSystemReason("%1 lässt sich nicht öffnen", path, code);
    }
}

// "6 Zeichen" or "9 Zustände": a count with its noun.
QString countWithNoun(const QString& count, bool states) {
    // The count comes as text, so the caller can pass a number or the characters found in the
    // file.
    return count + (states ? de(" Zustände") : de(" Zeichen"));
}

// Where the window shows the text that a machine file's line holds.
QString placeOfLine(int line) {
    // Lines count from 1, and the smallest valid line is 1. Two lines belong to each of the two
    // counts.
    if (line == 1 || line == 2) {
        return de("Die Anzahl der Zeichen");
    }
    if (line == 3 || line == 4) {
        return de("Die Anzahl der Zustände");
    }
    constexpr int kFirstAlphabetLine = 5;
    constexpr int kFirstRuleLine = kFirstAlphabetLine + kAlphabetPositions;
    // Each table row takes four lines, one per column, so the tape begins 4 * kRuleRows lines
    // after the first rule.
    constexpr int kFirstTapeLine = kFirstRuleLine + 4 * kRuleRows;
    if (line < kFirstRuleLine) {
        return de("Das Alphabetfeld %1").arg(line - kFirstAlphabetLine);
    }
    if (line < kFirstTapeLine) {
        // The offset from the first rule line gives both row and column: offset 50 is row 12 and
        // entry 2 of kFileColumnOrder.
        const int row = (line - kFirstRuleLine) / 4;
        const Column column = kFileColumnOrder[(line - kFirstRuleLine) % 4];
        const char* name = "";
        switch (column) {
        case Column::Read:
            name = "Lesezeichen";
            break;
        case Column::Print:
            name = "Schreibzeichen";
            break;
        case Column::Move:
            name = "Bewegung";
            break;
        case Column::NextState:
            name = "Folgezustand";
            break;
        }
        // State and row within the state are shown counting from 1: with 12 rows per state, row 12
        // is state 2, row 1, and row 95 is state 8, row 12.
        return de("Das Feld „%1“ in Zustand %2, Zeile %3 der Tabelle")
            .arg(de(name))
            .arg(row / kRowsPerState + 1)
            .arg(row % kRowsPerState + 1);
    }
    return de("Bandfeld %1").arg(line - kFirstTapeLine);
}

} // namespace

QString loadFailureReason(const ReadProblem& problem, const QString& path) {
    using Kind = ReadProblem::Kind;
    switch (problem.kind) {
    case Kind::None:
        return QString();
    case Kind::CannotOpen:
    case Kind::CannotExamine:
        return openReason(path, problem.systemError);
    case Kind::CannotRead:
        if (const char* common = commonSystemReason(problem.systemError)) {
            return de(common);
        }
        // On Unix a folder can be opened for reading and only the read fails, so this case is
        // needed besides Kind::Folder.
        if (problem.systemError == EISDIR) {
            return de("%1 ist ein Ordner").arg(quoted(path));
        }
        return otherSystemReason("%1 lässt sich nicht lesen", path, problem.systemError);
    case Kind::Folder:
        return de("%1 ist ein Ordner").arg(quoted(path));
    case Kind::NotRegularFile:
        return de("%1 ist keine gewöhnliche Datei").arg(quoted(path));
    case Kind::TooLarge:
        // Integer division, so the limit is shown in whole megabytes, rounded down.
        return de("Die Datei ist zu groß für eine Maschinendatei (mehr als %1 MB)")
            .arg(kMaxMachineFileBytes / (1024 * 1024));
    case Kind::NulByte:
        return de("Zeile %1: Die Datei enthält ein Nullbyte, sie ist keine Textdatei")
            .arg(problem.line);
    // The three texts go from the simplest cause to the rarest. The last one prints field - 1 as
    // the number of values present, so field 12 is reported as 11 values.
    case Kind::EndsEarly:
        if (problem.lines == 0) {
            return de("Die Datei ist leer, erwartet werden %1 Zeilen").arg(kMachineFileLines);
        }
        if (problem.lines < kMachineFileLines) {
            return de("Die Datei endet nach Zeile %1, erwartet werden %2")
                .arg(problem.lines)
                .arg(kMachineFileLines);
        }
        // Quoted texts over several lines: enough lines, but too few values.
        return de("Die Datei endet nach Zeile %1 mit %2 Werten, erwartet werden %3")
            .arg(problem.lines)
            .arg(problem.field - 1)
            .arg(kMachineFileLines);
    case Kind::UnclosedQuote:
        return de("Zeile %1: Ein Anführungszeichen wird geöffnet und nicht wieder geschlossen")
            .arg(problem.line);
    // Shows the count as the characters from the file, in quotation marks, and doesn't use
    // problem.count.
    case Kind::CountTooLarge:
        return de("Zeile %1: %2, erlaubt sind %3 bis %4")
            .arg(problem.line)
            .arg(countWithNoun(de("„") + QString::fromStdString(problem.countText) + de("“"),
                               problem.stateCount))
            .arg(problem.least)
            .arg(problem.most);
    case Kind::CountOutOfRange:
        return de("Zeile %1: %2, erlaubt sind %3 bis %4")
            .arg(problem.line)
            .arg(countWithNoun(QString::number(problem.count), problem.stateCount))
            .arg(problem.least)
            .arg(problem.most);
    }
    return QString();
}

QString textTooLongReason(int line, int limit) {
    return de("Zeile %1: Der Text ist länger als %2 Zeichen, so viel fasst kein Feld des "
              "Fensters")
        .arg(line)
        .arg(limit);
}

QString saveFailureReason(const WriteProblem& problem, const QString& path) {
    using Kind = WriteProblem::Kind;
    // Kinds that don't come from a failed system call ignore this code.
    const int code = problem.systemError;
    switch (problem.kind) {
    case Kind::None:
        return QString();
    case Kind::Unwritable: {
        const QString text = de("„") + QString::fromStdString(problem.text) + de("“");
        switch (problem.unwritable) {
        // None shares the general text, so an unwritable text without a closer cause still gets a
        // sentence.
        case WriteProblem::Unwritable::Character:
        case WriteProblem::Unwritable::None:
            // Both values go into one arg() call, which replaces them in a single pass; a "%2" in
            // the user's text therefore stays as typed.
            return de("%1 hält %2, ein Zeichen darin kann eine .tur-Datei nicht speichern")
                .arg(placeOfLine(problem.line), text);
        case WriteProblem::Unwritable::Nul:
            return de("%1 hält ein Nullzeichen, das eine .tur-Datei nicht speichern kann")
                .arg(placeOfLine(problem.line));
        case WriteProblem::Unwritable::Quote:
            return de("%1 hält %2: Ein Anführungszeichen darin kann eine .tur-Datei nicht "
                      "speichern")
                .arg(placeOfLine(problem.line), text);
        }
        return QString();
    }
    case Kind::NoFileName:
        return de("Kein Dateiname angegeben");
    case Kind::Folder:
        return de("%1 ist ein Ordner").arg(quoted(path));
    case Kind::NotRegularFile:
        return de("%1 ist keine gewöhnliche Datei").arg(quoted(path));
    case Kind::WriteProtected:
        if (code == EROFS) {
            // EROFS is in the shared list, so the result is not nullptr here.
            return de(commonSystemReason(code));
        }
        return de("Keine Schreibrechte für %1").arg(quoted(path));
    case Kind::CannotExamine:
    case Kind::CannotCreate:
    case Kind::CannotWrite:
    case Kind::CannotFlush:
    case Kind::CannotReplace:
        if (const char* common = commonSystemReason(code)) {
            return de(common);
        }
        if (code == EACCES || code == EPERM) {
            // A new file could not be made or renamed in the folder.
            return de("Keine Schreibrechte für den Ordner %1").arg(quoted(folderOf(path)));
        }
        // The file itself need not exist before saving, so ENOENT is blamed on the folder, whereas
        // openReason blames the file.
        if (code == ENOENT) {
            return de("Den Ordner %1 gibt es nicht").arg(quoted(folderOf(path)));
        }
        if (code == ENOTDIR) {
            return de("Ein Teil des Pfads %1 ist kein Ordner").arg(quoted(path));
        }
        return otherSystemReason("%1 lässt sich nicht speichern", path, code);
    }
    return QString();
}

} // namespace bandomat
