// A class checked: a folder with a correct, a wrong, an unreadable and a never halting machine
// and a case file; the table in its three forms is compared with the fixtures beside it.
#include "files/cases_reader.h"
#include "grading/class_check.h"
#include "grading/csv_report.h"
#include "grading/json_report.h"
#include "grading/text_report.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace bandomat::grading {
namespace {

namespace fs = std::filesystem;

const fs::path kClass = BANDOMAT_CLI_TEST_DIR "/class";
const std::vector<std::string> kFiles = {"richtig.tur", "falsch.tur", "kaputt.tur", "endlos.tur"};

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// "hält nicht" is met by a cycle and by the step limit and by nothing else; a result is met
// only by a halt.
TEST(MeetsCase, EachEndOfARun) {
    const struct {
        EndOfRun end;
        bool meetsHaeltNicht;
        bool meetsResult;
    } ends[] = {
        {EndOfRun::Halt, false, true},      {EndOfRun::Stop, false, false},
        {EndOfRun::TapeEnd, false, false},  {EndOfRun::Cycle, true, false},
        {EndOfRun::StepLimit, true, false},
    };
    for (const auto& e : ends) {
        SCOPED_TRACE(std::string(endOfRunName(e.end)));
        RunResult run;
        run.end = e.end;
        run.tape[50] = "1";
        TestCase haeltNicht;
        haeltNicht.mustNotHalt = true;
        EXPECT_EQ(meetsCase(haeltNicht, run), e.meetsHaeltNicht);
        TestCase result;
        result.expected = "1";
        EXPECT_EQ(meetsCase(result, run), e.meetsResult);
    }
}

// The check runs in the class folder, so the table names the files as a teacher types them.
class ClassFolder : public ::testing::Test {
protected:
    void SetUp() override {
        before_ = fs::current_path();
        fs::current_path(kClass);
        const CasesResult cases = readCasesFile("faelle.txt");
        ASSERT_TRUE(cases.ok()) << cases.error;
        check_ = checkClass(cases.cases, kFiles, kDefaultMaxSteps, 2);
    }
    void TearDown() override { fs::current_path(before_); }

    ClassCheck check_;

private:
    fs::path before_;
};

TEST_F(ClassFolder, PassesAndFailsAsTheMachinesDeserve) {
    ASSERT_EQ(check_.files.size(), 4u);
    const std::vector<std::vector<bool>> expected = {
        {true, true, true, true, false},     // richtig: plus one, but it halts on "0"
        {false, false, false, false, false}, // falsch: inverts
        {},                                  // kaputt: not readable
        {false, false, false, false, true}}; // endlos: never halts
    for (std::size_t f = 0; f < kFiles.size(); ++f) {
        SCOPED_TRACE(kFiles[f]);
        EXPECT_EQ(check_.files[f].readable, !expected[f].empty());
        std::vector<bool> passed;
        for (const CaseOutcome& c : check_.files[f].cases) {
            passed.push_back(c.passed);
        }
        EXPECT_EQ(passed, expected[f]);
    }
    EXPECT_EQ(
        check_.files[2].error,
        "Die Datei lässt sich nicht lesen: Die Datei endet nach Zeile 500, erwartet werden 801");
    EXPECT_EQ(check_.files[3].cases[4].run.end, EndOfRun::Cycle);
    EXPECT_EQ(check_.passedCount(0), 1);
    EXPECT_EQ(check_.passedCount(4), 1);
    EXPECT_FALSE(check_.allPassed());
}

// The grid marks how each case ended; one line per file gives each reason once.
TEST_F(ClassFolder, TableAsText) {
    EXPECT_EQ(checkText(check_), contents(kClass / "erwartet.txt"));
    EXPECT_EQ(checkText(check_, /*details=*/true), contents(kClass / "erwartet_details.txt"));
}

TEST_F(ClassFolder, TableAsCsv) {
    EXPECT_EQ(checkCsv(check_), contents(kClass / "erwartet.csv"));
}

TEST_F(ClassFolder, TableAsJson) {
    const nlohmann::json json = nlohmann::json::parse(checkJson(check_));
    EXPECT_EQ(json, nlohmann::json::parse(contents(kClass / "erwartet.json")));
}

TEST_F(ClassFolder, TheSameWithOneThreadOrMany) {
    const CasesResult cases = readCasesFile("faelle.txt");
    for (const unsigned threads : {1u, 8u}) {
        EXPECT_EQ(checkText(checkClass(cases.cases, kFiles, kDefaultMaxSteps, threads)),
                  checkText(check_));
    }
}

// A spreadsheet would run a field that starts like a formula; file names come from pupils, so
// such a field is written with an apostrophe in front. Separators and quotes are quoted.
TEST(CsvTable, KeepsFormulasAndSeparatorsInTheirField) {
    ClassCheck check;
    check.cases = parseCases("1 -> 1\n").cases;
    FileOutcome formula;
    formula.checked = true;
    formula.path = "=HYPERLINK(\"http://x\";\"y\").tur";
    formula.error = "Die Datei lässt sich nicht lesen: -1";
    check.files.push_back(formula);
    const std::string csv = checkCsv(check);
    EXPECT_NE(csv.find("\r\n\"'=HYPERLINK(\"\"http://x\"\";\"\"y\"\").tur\";;0 von 1;Die Datei"),
              std::string::npos)
        << csv;
}

} // namespace
} // namespace bandomat::grading

TEST(MarkKind, TheGridsColourAWrongResultApartFromAnEndWithoutOne) {
    const std::vector<std::pair<std::string_view, bandomat::grading::MarkKind>> marks = {
        {"✓", bandomat::grading::MarkKind::Passed},
        {"✗", bandomat::grading::MarkKind::WrongResult},
        {"↔", bandomat::grading::MarkKind::WrongResult},
        {"∞", bandomat::grading::MarkKind::NoResult},
        {"⊣", bandomat::grading::MarkKind::NoResult},
        {"!", bandomat::grading::MarkKind::NoResult},
        {"⌛", bandomat::grading::MarkKind::NoResult},
    };
    for (const auto& [mark, kind] : marks) {
        EXPECT_EQ(bandomat::grading::markKind(mark), kind) << mark;
        EXPECT_NE(bandomat::grading::caseMarkLegend().find(mark), std::string_view::npos) << mark;
    }
}
