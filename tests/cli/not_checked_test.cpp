// A check called off part way: the files not checked are "nicht geprüft" in every report, have
// no score, and leave their pupils' rows of the grading sheet as they were, while the files
// checked before are graded; the export says how many were not checked.
#include "files/cases_reader.h"
#include "grading/class_check.h"
#include "grading/compare_report.h"
#include "grading/csv_report.h"
#include "grading/json_report.h"
#include "grading/junit_report.h"
#include "grading/machine_input.h"
#include "grading/model_compare.h"
#include "grading/moodle_sheet.h"
#include "grading/pupil_results.h"
#include "grading/text_report.h"
#include "grading/xlsx_report.h"
#include "tests/cli/workbook_cells.h"
#include "tests/support/file_fixtures.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

namespace bandomat::grading {
namespace {

namespace fs = std::filesystem;

// The macro must expand to a string literal, because it is joined to the text after it at compile
// time.
const fs::path kClass = BANDOMAT_CLI_TEST_DIR "/class";

// Anna's first file is checked, her second is not; Ben's and Cem's are not (Cem's would not
// even be readable); Dora's is checked first.
const std::vector<std::pair<std::string, std::string>> kSubmissions = {
    {"Dora Dahl_104_assignsubmission_file_/", "richtig.tur"},
    {"Anna Arm_101_assignsubmission_file_/", "richtig.tur"},
    {"Anna Arm_101_assignsubmission_file_/", "falsch.tur"},
    {"Ben Bau_102_assignsubmission_file_/", "falsch.tur"},
    {"Cem Cay_103_assignsubmission_file_/", "kaputt.tur"},
};
// Both tests raise the cancel flag when this many files are done. With 2 the cut falls between
// Anna's two files, so entries 0 and 1 are checked and entries 2 to 4 are not; with 3 Anna's files
// would both be checked and her row could no longer stand for a pupil half checked.
constexpr std::size_t kFilesChecked = 2;

// The sheet uses a decimal comma, which is also its separator, so grades and maxima have to be
// quoted in the rows below.
const std::string kSheetHead = "ID,Vollständiger Name,Bewertung,Höchstbewertung,Feedback als "
                               "Kommentar\n";
// Complete rows with their line ends and an empty grade field. They are searched for byte for byte
// in the filled sheet, so a change of quoting or a grade of 0 would show up as well.
const std::vector<std::string> kRowsKept = {
    "Teilnehmer/in101,Anna,,\"10,00\",\n",
    "Teilnehmer/in102,Ben,,\"10,00\",\n",
    "Teilnehmer/in103,Cem,,\"10,00\",\n",
};
// Kept apart from the other rows because this one has to change. It comes last in the sheet
// although Dora's file comes first in kSubmissions, so rows and files are not in the same order.
const std::string kDorasRow = "Teilnehmer/in104,Dora,,\"10,00\",\n";

// The line of `text` that begins with `start` (after its line end), runs of blanks as one.
std::string squeezedLine(const std::string& text, const std::string& start) {
    // The caller passes a start that opens with a line end; the copy begins one character after
    // the match and so leaves that line end out. No match gives an empty string, which then fails
    // the caller's comparison.
    const std::size_t at = text.find(start);
    if (at == std::string::npos) {
        return "";
    }
    std::string out;
    for (std::size_t i = at + 1; i < text.size() && text[i] != '\n'; ++i) {
        // A blank is copied unless the last character copied was one too, so the column widths of
        // the text report don't matter to the test.
        if (text[i] != ' ' || out.empty() || out.back() != ' ') {
            out += text[i];
        }
    }
    return out;
}

// Holds what both tests share: five files laid out as Moodle names them, the sheet to fill, and
// the flag that calls a check off. GoogleTest builds a new fixture for each test, so the flag is
// false again at the start of the second one.
class CalledOff : public ::testing::Test {
protected:
    void SetUp() override {
        // Anna's folder comes up twice, which create_directories accepts. Her two files need
        // different names, since copy_file fails on a target that exists. paths_ keeps the order
        // of kSubmissions, and the tests rely on that when they index results.
        for (const auto& [folder, file] : kSubmissions) {
            fs::create_directories(folder_.file(folder));
            fs::copy_file(kClass / file, folder_.file(folder + file));
            paths_.push_back(folder_.file(folder + file));
        }
        std::string sheetBytes = kSheetHead;
        for (const std::string& row : kRowsKept) {
            sheetBytes += row;
        }
        sheetBytes += kDorasRow;
        SheetReading reading = readGradingSheet(sheetBytes);
        // A fatal failure in SetUp keeps the test body from running, so no test works on an empty
        // sheet_.
        ASSERT_TRUE(reading.sheet) << reading.error;
        sheet_ = std::move(*reading.sheet);
    }

