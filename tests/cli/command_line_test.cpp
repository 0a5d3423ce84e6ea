// The built bandomat-cli as a teacher calls it: each way a run ends with its exit status, the
// protocol and JSON output, the class check's exit statuses, faulty calls and the help.
#include <nlohmann/json.hpp>

#include "tests/cli/cli_process.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Outcome = bandomat::testing::CliOutcome;

// Runs a shell command in the test folder; $CLI is the built bandomat-cli.
Outcome shell(const std::string& line) {
    return bandomat::testing::shellInTestFolder(line);
}

// Runs bandomat-cli with the arguments (already quoted for the shell) in the test folder.
Outcome cli(const std::string& arguments) {
    return bandomat::testing::runCli(arguments);
}

struct Call {
    std::string arguments;
    int status;
    std::string out; // a piece of standard output
    std::string err; // a piece of standard error
};

void PrintTo(const Call& c, std::ostream* out) {
    *out << c.arguments;
}

class Calls : public ::testing::TestWithParam<Call> {};

TEST_P(Calls, ExitStatusAndOutput) {
    const Call& c = GetParam();
    const Outcome o = cli(c.arguments);
    EXPECT_EQ(o.status, c.status) << o.out << o.err;
    EXPECT_NE(o.out.find(c.out), std::string::npos) << o.out;
    EXPECT_NE(o.err.find(c.err), std::string::npos) << o.err;
}

