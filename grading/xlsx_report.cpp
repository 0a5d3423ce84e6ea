// The Excel workbooks of a class check and a comparison, written with libxlsxwriter into a
// temporary file whose bytes are returned, so that the caller writes them as every report.
#include "grading/xlsx_report.h"

#include "files/file_system.h"
#include "grading/compare_report.h"
#include "grading/result_words.h"
#include "grading/run_report.h"
#include "grading/submission_names.h"
#include "grading/submission_search.h"
#include "grading/text_report.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <filesystem>
#include <vector>

namespace bandomat::grading {

namespace {

// A text as a cell takes it: UTF-8 kept, a byte that is no UTF-8 and a control character but
// tab and line end (which XML cannot carry) as U+FFFD.
std::string cellText(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = c < 0x80           ? 1
                             : (c >> 5) == 0x6  ? 2
                             : (c >> 4) == 0xE  ? 3
                             : (c >> 3) == 0x1E ? 4
                                                : 0;
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        }
        if (valid && length == 1 && c < 0x20 && c != '\t' && c != '\n') {
            valid = false;
        }
        if (!valid) {
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        out.append(text, i, length);
        i += length;
    }
    return out;
}

// A workbook in a temporary file beside its target, its sheets written row by row.
// libxlsxwriter's own "[ERROR] …" lines are silenced; why the workbook could not be made is
// said in German instead.
class Workbook {
public:
    Workbook(const std::string& target, std::string* reason) : reason_(reason) {
        // Beside the target, named as every temporary file of a save, so that a workbook killed
        // half way is cleaned up by the next save of that target.
        const std::string beside =
            target.empty() ? temporaryFolder() + "/arbeitsmappe.xlsx" : target;
        TemporaryFile made = makeTemporaryFileFor(beside);
        if (made.fd < 0) {
            fail(fileFaultReason(made.fault, beside, /*reading=*/false));
            return;
        }
        closeTemporaryFile(made);
        path_ = made.path;
        {
            const StandardErrorSilenced silenced;
            book_ = workbook_new(path_.c_str());
        }
        if (book_ == nullptr) {
            fail("Nicht genug Arbeitsspeicher");
            return;
        }
        header_ = workbook_add_format(book_);
        format_set_bold(header_);
        format_set_bg_color(header_, 0xD9D9D9);
        const auto mark = [&](lxw_color_t colour) {
            lxw_format* f = workbook_add_format(book_);
            format_set_bg_color(f, colour);
            format_set_align(f, LXW_ALIGN_CENTER);
            return f;
        };
        passed_ = mark(0xC6EFCE);   // green
        failed_ = mark(0xFFC7CE);   // red
        noResult_ = mark(0xFFEB9C); // yellow: no halt, a tape end, a Stop line, the limit
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;
    ~Workbook() {
        if (book_ != nullptr) {
            const StandardErrorSilenced silenced;
            workbook_close(book_);
        }
        if (!path_.empty()) {
            std::filesystem::remove(path_);
        }
    }

    lxw_worksheet* sheet(const char* name, const std::vector<double>& widths) {
        if (book_ == nullptr) {
            return nullptr;
        }
        lxw_worksheet* s = workbook_add_worksheet(book_, name);
        for (std::size_t i = 0; i < widths.size(); ++i) {
            worksheet_set_column(s, static_cast<lxw_col_t>(i), static_cast<lxw_col_t>(i), widths[i],
                                 nullptr);
        }
        worksheet_freeze_panes(s, 1, 0);
        return s;
    }

    void text(lxw_worksheet* s, int row, int column, const std::string& value,
              lxw_format* format = nullptr) {
        if (s != nullptr) {
            worksheet_write_string(s, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                                   cellText(utf8FileName(value)).c_str(), format);
        }
    }

    void number(lxw_worksheet* s, int row, int column, double value) {
        if (s != nullptr) {
            worksheet_write_number(s, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                                   value, nullptr);
        }
    }

    void headerRow(lxw_worksheet* s, const std::vector<std::string>& names) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            text(s, 0, static_cast<int>(i), names[i], header_);
        }
    }