    // The rows of the filled sheet that must stay as they were, and Dora's.
    void expectOnlyDoraGraded(const std::vector<PupilResult>& results,
                              const std::string& dorasGrade) {
        // Shared by both tests, since a class check and a comparison are both turned into
        // PupilResults before they reach the sheet.
        const FilledSheet filled = fillGradingSheet(sheet_, results);
        for (const std::string& row : kRowsKept) {
            EXPECT_NE(filled.bytes.find(row), std::string::npos) << row << filled.bytes;
        }
        // Dora's old row must be gone and the graded one present; together the two checks show
        // that the row was replaced, not added to.
        EXPECT_EQ(filled.bytes.find(kDorasRow), std::string::npos) << filled.bytes;
        EXPECT_NE(filled.bytes.find("Teilnehmer/in104,Dora,\"" + dorasGrade + "\""),
                  std::string::npos)
            << filled.bytes;
        // Rows are counted here, not files. Anna counts although her first file was checked: one
        // file left open is enough to withhold her grade.
        EXPECT_EQ(filled.notChecked, 3); // the rows of Anna, Ben and Cem
        EXPECT_EQ(fillSummary(filled), "1 Bewertung eingetragen, 0 vorhandene behalten, 0 ohne "
                                       "Abgabe, 3 nicht geprüft");
        EXPECT_NE(std::find(filled.warnings.begin(), filled.warnings.end(),
                            "Zeile 2 der Bewertungstabelle (Anna, Teilnehmer/in 101): nicht "
                            "geprüft; die Zeile bleibt, wie sie ist"),
                  filled.warnings.end())
            << ::testing::PrintToString(filled.warnings);
    }