INSTANTIATE_TEST_SUITE_P(
    EachEnd, Calls,
    ::testing::Values(
        Call{"run ../../examples/binaer_plus_eins.tur", 0,
             "Ende: Haltezustand erreicht\nSchritte: 8\nZustand: 2\nKopf: Feld 51\n"
             "Band: 1[1]00 (ab Feld 50, [ ] = Kopf)\n",
             ""},
        Call{"run ../../examples/stop_zugbefehl.tur", 1, "Ende: Stop: Zugbefehl nicht korrekt!\n",
             ""},
        Call{"run machines/immer_rechts.tur", 1,
             "Ende: Bandende erreicht: Der Kopf soll rechts über Feld 400 hinaus\nSchritte: 351",
             ""},
        Call{"run machines/immer_links.tur", 1,
             "Ende: Bandende erreicht: Der Kopf soll links über Feld 1 hinaus\nSchritte: 50", ""},
        Call{"run machines/hin_und_her.tur", 1,
             "Ende: Die Maschine hält nie: Nach Schritt 11 stehen Zustand, Kopf und Band wieder "
             "wie nach Schritt 1 (Zyklus ab Schritt 2, Länge 10)",
             ""},
        Call{"run machines/zaehler.tur --max-steps 5000", 1,
             "Ende: Schrittgrenze von 5000 Schritten erreicht", ""},
        Call{"run ../../examples/biber_2.tur --tape 1_1 --max-steps 3", 1,
             "Band: 1[1]1_1 (ab Feld 48", ""},
        Call{"run class/kaputt.tur", 2, "",
             "class/kaputt.tur: Die Datei lässt sich nicht lesen: Die Datei endet nach Zeile 500, "
             "erwartet werden 801\n"},
        Call{"run gibt_es_nicht.tur", 2, "",
             "gibt_es_nicht.tur: Die Datei lässt sich nicht lesen: Die Datei „gibt_es_nicht.tur“ "
             "gibt es nicht\n"},
        Call{"run", 2, "", "Es fehlt eine nötige Angabe: MASCHINE"},
        Call{"--version", 0, "bandomat-cli " BANDOMAT_VERSION "\n", ""},
        Call{"run machines/pendel.tur --max-steps 5 --max-steps 7", 2, "",
             "bandomat-cli: Die Option steht mehr als einmal da: --max-steps\n"},
        Call{"compare class/richtig.tur class/richtig.tur --max-length 3", 0,
             "Muster: class/richtig.tur, 15 Wörter verglichen\nWörter bis Länge 3 über 1, 0; Kopf "
             "nicht verglichen; Schrittgrenze je Wort 100-mal die Schritte des Musters, "
             "mindestens 10000\n\n"
             "class/richtig.tur: 15 von 15 Wörtern übereinstimmend\n",
             ""},
        Call{"compare class/richtig.tur class/falsch.tur --max-length 3 --examples 0", 1,
             "class/falsch.tur: 3 von 15 Wörtern übereinstimmend; kürzestes Gegenbeispiel: _\n"
             "    Muster:   1 (Haltezustand erreicht)\n"
             "    Maschine: _ (Haltezustand erreicht)\n",
             ""},
        Call{"compare class/kaputt.tur class/richtig.tur", 2, "", "Die Datei lässt sich nicht"},
        Call{"compare class/richtig.tur class/richtig.tur --symbols 1_", 2, "", "--symbols"},
        Call{"cases class/richtig.tur --max-length 1", 0,
             "# aus class/richtig.tur, alle Wörter bis Länge 1\n_ -> 1\n1 -> 10\n0 -> 1\n", ""},
        Call{"run machines/pendel.tur --format yaml", 2, "", "„yaml“ ist nicht erlaubt"},
        Call{"run machines/pendel.tur --max-steps 0", 2, "", "mindestens 1"},
        Call{"run machines/pendel.tur --tape " + std::string(352, '1'), 2, "", "--tape"},
        Call{"chek class/faelle.txt class/richtig.tur", 2, "",
             "bandomat-cli: Unbekannter Befehl „chek“ (erlaubt: run, check, compare, cases, "
             "diagram).\n"},
        Call{"--max-steps 5", 2, "", "Es fehlt ein Befehl (run, check, compare, cases, diagram)"},
        Call{"run machines/pendel.tur fliegen", 2, "", "Unerwartete Angabe: fliegen"},
        Call{"run --help", 0, "Aufruf: bandomat-cli run [OPTIONEN] MASCHINE", ""},
        Call{"check --help", 0, "Aufruf: bandomat-cli check [OPTIONEN] FAELLE MASCHINEN", ""},
        Call{"check class/faelle.txt class/richtig.tur class/endlos.tur", 1,
             "class/richtig.tur    ✓    ✓    ✓    ✓    ✗  4/5\nclass/endlos.tur     !    ∞    ∞    "
             "∞    ✓  1/5\n",
             ""},
        Call{"check class/faelle.txt", 2, "", "Es fehlt eine nötige Angabe: MASCHINEN"},
        Call{"check class/faelle.txt moodle/abgaben --moodle moodle/bewertungen.csv", 2, "",
             "--moodle braucht -o DATEI"},
        Call{"check class/faelle.txt moodle/abgaben --moodle moodle/bewertungen.csv -o "
             "moodle/../moodle/bewertungen.csv",
             2, "", "ist die heruntergeladene Bewertungstabelle; sie wird nicht überschrieben"},
        Call{"compare class/richtig.tur moodle/abgaben --moodle class/faelle.txt -o /dev/null", 2,
             "",
             "class/faelle.txt: Der Bewertungstabelle fehlen die Spalten „ID“, „Bewertung“ und "
             "„Höchstbewertung“"},
        Call{"check class/faelle.txt class/richtig.tur --format xlsx", 2, "",
             "--format xlsx braucht -o DATEI"},
        Call{"check class/faelle.txt moodle/abgaben --moodle moodle/bewertungen.csv --format xlsx "
             "-o /dev/null",
             2, "", "Mit --moodle geht die Tabelle nach -o; --format xlsx geht dann nicht."},
        Call{"compare class/richtig.tur class/richtig.tur class/falsch.tur --max-length 3 "
             "--format csv",
             1,
             "class/richtig.tur;15;15;15 von 15;;;;\r\nclass/falsch.tur;3;15;3 von 15;_;1 "
             "(Haltezustand erreicht);_ (Haltezustand erreicht);\r\n",
             ""},
        Call{"check class/richtig.tur class/richtig.tur", 2, "",
             "class/richtig.tur, Zeile 1: Es fehlt „->“"}));

