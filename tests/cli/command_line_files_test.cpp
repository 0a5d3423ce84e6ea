// The files bandomat-cli reads and writes: -o never over an input, nor through a link to
// nothing; the workbook made beside its target, whatever TMPDIR says, its failures in German;
// a later save cleaning up only what a killed one left; unreadable folders and devices named as
// such; a grading sheet too large named with its limit.
#include "cli_process.h"
#include "grading/machine_files.h"
#include "tests/support/file_fixtures.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace bandomat {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::runCli;
using testing::shellInTestFolder;
using testing::TempFolder;

std::string quoted(const std::string& path) {
    return "'" + path + "'";
}

// The class of tests/cli/class copied into a folder of its own, so that a fault writes over
// the copies, never over the fixtures.
struct ClassCopy {
    TempFolder folder;
    std::string cases = folder.file("faelle.txt");
    std::string model = folder.file("richtig.tur");
    std::string machines = folder.file("abgaben");
    std::string machine = folder.file("abgaben/falsch.tur");
    std::string sheet = folder.file("bewertungen.csv");

    ClassCopy() {
        fs::create_directory(machines);
        fs::copy_file(BANDOMAT_CLI_TEST_DIR "/class/faelle.txt", cases);
        fs::copy_file(BANDOMAT_CLI_TEST_DIR "/class/richtig.tur", model);
        fs::copy_file(BANDOMAT_CLI_TEST_DIR "/class/falsch.tur", machine);
        fs::copy_file(BANDOMAT_CLI_TEST_DIR "/moodle/bewertungen.csv", sheet);
        fs::create_symlink(cases, folder.file("verknuepft.txt"));
        fs::create_hard_link(model, folder.file("zweiter_name.tur"));
    }
};

TEST(OutputFile, NeverNamesAnInput) {
    const ClassCopy c;
    const std::string inFolder = c.folder.path() + "/./abgaben/../abgaben/falsch.tur";
    const struct {
        std::string arguments;
        std::string reason;
    } calls[] = {
        {"check " + quoted(c.cases) + " " + quoted(c.machine) + " -o " + quoted(c.cases),
         "ist die Falldatei."},
        {"check " + quoted(c.cases) + " " + quoted(c.machine) + " --format xlsx -o " +
             quoted(c.folder.file("verknuepft.txt")),
         "ist die Falldatei."},
        {"check " + quoted(c.cases) + " " + quoted(c.machines) + " --format csv -o " +
             quoted(inFolder),
         "ist die Maschine „" + c.machine + "“."},
        {"compare " + quoted(c.model) + " " + quoted(c.machine) + " --max-length 1 -o " +
             quoted(c.folder.file("zweiter_name.tur")),
         "ist das Muster."},
        {"compare " + quoted(c.model) + " " + quoted(c.machine) + " --max-length 1 --moodle " +
             quoted(c.sheet) + " -o " + quoted(c.machine),
         "ist die Maschine „" + c.machine + "“."},
        {"diagram " + quoted(c.model) + " --format svg -o " + quoted(c.model), "ist die Maschine."},
    };
    const std::vector<std::string> entries = c.folder.entries();
    const std::string cases = readBytes(c.cases);
    const std::string model = readBytes(c.model);
    const std::string machine = readBytes(c.machine);
    for (const auto& call : calls) {
        SCOPED_TRACE(call.arguments);
        const testing::CliOutcome o = runCli(call.arguments);
        EXPECT_EQ(o.status, 2);
        EXPECT_TRUE(o.out.empty()) << o.out;
        EXPECT_NE(o.err.find(call.reason + " Was gelesen wird, wird nicht überschrieben; -o "
                                           "braucht einen neuen Namen.\n"),
                  std::string::npos)
            << o.err;
        EXPECT_EQ(readBytes(c.cases), cases);
        EXPECT_EQ(readBytes(c.model), model);
        EXPECT_EQ(readBytes(c.machine), machine);
        EXPECT_EQ(c.folder.entries(), entries);
    }
}

// The refusal names the files as a terminal may show them.
TEST(OutputFile, ItsRefusalIsSafeForTheTerminal) {
    const ClassCopy c;
    const std::string machine = c.folder.file("rot\x1b[31m.tur");
    fs::copy_file(c.machine, machine);
    const testing::CliOutcome o =
        runCli("check " + quoted(c.cases) + " " + quoted(machine) + " -o " + quoted(machine));
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find("ist die Maschine „" + c.folder.file("rot\\x1b[31m.tur") + "“."),
              std::string::npos)
        << o.err;
    EXPECT_EQ(o.err.find('\x1b'), std::string::npos) << o.err;
}

