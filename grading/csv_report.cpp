// The class check as a CSV table for a spreadsheet.
#include "grading/csv_report.h"

#include "grading/compare_report.h"
#include "grading/csv_text.h"
#include "grading/result_words.h"
#include "grading/run_report.h"
#include "grading/submission_names.h"

#include <string>
#include <vector>

namespace bandomat::grading {

namespace {

// A CSV field: quoted when it holds the separator, a quote or a line end; a text a spreadsheet
// would take for a formula gets a leading apostrophe; a name that is no UTF-8 is read as
// Windows-1252.
std::string csvField(const std::string& text) {
    // The formula check has to come before the quoting: a quoted field begins with a quote, so
    // withoutFormula would no longer see the = behind it. The text =1;2 becomes '=1;2 here and
    // "'=1;2" in the return.
    std::string field = withoutFormula(utf8FileName(text));
    return field.find_first_of(";\"\r\n") == std::string::npos ? field : quotedCsvField(field);
}

void csvRow(std::string& out, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The separator goes before every field but the first, so an empty text still holds its
        // column.
        out += (i == 0 ? "" : ";") + csvField(fields[i]);
    }
    out += "\r\n";
}

} // namespace

std::string checkCsv(const ClassCheck& check) {
    std::string out = "\xEF\xBB\xBF"; // the byte order mark: spreadsheets then read UTF-8
    std::vector<std::string> header = {"Datei"};
    for (std::size_t i = 0; i < check.cases.size(); ++i) {
        header.push_back("Fall " + std::to_string(i + 1) + ": " + check.cases[i].text());
    }
    header.insert(header.end(), {"bestanden", "Meldung"});
    csvRow(out, header);
    for (const FileOutcome& f : check.files) {
        // Both flags are needed before f.cases may be read. The loop below runs over check.cases,
        // so a file with results must have an entry in f.cases for each case of the check.
        const bool result = f.checked && f.readable;
        std::vector<std::string> row = {f.path};
        for (std::size_t i = 0; i < check.cases.size(); ++i) {
            // Without a result the cell stays empty instead of reading as a fail, and the columns
            // after it stay under their headings.
            row.push_back(result ? std::string(f.cases[i].passed ? kPass : kFail) : "");
        }
        // A file not checked gets words in place of a score, an unreadable one a score of zero:
        // with four cases "0 von 4".
        row.push_back(!f.checked ? std::string(kNotChecked)
                                 : ofText(f.readable ? f.passedCount() : 0,
                                          static_cast<std::int64_t>(check.cases.size())));
        row.push_back(f.error);
        csvRow(out, row);
    }
    std::vector<std::string> totals = {"Bestanden"};
    for (std::size_t i = 0; i < check.cases.size(); ++i) {
        // The total is out of check.checkedCount(), not the number of rows above, which include
        // the files not checked.
        totals.push_back(
            ofText(check.passedCount(i), static_cast<std::int64_t>(check.checkedCount())));
    }
    // Two blanks fill the columns "bestanden" and "Meldung", which have no total.
    totals.insert(totals.end(), {"", ""});
    csvRow(out, totals);

    out += "\r\n";
    csvRow(out, {"Datei", "Fall", "Wort", "erwartet", "erhalten", "Kopf", "Zustand", "Ende",
                 "Schritte"});
    for (const FileOutcome& f : check.files) {
        // The flags stand in the loop condition, so a file without results adds no row. The index
        // pairs f.cases with check.cases, and i + 1 is the number in the "Fall" headings above.
        for (std::size_t i = 0; f.checked && f.readable && i < f.cases.size(); ++i) {
            const CaseOutcome& c = f.cases[i];
            if (c.passed) {
                continue;
            }
            const TestCase& testCase = check.cases[i];
            csvRow(out, {f.path, std::to_string(i + 1), testCase.word, expectedText(testCase),
                         c.written, std::to_string(c.run.head), std::to_string(c.run.state),
                         endDescription(c.run, c.maxSteps), std::to_string(c.run.steps)});
        }
    }
    return out;
}

std::string compareCsv(const ModelComparison& comparison) {
    std::string out = "\xEF\xBB\xBF";
    csvRow(out, {"Datei", "übereinstimmend", "Wörter", "bestanden", "kürzestes Gegenbeispiel",
                 "Muster", "Maschine", "Meldung"});
    for (const MachineComparison& m : comparison.machines) {
        if (!m.checked) {
            csvRow(out, {m.path, "", "", std::string(kNotChecked), "", "", "", ""});
            continue;
        }
        if (!m.readable) {
            // The total comes from comparison.words here, not from m.compared as for a machine
            // that was read: with 50 words the row says 0, 50 and "0 von 50".
            csvRow(out, {m.path, "0", std::to_string(comparison.words), ofText(0, comparison.words),
                         "", "", "", m.error});
            continue;
        }
        std::vector<std::string> row = {m.path, std::to_string(m.agreed),
                                        std::to_string(m.compared), ofText(m.agreed, m.compared)};
        // Both branches add four fields, so the row has the eight columns of the header. Of
        // several counterexamples only the first is shown; the list must hold the shortest one
        // there.
        if (m.counterexamples.empty()) {
            row.insert(row.end(), {"", "", "", ""});
        } else {
            const Counterexample& c = m.counterexamples.front();
            row.insert(row.end(),
                       {c.word, answerText(c.model, c.model.run.steps, comparison.head),
                        answerText(c.machine, c.machine.run.steps, comparison.head), ""});
        }
        csvRow(out, row);
    }
    return out;
}

} // namespace bandomat::grading