TEST(CommandLine, ACheckWhoseCasesAllPassEndsWith0) {
    const fs::path cases =
        fs::path(::testing::TempDir()) / ("alle_richtig_" + std::to_string(getpid()) + ".txt");
    std::ofstream(cases) << "1011 -> 1100\n_ -> 1 kopf 49\n";
    const Outcome o = cli("check '" + cases.string() + "' class/richtig.tur ../../examples/" +
                          "binaer_plus_eins.tur --format csv");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out.substr(0, 3), "\xEF\xBB\xBF");
}

// Machine files are Windows-1252; the terminal gets UTF-8.
TEST(CommandLine, PrintsTheTextsOfAMachineFileAsUtf8) {
    std::ifstream in(BANDOMAT_EXAMPLES_DIR "/binaer_plus_eins.tur", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Line 451, tape cell 50, holds the first digit of the word: an "ä" in Windows-1252.
    std::size_t at = 0;
    for (int line = 1; line < 451; ++line) {
        at = bytes.find("\r\n", at) + 2;
    }
    bytes[at] = '\xE4';
    const fs::path file =
        fs::path(::testing::TempDir()) / ("umlaut_" + std::to_string(getpid()) + ".tur");
    std::ofstream(file, std::ios::binary) << bytes;
    const Outcome o = cli("run '" + file.string() + "' --protocol");
    fs::remove(file);
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.out.find("Gelesenes Zeichen: \u00E4\nStop: Es gehört nicht zum erlaubten "
                         "Alphabet!\n"),
              std::string::npos)
        << o.out;
    EXPECT_NE(o.out.find("Band: [\u00E4]011"), std::string::npos) << o.out;
}

TEST(CommandLine, TheProtocolComesBeforeTheSummary) {
    const Outcome o = cli("run ../../examples/stop_zielzustand.tur --protocol");
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out,
              "\nSchritt Nr. 1\nAktueller Zustand:  1\nGelesenes Zeichen: 1\n"
              "Druckbefehl: 1\nZugbefehl: rechts. \nNeuer Zustand: 2\n"
              "\nSchritt Nr. 2\nAktueller Zustand:  2\nGelesenes Zeichen: 1\n"
              "Druckbefehl: 1\nZugbefehl: rechts. \nStop: Der Zielzustand existiert nicht! \n"
              "\nEnde: Stop: Der Zielzustand existiert nicht! \nSchritte: 2\nZustand: 2\n"
              "Kopf: Feld 51\nBand: 1[1]1 (ab Feld 50, [ ] = Kopf)\n");
}

TEST(CommandLine, CompareAsJson) {
    const Outcome o = cli("compare class/richtig.tur class/richtig.tur class/falsch.tur "
                          "--max-length 2 --examples 1 --format json");
    EXPECT_EQ(o.status, 1);
    const nlohmann::json json = nlohmann::json::parse(o.out);
    EXPECT_EQ(json["words"], 7);
    EXPECT_EQ(json["symbols"], nlohmann::json::array({"1", "0"}));
    EXPECT_EQ(json["all_agree"], false);
    ASSERT_EQ(json["machines"].size(), 2u);
    EXPECT_EQ(json["machines"][0]["agreed"], 7);
    const auto& wrong = json["machines"][1];
    EXPECT_EQ(wrong["compared"], 7);
    ASSERT_EQ(wrong["counterexamples"].size(), 2u);
    EXPECT_EQ(wrong["counterexamples"][0]["word"], "_");
    EXPECT_EQ(wrong["counterexamples"][0]["model"]["tape"], "1");
    EXPECT_EQ(wrong["counterexamples"][0]["machine"]["tape"], "_");
    EXPECT_EQ(wrong["counterexamples"][0]["machine"]["end"], "halt");
}