// A link to nothing as -o would become a plain file; it is refused and stays as it was.
TEST(OutputFile, ALinkToNothingIsRefused) {
    const ClassCopy c;
    const std::string link = c.folder.file("bericht.txt");
    fs::create_symlink(c.folder.file("fehlt/bericht.txt"), link);
    for (const std::string format : {"text", "xlsx"}) {
        SCOPED_TRACE(format);
        const testing::CliOutcome o = runCli("check " + quoted(c.cases) + " " + quoted(c.machine) +
                                             " --format " + format + " -o " + quoted(link));
        EXPECT_EQ(o.status, 3);
        EXPECT_NE(o.err.find("„" + link +
                             "“ ist eine Verknüpfung auf eine Datei, die es nicht "
                             "gibt.\n"),
                  std::string::npos)
            << o.err;
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_FALSE(fs::exists(c.folder.file("fehlt")));
    }
    const testing::CliOutcome diagram =
        runCli("diagram " + quoted(c.model) + " --format svg -o " + quoted(link));
    EXPECT_EQ(diagram.status, 3);
    EXPECT_NE(diagram.err.find("ist eine Verknüpfung auf eine Datei, die es nicht gibt"),
              std::string::npos)
        << diagram.err;
    EXPECT_TRUE(fs::is_symlink(link));
}

// The workbook is made beside its target, so neither a missing nor an empty TMPDIR stops it,
// and a target in a missing folder is named as such.
TEST(Workbook, IsMadeBesideItsTarget) {
    const ClassCopy c;
    const std::string book = c.folder.file("abgaben.xlsx");
    for (const std::string tmpdir : {"/gibt/es/nicht", ""}) {
        SCOPED_TRACE(tmpdir);
        fs::remove(book);
        const testing::CliOutcome o =
            shellInTestFolder("TMPDIR='" + tmpdir + "' \"$CLI\" check " + quoted(c.cases) + " " +
                              quoted(c.machine) + " --format xlsx -o " + quoted(book));
        EXPECT_EQ(o.status, 1);
        EXPECT_TRUE(o.err.empty()) << o.err;
        EXPECT_EQ(readBytes(book).substr(0, 2), "PK");
        const testing::CliOutcome compared = shellInTestFolder(
            "TMPDIR='" + tmpdir + "' \"$CLI\" compare " + quoted(c.model) + " " +
            quoted(c.machine) + " --max-length 1 --format xlsx -o " + quoted(book));
        EXPECT_EQ(compared.status, 1);
        EXPECT_TRUE(compared.err.empty()) << compared.err;
    }
    const testing::CliOutcome missing =
        runCli("check " + quoted(c.cases) + " " + quoted(c.machine) + " --format xlsx -o " +
               quoted(c.folder.file("fehlt/k.xlsx")));
    EXPECT_EQ(missing.status, 3);
    EXPECT_EQ(missing.err, "bandomat-cli check: Die Arbeitsmappe lässt sich nicht anlegen: Den "
                           "Ordner „" +
                               c.folder.file("fehlt") + "“ gibt es nicht.\n");
}

// A workbook that cannot be written (here: the process may write only 2 KiB into a file) is
// reported in German alone: libxlsxwriter's own "[ERROR] …" lines stay silent, and nothing is
// left beside the target.
TEST(Workbook, AFailedWriteIsReportedInGermanOnly) {
    const ClassCopy c;
    const std::vector<std::string> entries = c.folder.entries();
    const testing::CliOutcome o = shellInTestFolder(
        "(ulimit -f 2; trap '' XFSZ; \"$CLI\" check " + quoted(c.cases) + " " + quoted(c.machine) +
        " --format xlsx -o " + quoted(c.folder.file("k.xlsx")) + ")");
    EXPECT_EQ(o.status, 3);
    EXPECT_EQ(o.err, "bandomat-cli check: Die Arbeitsmappe lässt sich nicht anlegen: Die Datei ist "
                     "zu groß für den Datenträger.\n");
    EXPECT_EQ(c.folder.entries(), entries);
}

