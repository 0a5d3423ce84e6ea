// The German reasons for a failed load or save, from the reader's and the writer's problems.
#include "files/failure_reasons.h"

#include "files/tur_reader.h"
#include "files/tur_writer.h"
#include "tests/support/file_fixtures.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace bandomat {
namespace {

using testing::workedExample;

// Sets the kind alone; the other members keep the defaults of ReadProblem, and the helpers below
// build on that.
ReadProblem readProblem(ReadProblem::Kind kind) {
    ReadProblem problem;
    problem.kind = kind;
    return problem;
}

ReadProblem systemReadProblem(ReadProblem::Kind kind, int code) {
    ReadProblem problem = readProblem(kind);
    // An errno value. Together with the kind it selects the sentence, and errors without wording
    // of their own show up as the bare number.
    problem.systemError = code;
    return problem;
}

ReadProblem countProblem(ReadProblem::Kind kind, bool states, int count, std::string text) {
    ReadProblem problem = readProblem(kind);
    problem.line = states ? 4 : 2;
    problem.stateCount = states;
    problem.count = count;
    problem.countText = std::move(text);
    problem.least = 1;
    problem.most = states ? 8 : 5;
    return problem;
}

// The name becomes part of the test's name, so it has to be unique and may hold only letters,
// digits and underscores.
struct LoadCase {
    const char* name;
    ReadProblem problem;
    const char* reason;
};

// The first argument is how many lines the file has, the second the one-based number of the first
// field that is missing. The reason derives the number of values from the field: endsEarly(801,
// 800) reads as 799 values.
ReadProblem endsEarly(int lines, int field) {
    ReadProblem problem = readProblem(ReadProblem::Kind::EndsEarly);
    problem.lines = lines;
    problem.field = field;
    return problem;
}

ReadProblem atLine(ReadProblem::Kind kind, int line) {
    ReadProblem problem = readProblem(kind);
    problem.line = line;
    return problem;
}

using RK = ReadProblem::Kind;

// Every row uses the path "m/a.tur", which the test passes separately. EXDEV stands in the rows
// for errors without a sentence of their own; 18 is its number on Linux. Some reasons can be
// reached in two ways: a folder is reported alike whether the kind is Folder or reading failed
// with EISDIR.
const LoadCase kLoadCases[] = {
    {"NoProblem", readProblem(RK::None), ""},
    {"Missing", systemReadProblem(RK::CannotOpen, ENOENT), "Die Datei „m/a.tur“ gibt es nicht"},
    {"NoReadRights", systemReadProblem(RK::CannotOpen, EACCES), "Keine Leserechte für „m/a.tur“"},
    {"NotPermitted", systemReadProblem(RK::CannotExamine, EPERM), "Keine Leserechte für „m/a.tur“"},
    {"PartOfThePathAFile", systemReadProblem(RK::CannotOpen, ENOTDIR),
     "Ein Teil des Pfads „m/a.tur“ ist kein Ordner"},
    {"NameTooLong", systemReadProblem(RK::CannotOpen, ENAMETOOLONG), "Der Dateiname ist zu lang"},
    {"TooManyLinks", systemReadProblem(RK::CannotExamine, ELOOP),
     "Zu viele symbolische Verknüpfungen im Pfad"},
    {"OtherOpenError", systemReadProblem(RK::CannotOpen, EXDEV),
     "„m/a.tur“ lässt sich nicht öffnen (Systemfehler 18)"},
    {"ReadIoError", systemReadProblem(RK::CannotRead, EIO),
     "Der Datenträger meldet einen Ein-/Ausgabefehler"},
    {"ReadAFolder", systemReadProblem(RK::CannotRead, EISDIR), "„m/a.tur“ ist ein Ordner"},
    {"OtherReadError", systemReadProblem(RK::CannotRead, EXDEV),
     "„m/a.tur“ lässt sich nicht lesen (Systemfehler 18)"},
    {"Folder", readProblem(RK::Folder), "„m/a.tur“ ist ein Ordner"},
    {"Pipe", readProblem(RK::NotRegularFile), "„m/a.tur“ ist keine gewöhnliche Datei"},
    {"TooLarge", readProblem(RK::TooLarge),
     "Die Datei ist zu groß für eine Maschinendatei (mehr als 32 MB)"},
    {"NulByte", atLine(RK::NulByte, 7),
     "Zeile 7: Die Datei enthält ein Nullbyte, sie ist keine Textdatei"},
    {"Empty", endsEarly(0, 1), "Die Datei ist leer, erwartet werden 801 Zeilen"},
    {"Cut", endsEarly(500, 501), "Die Datei endet nach Zeile 500, erwartet werden 801"},
    {"TooFewValues", endsEarly(801, 800),
     "Die Datei endet nach Zeile 801 mit 799 Werten, erwartet werden 801"},
    {"UnclosedQuote", atLine(RK::UnclosedQuote, 30),
     "Zeile 30: Ein Anführungszeichen wird geöffnet und nicht wieder geschlossen"},
    {"SymbolCountOutOfRange", countProblem(RK::CountOutOfRange, false, -3, "-3"),
     "Zeile 2: -3 Zeichen, erlaubt sind 1 bis 5"},
    {"StateCountOutOfRange", countProblem(RK::CountOutOfRange, true, 9, "9"),
     "Zeile 4: 9 Zustände, erlaubt sind 1 bis 8"},
    {"StateCountTooLarge", countProblem(RK::CountTooLarge, true, 0, "1e99"),
     "Zeile 4: „1e99“ Zustände, erlaubt sind 1 bis 8"},
    // The file's text is shown as it stands, whatever it holds.
    {"CountTextWithPercentSigns", countProblem(RK::CountTooLarge, false, 0, "9e9%3%1"),
     "Zeile 2: „9e9%3%1“ Zeichen, erlaubt sind 1 bis 5"},
};

class LoadFailureReason : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadFailureReason, SaysWhyInGerman) {
    // The whole sentence is compared, so a change of wording, quotes or punctuation in the reasons
    // has to be repeated in the table.
    EXPECT_EQ(loadFailureReason(GetParam().problem, "m/a.tur"), GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(Problems, LoadFailureReason, ::testing::ValuesIn(kLoadCases),
                         [](const auto& p) { return std::string(p.param.name); });

// The reader's own problem for bytes it refuses reaches the reason unchanged.
TEST(LoadFailureReasonOfTheReader, NamesTheLineOfACountOutOfRange) {
    std::string bytes = formatMachineFile(workedExample());
    const std::size_t secondLine = bytes.find("\r\n") + 2;
    bytes.replace(secondLine, bytes.find("\r\n", secondLine) - secondLine, "7");
    const ReadResult read = parseMachineFile(bytes);
    ASSERT_FALSE(read.machine);
    EXPECT_EQ(loadFailureReason(read.problem, "b.tur"), "Zeile 2: 7 Zeichen, erlaubt sind 1 bis 5");
}

TEST(TextTooLongReason, NamesTheLineAndTheLimit) {
    // Both numbers are handed in by the caller and appear in the sentence as given.
    EXPECT_EQ(textTooLongReason(461, 32767),
              "Zeile 461: Der Text ist länger als 32767 Zeichen, so viel fasst kein Feld des "
              "Fensters");
}

// For problems that concern the file or its folder. A code of 0 goes with the kinds that need no
// errno to be explained.
WriteProblem systemWriteProblem(WriteProblem::Kind kind, int code) {
    WriteProblem problem;
    problem.kind = kind;
    problem.systemError = code;
    return problem;
}

// For a text that the format cannot hold. The line decides which field the reason names, the
// Unwritable value decides what is said about it, and the text is quoted whole, except for Nul,
// where the expected reason shows none.
WriteProblem unwritable(int line, WriteProblem::Unwritable what, std::string text) {
    WriteProblem problem;
    problem.kind = WriteProblem::Kind::Unwritable;
    problem.line = line;
    problem.unwritable = what;
    problem.text = std::move(text);
    return problem;
}

struct SaveCase {
    const char* name;
    WriteProblem problem;
    const char* path;
    // A std::string, unlike the reason in LoadCase, because one row is put together when the table
    // is built.
    std::string reason;
};

using WK = WriteProblem::Kind;
using WU = WriteProblem::Unwritable;

// The folder of a relative path is named from the current folder.
std::string currentFolderQuoted() {
    return "„" + std::filesystem::current_path().string() + "/m“";
}

const SaveCase kSaveCases[] = {
    {"NoProblem", systemWriteProblem(WK::None, 0), "/d/a.tur", ""},
    {"NoFileName", systemWriteProblem(WK::NoFileName, 0), "", "Kein Dateiname angegeben"},
    {"Folder", systemWriteProblem(WK::Folder, 0), "/d/a.tur", "„/d/a.tur“ ist ein Ordner"},
    {"Device", systemWriteProblem(WK::NotRegularFile, 0), "/d/a.tur",
     "„/d/a.tur“ ist keine gewöhnliche Datei"},
    {"WriteProtectedFile", systemWriteProblem(WK::WriteProtected, EACCES), "/d/a.tur",
     "Keine Schreibrechte für „/d/a.tur“"},
    {"ReadOnlyDisk", systemWriteProblem(WK::WriteProtected, EROFS), "/d/a.tur",
     "Der Datenträger ist schreibgeschützt"},
    {"DiskFull", systemWriteProblem(WK::CannotWrite, ENOSPC), "/d/a.tur",
     "Kein Platz mehr auf dem Datenträger"},
    {"QuotaFull", systemWriteProblem(WK::CannotFlush, EDQUOT), "/d/a.tur",
     "Kein Platz mehr auf dem Datenträger"},
    {"FileTooBig", systemWriteProblem(WK::CannotWrite, EFBIG), "/d/a.tur",
     "Die Datei ist zu groß für den Datenträger"},
    {"TooManyOpen", systemWriteProblem(WK::CannotCreate, EMFILE), "/d/a.tur",
     "Zu viele Dateien sind gleichzeitig offen"},
    {"NoMemory", systemWriteProblem(WK::CannotCreate, ENOMEM), "/d/a.tur",
     "Nicht genug Arbeitsspeicher"},
    {"FolderWriteProtected", systemWriteProblem(WK::CannotCreate, EACCES), "/d/e/a.tur",
     "Keine Schreibrechte für den Ordner „/d/e“"},
    {"FolderOfACleanedPath", systemWriteProblem(WK::CannotReplace, EPERM), "/d/./e/../f/a.tur",
     "Keine Schreibrechte für den Ordner „/d/f“"},
    {"FileInTheRoot", systemWriteProblem(WK::CannotCreate, EACCES), "/a.tur",
     "Keine Schreibrechte für den Ordner „/“"},
    {"FolderOfARelativePath", systemWriteProblem(WK::CannotCreate, ENOENT), "m/a.tur",
     "Den Ordner " + currentFolderQuoted() + " gibt es nicht"},
    {"PartOfThePathAFile", systemWriteProblem(WK::CannotExamine, ENOTDIR), "/d/a.tur",
     "Ein Teil des Pfads „/d/a.tur“ ist kein Ordner"},
    {"OtherError", systemWriteProblem(WK::CannotReplace, EXDEV), "/d/a.tur",
     "„/d/a.tur“ lässt sich nicht speichern (Systemfehler 18)"},
    {"CharacterInTheSymbolCount", unwritable(1, WU::Character, "Ω"), "/d/a.tur",
     "Die Anzahl der Zeichen hält „Ω“, ein Zeichen darin kann eine .tur-Datei nicht speichern"},
    {"CharacterInTheStateCount", unwritable(3, WU::Character, "Ω"), "/d/a.tur",
     "Die Anzahl der Zustände hält „Ω“, ein Zeichen darin kann eine .tur-Datei nicht speichern"},
    {"NulInTheAlphabet", unwritable(16, WU::Nul, ""), "/d/a.tur",
     "Das Alphabetfeld 11 hält ein Nullzeichen, das eine .tur-Datei nicht speichern kann"},
    {"QuoteInAReadSymbol", unwritable(17 + 4 * 13, WU::Quote, "\"a"), "/d/a.tur",
     "Das Feld „Lesezeichen“ in Zustand 2, Zeile 2 der Tabelle hält „\"a“: Ein "
     "Anführungszeichen darin kann eine .tur-Datei nicht speichern"},
    {"CharacterInAMove", unwritable(18, WU::Character, "😀"), "/d/a.tur",
     "Das Feld „Bewegung“ in Zustand 1, Zeile 1 der Tabelle hält „😀“, ein Zeichen darin "
     "kann eine .tur-Datei nicht speichern"},
    {"CharacterInAPrintSymbol", unwritable(19, WU::Character, "Ω"), "/d/a.tur",
     "Das Feld „Schreibzeichen“ in Zustand 1, Zeile 1 der Tabelle hält „Ω“, ein Zeichen darin "
     "kann eine .tur-Datei nicht speichern"},
    {"CharacterInTheLastNextState", unwritable(400, WU::Character, "Ω"), "/d/a.tur",
     "Das Feld „Folgezustand“ in Zustand 8, Zeile 12 der Tabelle hält „Ω“, ein Zeichen darin "
     "kann eine .tur-Datei nicht speichern"},
    {"CharacterInTheLastTapeCell", unwritable(801, WU::Character, "Ω"), "/d/a.tur",
     "Bandfeld 400 hält „Ω“, ein Zeichen darin kann eine .tur-Datei nicht speichern"},
};

class SaveFailureReason : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveFailureReason, SaysWhyInGerman) {
    // The relative row was built from the folder current at start-up, so no test may change the
    // current folder before this one runs.
    EXPECT_EQ(saveFailureReason(GetParam().problem, GetParam().path), GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(Problems, SaveFailureReason, ::testing::ValuesIn(kSaveCases),
                         [](const auto& p) { return std::string(p.param.name); });

// The writer's own problem for a text it cannot hold reaches the reason unchanged.
TEST(SaveFailureReasonOfTheWriter, NamesTheTapeCellOfAnUnwritableCharacter) {
    MachineFile machine = workedExample();
    machine.tape[3] = "Ω";
    WriteProblem problem;
    // The folder does not exist either, yet the reason has to name the character: the writer must
    // look at the texts before it reports anything about the path. The null pointer leaves out the
    // error text, as only the problem is wanted.
    ASSERT_FALSE(writeMachineFile("/nonexistent/a.tur", machine, nullptr, &problem));
    EXPECT_EQ(saveFailureReason(problem, "/nonexistent/a.tur"),
              "Bandfeld 3 hält „Ω“, ein Zeichen darin kann eine .tur-Datei nicht speichern");
}

} // namespace
} // namespace bandomat