// -o writes the report into the file as the window saves; a file that cannot be written ends
// with status 3 and its reason, nothing on standard output.
TEST(CommandLine, AReportIntoAFile) {
    const fs::path folder =
        fs::path(::testing::TempDir()) / ("bericht_" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path report = folder / "klasse.xml";
    std::ofstream(report) << "der alte Bericht";
    const Outcome o =
        cli("check class/faelle.txt class/richtig.tur --format junit -o '" + report.string() + "'");
    EXPECT_EQ(o.status, 1);
    EXPECT_TRUE(o.out.empty());
    EXPECT_TRUE(o.err.empty()) << o.err;
    std::ifstream in(report);
    const std::string xml(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(xml.rfind("<?xml", 0), 0u);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    const Outcome missing = cli("compare class/richtig.tur class/richtig.tur --max-length 1 -o '" +
                                (folder / "fehlt" / "x.txt").string() + "'");
    EXPECT_EQ(missing.status, 3);
    EXPECT_NE(missing.err.find("Die Datei lässt sich nicht schreiben: Den Ordner"),
              std::string::npos)
        << missing.err;
    fs::remove_all(folder);
}

// The grading sheet as Moodle gives it, filled in: the downloaded one untouched, a pupil without
// a row named on standard error, the report on standard output.
TEST(CommandLine, FillsMoodlesGradingSheet) {
    const fs::path filled =
        fs::path(::testing::TempDir()) / ("bewertungen_neu_" + std::to_string(getpid()) + ".csv");
    std::ifstream before("" BANDOMAT_CLI_TEST_DIR "/moodle/bewertungen.csv", std::ios::binary);
    const std::string downloaded(std::istreambuf_iterator<char>(before), {});
    const Outcome o =
        cli("check class/faelle.txt moodle/abgaben --moodle moodle/bewertungen.csv -o '" +
            filled.string() + "'");
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.out.find("Bestanden"), std::string::npos) << o.out;
    EXPECT_EQ(o.err, "bandomat-cli check: Für emil.tur (Teilnehmer/in 105) gibt es keine Zeile "
                     "in der Bewertungstabelle.\nbandomat-cli check: Zeile 4 der "
                     "Bewertungstabelle (Dana Ernst, Teilnehmer/in 103): keine Abgabe.\n"
                     "bandomat-cli check: Bewertungstabelle " +
                         filled.string() +
                         ": 3 Bewertungen eingetragen, 0 vorhandene behalten, 1 ohne Abgabe, 1 "
                         "Abgabe ohne Zeile.\n");
    std::ifstream after("" BANDOMAT_CLI_TEST_DIR "/moodle/bewertungen.csv", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), downloaded);
    std::ifstream in(filled, std::ios::binary);
    const std::string sheet(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(sheet.find("Teilnehmer/in101,\"Anna Berg\",anna@schule.example,\"Zur "
                         "Bewertung abgegeben\",\"8,00\",\"10,00\",Ja,"),
              std::string::npos)
        << sheet;
    EXPECT_NE(sheet.find("\r\nTeilnehmer/in103,\"Dana Ernst\",dana@schule.example,\"Keine "
                         "Abgabe\",\"7,50\",\"10,00\",Ja,-,-,\"schon bewertet\"\r\n"),
              std::string::npos)
        << sheet;
    fs::remove(filled);
}

// A workbook is made beside its target, never in the folder for temporary files; one for a
// target it could not replace is refused before anything is made beside that.
TEST(CommandLine, AWorkbookForADeviceIsRefused) {
    const Outcome o = shell("TMPDIR=/gibt/es/nicht \"$CLI\" check class/faelle.txt "
                            "class/richtig.tur --format xlsx -o /dev/null");
    EXPECT_EQ(o.status, 3);
    EXPECT_EQ(o.err, "bandomat-cli check: Die Arbeitsmappe lässt sich nicht anlegen: „/dev/null“ "
                     "ist keine gewöhnliche Datei.\n");
    for (const auto& entry : fs::directory_iterator("/dev")) {
        EXPECT_EQ(entry.path().filename().string().rfind(".null.", 0), std::string::npos)
            << entry.path();
    }
}

// The workbook read back with openpyxl: the marks, the totals as text and a tape with a leading
// zero kept as text.
TEST(CommandLine, AWorkbookKeepsTapesAsText) {
    if (std::system("/usr/bin/python3 -c 'import openpyxl' 2>/dev/null") != 0) {
        GTEST_SKIP() << "python3-openpyxl is not installed";
    }
    const fs::path book =
        fs::path(::testing::TempDir()) / ("klasse_" + std::to_string(getpid()) + ".xlsx");
    const Outcome written = cli("check class/faelle.txt class/richtig.tur class/falsch.tur "
                                "--format xlsx -o '" +
                                book.string() + "'");
    ASSERT_EQ(written.status, 1) << written.err;
    EXPECT_TRUE(written.out.empty());
    const Outcome read =
        shell("/usr/bin/python3 -c 'import sys, openpyxl\n"
              "book = openpyxl.load_workbook(sys.argv[1])\n"
              "grid, failures = book[\"Ergebnis\"], book[\"Fehler\"]\n"
              "print([c.value for c in grid[2]][:7])\n"
              "print(grid[\"B3\"].fill.fgColor.rgb)\n"
              "print([(c.value, type(c.value).__name__) for c in failures[3]][:5])' '" +
              book.string() + "'");
    EXPECT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(read.out,
              "['class/richtig.tur', '✓', '✓', '✓', '✓', '✗', '4 von 5']\n"
              "FFFFC7CE\n"
              "[('class/falsch.tur', 'str'), (1, 'int'), ('1011', 'str'), ('1100', 'str'), "
              "('0100', 'str')]\n");
    fs::remove(book);
}

TEST(CommandLine, JsonIsOneObjectWithTheProtocolAsLines) {
    const Outcome text = cli("run machines/hin_und_her.tur --protocol");
    const Outcome o = cli("run machines/hin_und_her.tur --protocol --format json");
    EXPECT_EQ(o.status, 1);
    const nlohmann::json json = nlohmann::json::parse(o.out);
    EXPECT_EQ(json["end"], "cycle");
    EXPECT_EQ(json["steps"], 11);
    EXPECT_EQ(json["cycle_start"], 2);
    EXPECT_EQ(json["cycle_length"], 10);
    EXPECT_EQ(json["state"], 1);
    EXPECT_EQ(json["head"], 51);
    EXPECT_EQ(json["tape"], "1111");
    EXPECT_EQ(json["tape_first_cell"], 50);
    std::string lines;
    for (const auto& line : json["protocol"]) {
        lines += line.get<std::string>() + "\n";
    }
    EXPECT_EQ(text.out.substr(0, lines.size()), lines);
    EXPECT_EQ(json["protocol"].size(), 11u * 7u);
}

// Output that cannot be written is an error of its own (status 3, the reason in German), for
// every command and format, never a success.
TEST(Output, AFullOutputIsReportedWithItsReason) {
    for (const char* arguments : {
             "run ../../examples/biber_3.tur",
             "run ../../examples/biber_3.tur --format json",
             "run ../../examples/paritaet.tur --tape 11 --protocol",
             "run ../../examples/paritaet.tur --tape 11 --protocol --format json",
             "check class/faelle.txt class/richtig.tur",
             "check class/faelle.txt class/richtig.tur --format csv",
             "check class/faelle.txt class/richtig.tur --format json",
         }) {
        SCOPED_TRACE(arguments);
        const Outcome o = cli(std::string(arguments) + " >/dev/full");
        EXPECT_EQ(o.status, 3);
        EXPECT_NE(o.err.find(": Die Ausgabe lässt sich nicht schreiben: Kein Platz mehr auf dem "
                             "Datenträger.\n"),
                  std::string::npos)
            << o.err;
    }
}

// The protocol goes out as the run goes on and ends with the reader: a machine that never halts
// nor repeats, with a limit no run could reach in a test, stops at head's third line. (Written
// at the end, as before, it would run until the timeout.)
TEST(Output, AProtocolEndsWhenItsReaderGoesAway) {
    const Outcome o = shell("{ timeout 120 \"$CLI\" run ../../examples/endlos.tur --protocol "
                            "--max-steps 1000000000000; echo \"status $?\" >&2; } | head -3");
    EXPECT_EQ(o.out, "\nSchritt Nr. 1\nAktueller Zustand:  1\n");
    EXPECT_NE(o.err.find("status 141"), std::string::npos) << o.err; // SIGPIPE, not the timeout
}

// A case file that is a FIFO is refused at once rather than waited on.
TEST(Output, AFifoAsCaseFileIsRefusedAtOnce) {
    const fs::path fifo =
        fs::path(::testing::TempDir()) / ("faelle_" + std::to_string(getpid()) + ".fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const Outcome o = shell("timeout 60 \"$CLI\" check '" + fifo.string() + "' class/richtig.tur");
    fs::remove(fifo);
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find("„" + fifo.string() + "“ ist keine gewöhnliche Datei."), std::string::npos)
        << o.err;
}