void age(const std::string& path, std::chrono::minutes minutes) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - minutes);
}

// A report or workbook written over an older one removes what a killed write of the same target
// left: only the program's own temporary names, unchanged for minutes, nothing else.
TEST(TemporaryFiles, OnlyTheStaleOnesOfTheTargetAreRemoved) {
    const ClassCopy c;
    const struct {
        const char* name;
        int minutesOld;
        bool removed;
    } files[] = {
        {".k.xlsx.bandomat-a1B2c3", 10, true},  // a killed save's
        {".k.xlsx.bandomat-Q9w8e7", 0, false},  // a save running now
        {".k.xlsx.backup", 10, false},          // the user's own
        {".k.xlsx.bandomat-Zz9", 10, false},    // not a name mkstemp makes
        {".anders.bandomat-a1B2c3", 10, false}, // another target's
    };
    for (const std::string format : {"text", "xlsx"}) {
        SCOPED_TRACE(format);
        std::vector<std::string> kept = {"abgaben",         "bewertungen.csv", "faelle.txt",
                                         "k.xlsx",          "richtig.tur",     "verknuepft.txt",
                                         "zweiter_name.tur"};
        for (const auto& f : files) {
            testing::writeBytes(c.folder.file(f.name), "halb");
            age(c.folder.file(f.name), std::chrono::minutes(f.minutesOld));
            if (!f.removed) {
                kept.push_back(f.name);
            }
        }
        std::sort(kept.begin(), kept.end());
        const testing::CliOutcome o =
            runCli("check " + quoted(c.cases) + " " + quoted(c.machine) + " --format " + format +
                   " -o " + quoted(c.folder.file("k.xlsx")));
        EXPECT_EQ(o.status, 1) << o.err;
        EXPECT_EQ(c.folder.entries(), kept);
    }
}

// Root reads every folder; as an ordinary user an unreadable one is named as such, not as a
// folder without machines.
TEST(MachineFolders, AnUnreadableFolderIsNamedAsSuch) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads every folder";
    }
    const ClassCopy c;
    ASSERT_EQ(::chmod(c.machines.c_str(), 0300), 0);
    EXPECT_EQ(grading::machineFilesOf({c.machines}).error,
              "Keine Leserechte für den Ordner „" + c.machines + "“");
    const testing::CliOutcome o = runCli("check " + quoted(c.cases) + " " + quoted(c.machines));
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, "bandomat-cli check: Keine Leserechte für den Ordner „" + c.machines +
                         "“.\nEs wurde nichts geprüft.\n");
    ::chmod(c.machines.c_str(), 0755);
}

// /dev/tty without a terminal (a new session has none) is named as a device with nothing
// behind it, not as an error number.
TEST(Devices, ATerminalThatIsNotThereIsNamed) {
    const ClassCopy c;
    const std::string reason = "Zum Gerät „/dev/tty“ gehört nichts (etwa kein Terminal)";
    for (const std::string& arguments : std::vector<std::string>{
             "run /dev/tty",
             "check /dev/tty " + quoted(c.machine),
             "check " + quoted(c.cases) + " " + quoted(c.machine) + " --moodle /dev/tty -o " +
                 quoted(c.folder.file("neu.csv")),
         }) {
        SCOPED_TRACE(arguments);
        const testing::CliOutcome o =
            shellInTestFolder("setsid --wait \"$CLI\" " + arguments + " </dev/null");
        EXPECT_EQ(o.status, 2);
        EXPECT_NE(o.err.find(reason), std::string::npos) << o.err;
        EXPECT_EQ(o.err.find("Systemfehler"), std::string::npos) << o.err;
    }
}

TEST(GradingSheet, OneTooLargeNamesTheLimit) {
    const ClassCopy c;
    const std::string sheet = c.folder.file("riesig.csv");
    fs::copy_file(c.sheet, sheet);
    fs::resize_file(sheet, 17'000'000);
    const testing::CliOutcome o =
        runCli("check " + quoted(c.cases) + " " + quoted(c.machine) + " --moodle " + quoted(sheet) +
               " -o " + quoted(c.folder.file("neu.csv")));
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, "bandomat-cli check: " + sheet +
                         ": Die Bewertungstabelle ist zu groß: 17000000 Bytes, erlaubt sind "
                         "höchstens 16777216.\n");
}

} // namespace
} // namespace bandomat