    lxw_format* passed() const { return passed_; }
    lxw_format* failed() const { return failed_; }
    lxw_format* noResult() const { return noResult_; }

    // Closes the workbook and returns its bytes.
    std::optional<std::string> bytes() {
        if (book_ == nullptr) {
            return std::nullopt;
        }
        errno = 0;
        lxw_error closed = LXW_NO_ERROR;
        {
            const StandardErrorSilenced silenced;
            closed = workbook_close(book_);
        }
        const int code = errno;
        book_ = nullptr;
        if (closed != LXW_NO_ERROR) {
            if (closed == LXW_ERROR_MEMORY_MALLOC_FAILED) {
                fail("Nicht genug Arbeitsspeicher");
            } else if (const char* reason = systemReasonWithoutPath(code)) {
                fail(reason);
            } else {
                fail("libxlsxwriter meldet Fehler " + std::to_string(closed));
            }
            return std::nullopt;
        }
        FileBytes file = readRegularFile(path_, 1u << 30);
        if (!file.ok()) {
            fail(fileFaultReason(file.fault, path_, /*reading=*/true));
            return std::nullopt;
        }
        return std::move(file.bytes);
    }

private:
    void fail(const std::string& reason) {
        if (reason_ != nullptr) {
            *reason_ = reason;
        }
    }

    std::string* reason_;
    std::string path_;
    lxw_workbook* book_ = nullptr;
    lxw_format* header_ = nullptr;
    lxw_format* passed_ = nullptr;
    lxw_format* failed_ = nullptr;
    lxw_format* noResult_ = nullptr;
};

} // namespace

std::optional<std::string> checkXlsx(const ClassCheck& check, const std::string& target,
                                     std::string* reason) {
    Workbook book(target, reason);
    const int cases = static_cast<int>(check.cases.size());
    std::vector<double> widths = {30};
    widths.insert(widths.end(), check.cases.size(), 14);
    widths.insert(widths.end(), {12, 60});
    lxw_worksheet* grid = book.sheet("Ergebnis", widths);
    std::vector<std::string> header = {"Datei"};
    for (int i = 0; i < cases; ++i) {
        header.push_back("Fall " + std::to_string(i + 1) + ": " + check.cases[i].text());
    }
    header.insert(header.end(), {"bestanden", "Meldung"});
    book.headerRow(grid, header);
    int row = 1;
    for (const FileOutcome& f : check.files) {
        book.text(grid, row, 0, f.path);
        for (int i = 0; f.checked && f.readable && i < cases; ++i) {
            const CaseOutcome& c = f.cases[i];
            const std::string_view mark = caseMark(c);
            book.text(grid, row, 1 + i, std::string(mark),
                      c.passed        ? book.passed()
                      : mark == kFail ? book.failed()
                                      : book.noResult());
        }
        book.text(grid, row, 1 + cases,
                  f.checked ? ofText(f.readable ? f.passedCount() : 0, cases)
                            : std::string(kNotChecked));
        book.text(grid, row, 2 + cases, fileSummary(check, f));
        ++row;
    }
    for (const std::string& submission : check.withoutMachine) {
        book.text(grid, row, 0, submission);
        book.text(grid, row, 2 + cases, withoutMachineText(submittedName(submission)),
                  book.noResult());
        ++row;
    }
    book.text(grid, row, 0, "Bestanden");
    for (int i = 0; i < cases; ++i) {
        book.text(grid, row, 1 + i,
                  ofText(check.passedCount(i), static_cast<std::int64_t>(check.checkedCount())));
    }
    book.text(grid, row + 2, 0, std::string(caseMarkLegend()));

    lxw_worksheet* failures = book.sheet("Fehler", {30, 6, 16, 24, 24, 8, 8, 40, 12});
    book.headerRow(failures, {"Datei", "Fall", "Wort", "erwartet", "erhalten", "Kopf", "Zustand",
                              "Ende", "Schritte"});
    row = 1;
    for (const FileOutcome& f : check.files) {
        for (int i = 0; f.checked && f.readable && i < cases; ++i) {
            const CaseOutcome& c = f.cases[i];
            if (c.passed) {
                continue;
            }
            book.text(failures, row, 0, f.path);
            book.number(failures, row, 1, i + 1);
            book.text(failures, row, 2, check.cases[i].word);
            book.text(failures, row, 3, expectedText(check.cases[i]));
            book.text(failures, row, 4, c.written);
            book.number(failures, row, 5, c.run.head);
            book.number(failures, row, 6, c.run.state);
            book.text(failures, row, 7, endDescription(c.run, c.maxSteps));
            book.number(failures, row, 8, static_cast<double>(c.run.steps));
            ++row;
        }
    }
    return book.bytes();
}