    testing::TempFolder folder_;
    std::vector<std::string> paths_;
    GradingSheet sheet_;
    // The progress object gets the address of this flag and the callback sets it while the check
    // is running.
    std::atomic<bool> cancelled_{false};
};

TEST_F(CalledOff, ACheckIsExportedWithoutTheFilesNotChecked) {
    const CasesResult cases = readCasesFile((kClass / "faelle.txt").string());
    ASSERT_TRUE(cases.ok()) << cases.error;
    std::size_t done = 0;
    CheckProgress progress;
    progress.cancelled = &cancelled_;
    // The count goes up before it is compared, so the flag is set while the second file is being
    // reported, and the third is the first one left out.
    progress.fileDone = [&](std::size_t, const FileOutcome&) {
        if (++done == kFilesChecked) {
            cancelled_ = true;
        }
    };
    const ClassCheck check = checkClass(cases.cases, paths_, kDefaultMaxSteps, 1, progress);
    ASSERT_EQ(check.files.size(), kSubmissions.size());
    // Files not checked still have their entry, in the order of paths_, so the index alone tells
    // which ones must be checked.
    for (std::size_t i = 0; i < check.files.size(); ++i) {
        EXPECT_EQ(check.files[i].checked, i < kFilesChecked) << i;
    }
    EXPECT_EQ(check.notCheckedCount(), 3u);
    EXPECT_FALSE(check.allPassed());

    expectOnlyDoraGraded(pupilResults(check), "8,00"); // 4 of 5 cases

    // No report gives a file not checked a score or calls it unreadable; the totals of each
    // case count the files checked.
    const std::string text = checkText(check, /*details=*/true);
    EXPECT_EQ(text.find("lässt sich nicht lesen"), std::string::npos) << text;
    EXPECT_NE(text.find("falsch.tur: nicht geprüft\n"), std::string::npos) << text;
    // Five cases, two files checked: the totals are out of 2, not out of 5 files. Both files miss
    // the last case, hence 0/2 there and 4 of 5 for each file.
    EXPECT_EQ(squeezedLine(text, "\nBestanden "), "Bestanden 2/2 2/2 2/2 2/2 0/2") << text;
    EXPECT_NE(text.find("\n3 Dateien nicht geprüft.\n"), std::string::npos) << text;

    const std::string csv = checkCsv(check);
    // The path is followed by five empty fields, one for each case, then the words in the place of
    // the score, then an empty field for the error.
    EXPECT_NE(csv.find("/falsch.tur;;;;;;nicht geprüft;\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("/kaputt.tur;;;;;;nicht geprüft;\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\r\nBestanden;2 von 2;2 von 2;2 von 2;2 von 2;0 von 2;;\r\n"),
              std::string::npos)
        << csv;

    const nlohmann::json json = nlohmann::json::parse(checkJson(check));
    EXPECT_EQ(json["not_checked"], 3);
    EXPECT_EQ(json["all_passed"], false);
    for (std::size_t i = kFilesChecked; i < kSubmissions.size(); ++i) {
        const nlohmann::json& file = json["files"][i];
        EXPECT_EQ(file["checked"], false) << file;
        // A file not checked is not readable either, so a null error is what sets it apart from a
        // file that failed to load. The null in passed keeps it from looking like a score of 0.
        EXPECT_EQ(file["readable"], false) << file;
        EXPECT_TRUE(file["passed"].is_null()) << file;
        EXPECT_TRUE(file["error"].is_null()) << file;
    }
    EXPECT_EQ(json["files"][0]["checked"], true);
    EXPECT_EQ(json["files"][0]["passed"], 4);

    const std::string junit = checkJunit(check);
    // Two checked files with five cases make 10 tests, and each file not checked adds one skipped
    // test: 13. The 2 failures are the last case in both checked files.
    EXPECT_NE(junit.find("tests=\"13\" failures=\"2\" skipped=\"3\">"), std::string::npos) << junit;
    EXPECT_NE(junit.find("<skipped message=\"nicht geprüft\"/>"), std::string::npos) << junit;
    EXPECT_EQ(junit.find("<error"), std::string::npos) << junit;

    const std::optional<std::string> xlsx = checkXlsx(check);
    ASSERT_TRUE(xlsx);
    const auto book = bandomat::testing::workbookCells(*xlsx);
    // The workbook comes last because GTEST_SKIP leaves the test body; the reports before it are
    // then already tested.
    if (!book) {
        GTEST_SKIP() << "python3-openpyxl is not installed";
    }
    const auto& grid = book->at("Ergebnis");
    ASSERT_GE(grid.size(), 7u);
    // Row 0 is the head, rows 1 to 5 are the files and row 6 the totals, so row 3 is Anna's second
    // file and row 5 Cem's. Column 6 holds the score, after the name and five cases.
    EXPECT_EQ(grid[3][6], "nicht geprüft");
    EXPECT_EQ(grid[5][6], "nicht geprüft");
    EXPECT_EQ(grid[5][7], "nicht geprüft");
    EXPECT_EQ(grid[6][1], "2 von 2");
}

TEST_F(CalledOff, AComparisonIsExportedWithoutTheMachinesNotChecked) {
    const MachineInput model = loadMachine((kClass / "richtig.tur").string());
    ASSERT_TRUE(model.machine) << model.error;
    std::size_t done = 0;
    CompareProgress progress;
    progress.cancelled = &cancelled_;
    progress.machineDone = [&](std::size_t, const MachineComparison&) {
        if (++done == kFilesChecked) {
            cancelled_ = true;
        }
    };
    CompareOptions options;
    options.maxLength = 3;
    const ModelComparison comparison = compareWithModel(*model.machine, paths_, options, progress);
    EXPECT_EQ(comparison.notCheckedCount(), 3u);
    // Both machines compared are copies of the model, so it is the three not checked that make
    // this false.
    EXPECT_FALSE(comparison.allAgree());

    // The same file that earns 8,00 by the cases gets full marks here, because it is compared with
    // itself.
    expectOnlyDoraGraded(pupilResults(comparison), "10,00");

    const std::string text = compareText(comparison, "richtig.tur");
    EXPECT_NE(text.find("falsch.tur: nicht geprüft\n"), std::string::npos) << text;
    EXPECT_NE(text.find("kaputt.tur: nicht geprüft\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n3 Dateien nicht geprüft.\n"), std::string::npos) << text;
    const std::string csv = compareCsv(comparison);
    EXPECT_NE(csv.find("/falsch.tur;;;nicht geprüft;;;;\r\n"), std::string::npos) << csv;
    const nlohmann::json json = nlohmann::json::parse(compareJson(comparison, "richtig.tur"));
    EXPECT_EQ(json["not_checked"], 3);
    // Index 3 is Ben's file, the second one after the cut.
    EXPECT_EQ(json["machines"][3]["checked"], false);
    EXPECT_TRUE(json["machines"][3]["agreed"].is_null());
    const std::string junit = compareJunit(comparison);
    EXPECT_NE(junit.find("skipped=\"3\">"), std::string::npos) << junit;

    const std::optional<std::string> xlsx = compareXlsx(comparison, "richtig.tur");
    ASSERT_TRUE(xlsx);
    const auto book = bandomat::testing::workbookCells(*xlsx);
    if (!book) {
        GTEST_SKIP() << "python3-openpyxl is not installed";
    }
    const auto& summary = book->at("Vergleich");
    ASSERT_GE(summary.size(), 6u);
    // Row 0 is the head, so row 4 is Ben's file again. Column 3 matches the CSV, where the words
    // stand in the fourth field.
    EXPECT_EQ(summary[4][3], "nicht geprüft");
    EXPECT_EQ(summary[4][1], "");
}

} // namespace
} // namespace bandomat::grading