#if !defined(__SANITIZE_ADDRESS__)
// Running out of memory is reported as such (status 3), never as a faulty call; with memory
// enough, the same check of 20,000 cases on three machines ends as a check does.
TEST(Output, RunningOutOfMemoryIsReportedAsSuch) {
    const fs::path cases =
        fs::path(::testing::TempDir()) / ("viele_faelle_" + std::to_string(getpid()) + ".txt");
    {
        std::ofstream out(cases);
        for (int i = 0; i < 20000; ++i) {
            out << "1 -> 1\n";
        }
    }
    const std::string check =
        "\"$CLI\" check '" + cases.string() +
        "' class/richtig.tur class/endlos.tur class/falsch.tur -j 1 >/dev/null";
    const Outcome tight = shell("ulimit -v 30000 && " + check);
    EXPECT_EQ(tight.status, 3) << tight.err;
    EXPECT_NE(tight.err.find("bandomat-cli check: Nicht genug Arbeitsspeicher"), std::string::npos)
        << tight.err;
    const Outcome enough = shell("ulimit -v 2000000 && " + check);
    EXPECT_EQ(enough.status, 1) << enough.err;
    fs::remove(cases);
}
#endif

// A diagram killed while it writes over an older one leaves the older one whole; a later
// diagram of that file removes what the killed one left beside it.
TEST(Output, ADiagramKilledWhileWritingLeavesTheOldOne) {
    const fs::path folder =
        fs::path(::testing::TempDir()) / ("diagramm_" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path old = folder / "d.svg";
    { std::ofstream(old) << "das alte Diagramm"; }
    const std::string draw =
        "\"$CLI\" diagram ../../examples/binaer_plus_eins.tur -o '" + old.string() + "'";
    // The write into the new file (".d.svg.XXXXXX") takes five seconds; the kill comes first.
    const Outcome killed =
        shell("ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:verify_asan_link_order=0\" "
              "BANDOMAT_SLOW_WRITE=/.d.svg. LD_PRELOAD='" BANDOMAT_SLOW_WRITE_LIBRARY "' " +
              draw + " & pid=$!; for i in $(seq 100); do ls -a '" + folder.string() +
              "' | grep -q '^\\.d\\.svg\\.' && break; sleep 0.1; done; kill -9 $pid; wait $pid; "
              "echo \"status $?\"");
    EXPECT_NE(killed.out.find("status 137"), std::string::npos) << killed.out << killed.err;
    std::ifstream in(old);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "das alte Diagramm");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);

    // What is left is taken for a killed save's once it has been unchanged for minutes (before,
    // it could be a save running at the same time).
    for (const auto& entry : fs::directory_iterator(folder)) {
        fs::last_write_time(entry.path(),
                            fs::file_time_type::clock::now() - std::chrono::minutes(10));
    }
    const Outcome again = shell(draw);
    EXPECT_EQ(again.status, 0) << again.err;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"d.svg"});
    std::ifstream svg(old);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(svg), {}).rfind("<?xml", 0), 0u);
    fs::remove_all(folder);
}

} // namespace