std::optional<std::string> compareXlsx(const ModelComparison& comparison,
                                       const std::string& modelPath, const std::string& target,
                                       std::string* reason) {
    Workbook book(target, reason);
    lxw_worksheet* summary = book.sheet("Vergleich", {30, 14, 12, 16, 24, 40, 40});
    book.headerRow(summary, {"Datei", "übereinstimmend", "Wörter", "bestanden",
                             "kürzestes Gegenbeispiel", "Muster", "Maschine"});
    int row = 1;
    for (const MachineComparison& m : comparison.machines) {
        book.text(summary, row, 0, m.path);
        if (!m.checked) {
            book.text(summary, row, 3, std::string(kNotChecked));
            ++row;
            continue;
        }
        if (!m.readable) {
            book.text(summary, row, 3, ofText(0, comparison.words));
            book.text(summary, row, 5, m.error);
            ++row;
            continue;
        }
        book.number(summary, row, 1, static_cast<double>(m.agreed));
        book.number(summary, row, 2, static_cast<double>(m.compared));
        book.text(summary, row, 3, ofText(m.agreed, m.compared),
                  m.counterexamples.empty() ? book.passed() : book.failed());
        if (!m.counterexamples.empty()) {
            const Counterexample& c = m.counterexamples.front();
            book.text(summary, row, 4, c.word);
            book.text(summary, row, 5, answerText(c.model, c.model.run.steps));
            book.text(summary, row, 6, answerText(c.machine, c.machine.run.steps));
        }
        ++row;
    }
    for (const std::string& submission : comparison.withoutMachine) {
        book.text(summary, row, 0, submission);
        book.text(summary, row, 5, withoutMachineText(submittedName(submission)), book.noResult());
        ++row;
    }
    book.text(summary, row + 1, 0,
              "Muster: " + modelPath + ", Wörter bis Länge " +
                  std::to_string(comparison.maxLength));

    lxw_worksheet* examples = book.sheet("Gegenbeispiele", {30, 16, 16, 40, 16, 40});
    book.headerRow(examples, {"Datei", "Wort", "Muster ergibt", "Muster endet", "Maschine ergibt",
                              "Maschine endet"});
    row = 1;
    for (const MachineComparison& m : comparison.machines) {
        for (std::size_t k = 0; m.checked && k < m.counterexamples.size(); ++k) {
            const Counterexample& c = m.counterexamples[k];
            book.text(examples, row, 0, m.path);
            book.text(examples, row, 1, c.word);
            book.text(examples, row, 2, halted(c.model.run) ? c.model.written : "hält nicht");
            book.text(examples, row, 3, endDescription(c.model.run, c.model.run.steps));
            book.text(examples, row, 4,
                      halted(c.machine.run)        ? c.machine.written
                      : neverHalted(c.machine.run) ? "hält nicht"
                                                   : "kein Ergebnis");
            book.text(examples, row, 5, endDescription(c.machine.run, c.machine.run.steps));
            ++row;
        }
    }
    return book.bytes();
}

} // namespace bandomat::grading
