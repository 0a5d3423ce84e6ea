// The workbook never leaves a result out without a word: a grid with more cases than a sheet has
// columns is turned, failures and counterexamples beyond a sheet's rows go on to further sheets,
// a text longer than a cell holds is cut with "…", and what fits no sheet is refused in German.
#include "grading/class_check.h"
#include "grading/model_compare.h"
#include "grading/xlsx_report.h"
#include "tests/cli/workbook_cells.h"

#include "tests/cli/made_checks.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace bandomat::grading {
namespace {

using bandomat::testing::workbookCells;

// `files` machines on `cases` cases "1 -> 1"; the first file passes case 1 only, the others fail
// every case (by a wrong halt).
ClassCheck madeCheck(std::size_t cases, std::size_t files) {
    return testing::madeCheck(cases, files,
                              [](std::size_t f, std::size_t i) { return f == 0 && i == 0; });
}

// Sheet names with their row counts, the header row included.
std::map<std::string, std::size_t> shapeOf(const std::map<std::string, testing::SheetCells>& book) {
    std::map<std::string, std::size_t> shape;
    for (const auto& [name, rows] : book) {
        shape[name] = rows.size();
    }
    return shape;
}

// With sheets of 7 rows and 8 columns: the grid as it fits, the failures spread over sheets, or
// the reason it fits nowhere.
TEST(WorkbookLayout, TheGridFitsItsSheetOrIsRefused) {
    const SheetLimits small{7, 8};
    const struct {
        std::size_t cases;
        std::size_t files;
        std::string firstHeader; // "Datei": a row per file, "Fall": a row per case
        std::map<std::string, std::size_t> shape;
        std::string refusal;
    } layouts[] = {
        // 3 files x 3 cases: 8 failures, 6 on a sheet beside its header.
        {3, 3, "Datei", {{"Ergebnis", 7}, {"Fehler", 7}, {"Fehler 2", 3}}, ""},
        // 6 cases need 9 columns side by side: turned, 6 cases + 5 rows do not fit 7 rows.
        {6,
         1,
         "",
         {},
         "Das Ergebnis passt auf kein Blatt: 6 Fälle und 1 Dateien, ein Blatt hat "
         "höchstens 8 Spalten und 7 Zeilen"},
        {2, 4, "Fall", {{"Ergebnis", 7}, {"Fehler", 7}, {"Fehler 2", 2}}, ""},
        {10,
         10,
         "",
         {},
         "Das Ergebnis passt auf kein Blatt: 10 Fälle und 10 Dateien, ein Blatt "
         "hat höchstens 8 Spalten und 7 Zeilen"},
    };
    for (const auto& l : layouts) {
        SCOPED_TRACE(std::to_string(l.cases) + " cases, " + std::to_string(l.files) + " files");
        std::string reason;
        const auto bytes = checkXlsx(madeCheck(l.cases, l.files), {}, &reason, small);
        if (!l.refusal.empty()) {
            EXPECT_FALSE(bytes);
            EXPECT_EQ(reason, l.refusal);
            continue;
        }
        ASSERT_TRUE(bytes) << reason;
        const auto book = workbookCells(*bytes);
        if (!book) {
            GTEST_SKIP() << "python3-openpyxl is not installed";
        }
        EXPECT_EQ(shapeOf(*book), l.shape);
        EXPECT_EQ(book->at("Ergebnis")[0][0], l.firstHeader);
    }
}

// Excel's own limit: 16,381 cases still fit side by side, one more turns the grid; every case
// and every file is in it.
TEST(WorkbookLayout, MoreCasesThanColumnsTurnTheGrid) {
    for (const std::size_t cases : {std::size_t{16'381}, std::size_t{16'382}}) {
        SCOPED_TRACE(cases);
        ClassCheck check = madeCheck(cases, 2);
        check.files[1].checked = false;
        check.files[1].readable = false;
        check.files[1].cases.clear();
        std::string reason;
        const auto bytes = checkXlsx(check, {}, &reason);
        ASSERT_TRUE(bytes) << reason;
        const auto book = workbookCells(*bytes);
        if (!book) {
            GTEST_SKIP() << "python3-openpyxl is not installed";
        }
        const testing::SheetCells& grid = book->at("Ergebnis");
        if (cases == 16'381) {
            ASSERT_EQ(grid[0].size(), cases + 3);
            EXPECT_EQ(grid[0].back(), "Meldung");
            EXPECT_EQ(grid[1][cases], "✗");
            EXPECT_EQ(grid[1][cases + 1], "1 von 16381");
            continue;
        }
        ASSERT_EQ(grid.size(), cases + 5);
        EXPECT_EQ(grid[0], (std::vector<std::string>{"Fall", "m1.tur", "m2.tur", "Bestanden"}));
        EXPECT_EQ(grid[1], (std::vector<std::string>{"Fall 1: 1 -> 1", "✓", "", "1 von 1"}));
        EXPECT_EQ(grid[cases],
                  (std::vector<std::string>{"Fall 16382: 1 -> 1", "✗", "", "0 von 1"}));
        EXPECT_EQ(grid[cases + 1],
                  (std::vector<std::string>{"bestanden", "1 von 16382", "nicht geprüft", ""}));
        EXPECT_EQ(grid[cases + 2][2], "nicht geprüft");
        EXPECT_EQ(book->at("Fehler").size(), cases); // the header and 16,381 failures
    }
}

// A text longer than a cell holds (32,767 characters) is cut and ends in "…", instead of the
// cell staying empty.
TEST(WorkbookLayout, ATextTooLongForACellEndsInAnEllipsis) {
    ClassCheck check = madeCheck(1, 1);
    check.files[0].path = std::string(40'000, 'a') + ".tur";
    std::string reason;
    const auto bytes = checkXlsx(check, {}, &reason);
    ASSERT_TRUE(bytes) << reason;
    const auto book = workbookCells(*bytes);
    if (!book) {
        GTEST_SKIP() << "python3-openpyxl is not installed";
    }
    const std::string& cell = book->at("Ergebnis")[1][0];
    EXPECT_EQ(cell, std::string(32'766, 'a') + "…");
}

// A comparison's counterexamples go on to further sheets; more machines than rows are refused.
TEST(WorkbookLayout, CounterexamplesGoOnAndTooManyMachinesAreRefused) {
    ModelComparison comparison;
    comparison.symbols = {"1"};
    comparison.words = 3;
    for (int m = 0; m < 2; ++m) {
        MachineComparison machine;
        machine.path = "m" + std::to_string(m + 1) + ".tur";
        machine.checked = true;
        machine.readable = true;
        machine.compared = 3;
        for (const char* word : {"_", "1", "11"}) {
            Counterexample c;
            c.word = word;
            c.model.written = "1";
            c.machine.written = "0";
            machine.counterexamples.push_back(c);
        }
        comparison.machines.push_back(machine);
    }
    std::string reason;
    const auto bytes = compareXlsx(comparison, "muster.tur", {}, &reason, SheetLimits{5, 8});
    ASSERT_TRUE(bytes) << reason;
    if (const auto book = workbookCells(*bytes)) {
        EXPECT_EQ(shapeOf(*book),
                  (std::map<std::string, std::size_t>{
                      {"Vergleich", 5}, {"Gegenbeispiele", 5}, {"Gegenbeispiele 2", 3}}));
        EXPECT_EQ(book->at("Gegenbeispiele 2")[2][1], "11");
    }
    EXPECT_FALSE(compareXlsx(comparison, "muster.tur", {}, &reason, SheetLimits{4, 8}));
    EXPECT_EQ(reason, "Der Vergleich passt auf kein Blatt: 2 Dateien, ein Blatt hat höchstens 8 "
                      "Spalten und 4 Zeilen");
}

} // namespace
} // namespace bandomat::grading
