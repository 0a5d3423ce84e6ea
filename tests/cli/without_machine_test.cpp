// A submission in which no machine is found is named by every report, keeps its sheet row as
// it is and makes the check fail; bandomat-cli checks Moodle's zip and names it on standard
// error.
#include "grading/class_check.h"
#include "grading/compare_report.h"
#include "grading/json_report.h"
#include "grading/model_compare.h"
#include "grading/moodle_sheet.h"
#include "grading/pupil_results.h"
#include "grading/text_report.h"
#include "grading/xlsx_report.h"
#include "grading/zip_archive.h"

#include "tests/support/file_fixtures.h"

#include "tests/cli/cli_process.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace bandomat::grading {
namespace {

// Follows one submission without a machine, Carla's, through everything that reports on it. A
// class check and a model comparison are filled in by hand, each with Anna's faultless machine
// beside Carla's entry, so nothing has to be run to get them. Both then go through the text, JSON
// and workbook reports and through the grading sheet, where the same outcome is expected of
// either. The last test runs the built program on Moodle's zip and looks at its output and exit
// status.
const std::string kCarla = "abgaben.zip/Carla Dorn_104_assignsubmission_file_/carla.zip";

// A check every file of which passes, beside a submission without a machine.
ClassCheck passedCheck() {
    // The outcomes of a file belong to the cases of the check, so the one case here is matched by
    // one passed outcome. Both checked and readable are set by hand, as no file is read.
    ClassCheck check;
    TestCase c;
    c.word = "1";
    c.cells = {"1"};
    c.expected = "10";
    c.line = 1;
    check.cases = {c};
    FileOutcome anna;
    anna.path = "abgaben.zip/Anna Berg_101_assignsubmission_file_/anna.tur";
    anna.checked = true;
    anna.readable = true;
    CaseOutcome passed;
    passed.passed = true;
    anna.cases = {passed};
    check.files = {anna};
    // This entry alone keeps allPassed() from being true, as the first test shows by clearing it.
    check.withoutMachine = {kCarla};
    return check;
}

// The counterpart of passedCheck() for a comparison with a model machine: Anna's machine agrees on
// both of the 2 words compared, and Carla's submission stands beside it.
ModelComparison agreedComparison() {
    ModelComparison comparison;
    comparison.symbols = {"1"};
    comparison.words = 2;
    MachineComparison anna;
    anna.path = "abgaben.zip/Anna Berg_101_assignsubmission_file_/anna.tur";
    anna.checked = true;
    anna.readable = true;
    anna.agreed = 2;
    anna.compared = 2;
    comparison.machines = {anna};
    comparison.withoutMachine = {kCarla};
    return comparison;
}

// The strings of a workbook (libxlsxwriter keeps them in one part of the zip).
std::string workbookStrings(const std::string& book) {
    // Opens the workbook from memory, under a name that serves only as a label. If that fails, the
    // error text is returned in place of the strings, so the caller's search misses and its
    // failure message shows the reason.
    const ZipOpening opening =
        ZipOpening::fromBytes(std::make_shared<const std::string>(book), "mappe.xlsx");
    if (!opening.archive) {
        return opening.error;
    }
    for (std::size_t i = 0; i < opening.archive->entries().size(); ++i) {
        if (opening.archive->entries()[i].name == "xl/sharedStrings.xml") {
            UnpackBudget budget;
            return opening.archive->unpack(i, 1 << 20, budget).bytes;
        }
    }
    // A workbook without that part gives an empty text, in which none of the expected pieces is
    // found.
    return {};
}

TEST(WithoutMachine, EveryReportNamesItAndNothingPassesWhileThereIsOne) {
    const ClassCheck check = passedCheck();
    const ModelComparison comparison = agreedComparison();
    EXPECT_FALSE(check.allPassed());
    EXPECT_FALSE(comparison.allAgree());
    // The line feed belongs to the piece, so the path has to end its line in the text reports.
    const std::string line = "keine Maschine gefunden: " + kCarla + "\n";
    const testing::TempFolder folder;
    struct Report {
        const char* format;
        std::string text;
        std::string piece;
    };
    // The text and JSON reports give the full path, the workbooks only the file name carla.zip.
    // The JSON piece includes both brackets, so Carla's has to be the only entry of the list. A
    // workbook that could not be made becomes "", which is no zip, and the test then fails with
    // the message from opening it.
    for (const Report& r : {
             Report{"check text", checkText(check, false), line},
             Report{"compare text", compareText(comparison, "muster.tur"), line},
             Report{"check json", checkJson(check),
                    "\"without_machine\": [\n    \"" + kCarla + "\"\n  ]"},
             Report{"compare json", compareJson(comparison, "muster.tur"),
                    "\"without_machine\": [\n    \"" + kCarla + "\"\n  ]"},
             Report{"check xlsx",
                    workbookStrings(checkXlsx(check, folder.file("k.xlsx")).value_or("")),
                    "keine Maschine gefunden: carla.zip"},
             Report{"compare xlsx",
                    workbookStrings(
                        compareXlsx(comparison, "muster.tur", folder.file("v.xlsx")).value_or("")),
                    "keine Maschine gefunden: carla.zip"},
         }) {
        EXPECT_NE(r.text.find(r.piece), std::string::npos) << r.format << ":\n" << r.text;
    }
    // The same check without Carla's entry passes, so that entry was the reason for the failure
    // above.
    ClassCheck complete = check;
    complete.withoutMachine.clear();
    EXPECT_TRUE(complete.allPassed());
}

TEST(WithoutMachine, ItsSheetRowStaysAsItIs) {
    // Rows are matched by the participant's number: 104 in "Teilnehmer/in104" is the number in the
    // name of Carla's submission folder. The grade column is still empty in both rows.
    const std::string header = "ID,Vollständiger Name,Bewertung,Höchstbewertung,Feedback als "
                               "Kommentar\n";
    const std::string carlaRow = "Teilnehmer/in104,Carla Dorn,,\"10,00\",\n";
    const std::string annaRow = "Teilnehmer/in101,Anna Berg,,\"10,00\",\n";
    const SheetReading reading = readGradingSheet(header + annaRow + carlaRow);
    ASSERT_TRUE(reading.sheet) << reading.error;
    // Results from a check and from a comparison have to fill the sheet alike.
    for (const auto& results : {pupilResults(passedCheck()), pupilResults(agreedComparison())}) {
        const FilledSheet filled = fillGradingSheet(*reading.sheet, results);
        // The line feeds before and after the row make this a match of the whole line, so nothing
        // may have been added to it at either end.
        EXPECT_NE(filled.bytes.find("\n" + carlaRow), std::string::npos) << filled.bytes;
        EXPECT_EQ(filled.bytes.find(annaRow), std::string::npos) << filled.bytes; // graded
        EXPECT_EQ(filled.entered, 1);
        EXPECT_EQ(filled.withoutMachine, 1);
        // Carla did hand something in, so she is counted under withoutMachine and not here.
        EXPECT_EQ(filled.withoutSubmission, 0);
        EXPECT_EQ(filled.warnings,
                  std::vector<std::string>{
                      "Zeile 3 der Bewertungstabelle (Carla Dorn, Teilnehmer/in 104): keine "
                      "Maschine gefunden in carla.zip; die Zeile bleibt, wie sie ist"});
    }

    // The opposite case: Carla's submission is there, but the sheet has no row for her. The
    // warning still says that no machine was found, so this is not lost with the row.
    const SheetReading withoutCarla = readGradingSheet(header + annaRow);
    const FilledSheet filled = fillGradingSheet(*withoutCarla.sheet, pupilResults(passedCheck()));
    EXPECT_EQ(filled.withoutRow, 1);
    EXPECT_EQ(filled.warnings,
              std::vector<std::string>{"Für carla.zip (Teilnehmer/in 104, keine Maschine "
                                       "gefunden) gibt es keine Zeile in der Bewertungstabelle"});
}

using Outcome = bandomat::testing::CliOutcome;

// bandomat-cli in the test folder, standard error joined to standard output.
Outcome cli(const std::string& arguments) {
    // The redirection is left to the shell that runs the command. One search through `out` then
    // covers both the report and the messages.
    return bandomat::testing::runCli(arguments + " 2>&1");
}

// Moodle's download checked and compared as it is: every machine of it in the report, Carla's
// zip without one named, status 1 though the report itself could pass nobody more.
TEST(WithoutMachine, TheCommandLineChecksMoodlesZipAndNamesTheSubmissionWithoutAMachine) {
    // Has no line end, because it is looked for twice below: as a line of the report, ended by a
    // line feed, and as the message of the program, with ": " before it and a full stop after it.
    const std::string carla =
        "keine Maschine gefunden: moodle/abgaben.zip/Carla Dorn_104_assignsubmission_file_/"
        "carla.zip";
    // The paths are relative and hold only because the program runs in the test folder. They also
    // come back unchanged at the start of every reported path.
    for (const std::string& call :
         {std::string("check class/faelle.txt moodle/abgaben.zip"),
          std::string("compare class/richtig.tur moodle/abgaben.zip --max-length 2")}) {
        const Outcome outcome = cli(call);
        // Status 1 says that the check ran but not everything passed; the refused call further
        // down ends with 2.
        EXPECT_EQ(outcome.status, 1) << call << "\n" << outcome.out;
        for (const std::string& piece :
             {std::string("moodle/abgaben.zip/Anna Berg_101_assignsubmission_file_/anna.tur: "),
              std::string("moodle/abgaben.zip/Ben Çelik_102_assignsubmission_file_/ben.tur.txt: "),
              std::string("moodle/abgaben.zip/Emil Fink_105_assignsubmission_file_/emil.zip/"
                          "Emil/emil.tur: "),
              std::string("moodle/abgaben.zip/Greta Hahn_107_assignsubmission_file_/Abgabe/"
                          "greta.tur: "),
              carla + "\n", ": " + carla + ".\n"}) {
            EXPECT_NE(outcome.out.find(piece), std::string::npos) << call << ": " << piece << "\n"
                                                                  << outcome.out;
        }
    }
    // -o may not name the download (a copy of it, which a fault would overwrite).
    const testing::TempFolder folder;
    const std::string zip = folder.file("abgaben.zip");
    const std::string bytes = testing::readBytes(BANDOMAT_CLI_TEST_DIR "/moodle/abgaben.zip");
    testing::writeBytes(zip, bytes);
    // The same path is input and output. The single quotes keep the shell from splitting it.
    const Outcome overwrite = cli("check class/faelle.txt '" + zip + "' -o '" + zip + "'");
    EXPECT_EQ(overwrite.status, 2);
    EXPECT_NE(overwrite.out.find("-o " + zip + " ist das Zip-Archiv „" + zip + "“"),
              std::string::npos)
        << overwrite.out;
    // The refusal has to come before anything is written, so the zip must still hold the same
    // bytes.
    EXPECT_EQ(testing::readBytes(zip), bytes);
}

} // namespace
} // namespace bandomat::grading
