// How the reports word and quote what they write: CSV fields quoted exactly when they must be,
// a wrong head as a reason of its own, the head shown only where it is compared, the tape's
// positions as fields.
#include "files/cases_reader.h"
#include "grading/class_check.h"
#include "grading/compare_report.h"
#include "grading/csv_report.h"
#include "grading/run_report.h"

#include <gtest/gtest.h>

#include <string>

namespace bandomat::grading {
namespace {

// A field is quoted when it holds the separator, a quote or a line end, and only then; each
// quote inside is doubled. A quote alone is reason enough.
TEST(CsvField, QuotedExactlyWhenItMustBe) {
    const struct {
        const char* text;
        const char* field;
    } fields[] = {
        {"anna.tur", "anna.tur"},
        {"an\"na.tur", "\"an\"\"na.tur\""},
        {"\"", "\"\"\"\""},
        {"an;na.tur", "\"an;na.tur\""},
        {"an\nna.tur", "\"an\nna.tur\""},
        {"an\rna.tur", "\"an\rna.tur\""},
        {"an,na.tur", "an,na.tur"},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.text);
        ClassCheck check;
        check.cases = parseCases("1 -> 1\n").cases;
        FileOutcome file;
        file.checked = true;
        file.path = f.text;
        file.error = "kaputt";
        check.files.push_back(file);
        const std::string csv = checkCsv(check);
        EXPECT_NE(csv.find("\r\n" + std::string(f.field) + ";;0 von 1;kaputt\r\n"),
                  std::string::npos)
            << csv;
    }
}

// A case's run as the reports word it: a halt with the demanded tape but the head elsewhere is
// "falscher Kopf" with a mark of its own; the head is named only where the case demands one.
TEST(CaseWords, AWrongHeadIsAReasonOfItsOwn) {
    const struct {
        const char* line;
        std::string written;
        int head;
        std::string_view mark;
        const char* reason;
        const char* expected;
        const char* actual;
    } runs[] = {
        {"1 -> 10 kopf 49", "10", 51, "↔", "falscher Kopf", "10, Kopf auf Feld 49",
         "10, Kopf auf Feld 51"},
        {"1 -> 10 kopf 49", "0", 49, "✗", "falsches Ergebnis", "10, Kopf auf Feld 49",
         "0, Kopf auf Feld 49"},
        {"1 -> 10 kopf 49", "0", 51, "✗", "falsches Ergebnis", "10, Kopf auf Feld 49",
         "0, Kopf auf Feld 51"},
        {"1 -> 10", "0", 52, "✗", "falsches Ergebnis", "10", "0"},
        {"1 -> hält nicht", "1", 50, "✗", "hält, soll aber nicht halten", "hält nicht", "1"},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.line);
        const CasesResult cases = parseCases(r.line);
        ASSERT_TRUE(cases.ok()) << cases.error;
        const TestCase& testCase = cases.cases.front();
        CaseOutcome outcome;
        outcome.run.end = EndOfRun::Halt;
        outcome.run.head = r.head;
        outcome.written = r.written;
        EXPECT_EQ(caseMark(testCase, outcome), r.mark);
        EXPECT_EQ(failureReason(testCase, outcome), r.reason);
        EXPECT_EQ(expectedText(testCase), r.expected);
        EXPECT_EQ(actualText(testCase, outcome), r.actual);
    }
    EXPECT_NE(caseMarkLegend().find("↔ falscher Kopf"), std::string_view::npos);
}

// A comparison names the head of a counterexample only when the head is compared, and says
// what the count is of.
TEST(CompareWords, TheHeadOnlyWhereItIsCompared) {
    WordRun run;
    run.run.end = EndOfRun::Halt;
    run.run.head = 49;
    run.written = "1100";
    EXPECT_EQ(answerText(run, 0, /*head=*/false), "1100 (Haltezustand erreicht)");
    EXPECT_EQ(answerText(run, 0, /*head=*/true), "1100, Kopf auf Feld 49 (Haltezustand erreicht)");
    MachineComparison m;
    m.checked = true;
    m.readable = true;
    m.agreed = 15;
    m.compared = 32767;
    EXPECT_EQ(comparisonSummary(m), "15 von 32767 Wörtern übereinstimmend");
}

// The tape's positions are fields, as the window calls them.
TEST(RunWords, TheTapesPositionsAreFields) {
    RunResult run;
    run.end = EndOfRun::TapeEnd;
    run.tapeEndMove = Move::L;
    run.head = 1;
    EXPECT_EQ(endDescription(run, 0), "Bandende erreicht: Der Kopf soll links über Feld 1 hinaus");
    const std::string summary = runSummary(run, 0);
    EXPECT_NE(summary.find("Kopf: Feld 1\n"), std::string::npos) << summary;
    EXPECT_NE(summary.find("(ab Feld 1, [ ] = Kopf)"), std::string::npos) << summary;
    EXPECT_EQ(summary.find("Zelle"), std::string::npos) << summary;
}

} // namespace
} // namespace bandomat::grading
