// How the reports word and quote what they write: CSV fields quoted exactly when they must be.
#include "files/cases_reader.h"
#include "grading/class_check.h"
#include "grading/csv_report.h"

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

} // namespace
} // namespace bandomat::grading
