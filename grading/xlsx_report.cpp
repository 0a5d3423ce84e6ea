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

// The most characters a cell holds (counted in UTF-16 units, as Excel counts them).
constexpr std::size_t kMaxCellUnits = 32'767;

// A text as a cell takes it: UTF-8 kept, a byte that is no UTF-8 and a control character but
// tab and line end (which XML cannot carry) as U+FFFD; a text longer than a cell holds cut, with
// "…" at its end.
std::string cellText(const std::string& text) {
    // Works in two passes: the first replaces what a cell cannot take and counts UTF-16 units, the
    // second runs only for a text that is too long and finds where to cut it.
    std::string out;
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The leading bits of the first byte give the length: 0xC3 >> 5 is 6, so two bytes. A
        // continuation byte such as 0x82 matches no pattern and gets 0, which makes it invalid
        // below.
        std::size_t length = c < 0x80           ? 1
                             : (c >> 5) == 0x6  ? 2
                             : (c >> 4) == 0xE  ? 3
                             : (c >> 3) == 0x1E ? 4
                                                : 0;
        // The length is compared with the text's end before the continuation bytes are read, so a
        // sequence cut off at the end is never read past it.
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        }
        if (valid && length == 1 && c < 0x20 && c != '\t' && c != '\n') {
            valid = false;
        }
        // Only one byte is skipped, so the bytes after it are judged afresh. For E2 82 followed by
        // "A", both bytes become U+FFFD and the "A" is kept.
        if (!valid) {
            out += "\xEF\xBF\xBD";
            ++units;
            ++i;
            continue;
        }
        out.append(text, i, length);
        // A four-byte sequence is a surrogate pair in UTF-16 and counts as two units; shorter ones
        // count as one.
        units += length == 4 ? 2 : 1;
        i += length;
    }
    if (units <= kMaxCellUnits) {
        return out;
    }
    // Cut before the character that would leave no room for the "…".
    std::size_t kept = 0;
    std::size_t end = 0;
    // The cleaned text holds only complete sequences, so here the first byte alone gives the
    // length and the cut falls between characters.
    while (end < out.size()) {
        const auto c = static_cast<unsigned char>(out[end]);
        const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
        const std::size_t width = length == 4 ? 2 : 1;
        // One unit is reserved for the "…". If 32,765 units are kept and a two-unit character
        // comes next, it would reach 32,767, more than the 32,766 allowed, so it is dropped whole.
        if (kept + width > kMaxCellUnits - 1) {
            break;
        }
        kept += width;
        end += length;
    }
    out.resize(end);
    return out + "…";
}

// A workbook in a temporary file beside its target, its sheets written row by row.
// libxlsxwriter's own "[ERROR] …" lines are silenced; why the workbook could not be made is
// said in German instead.
class Workbook {
public:
    // On failure the constructor stores the reason and leaves book_ null. The other methods accept
    // that state: sheets come back as null, writes do nothing and bytes() returns nothing, so
    // callers need no check after construction.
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
        // Only the reserved name is needed, as libxlsxwriter opens the file by its path. path_ is
        // set only once the file exists, so the destructor removes nothing this object did not
        // create.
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
        // Formats belong to the workbook and are released with it; the class only keeps pointers
        // to them.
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
    // Closes a workbook that bytes() has not closed, for instance one refused as too large, to
    // release its memory. Closing writes the file, so the removal has to come afterwards.
    ~Workbook() {
        if (book_ != nullptr) {
            const StandardErrorSilenced silenced;
            workbook_close(book_);
        }
        if (!path_.empty()) {
            std::filesystem::remove(path_);
        }
    }

    // A sheet whose first `frozenColumns` columns and first row stay when it scrolls.
    lxw_worksheet* sheet(const std::string& name, const std::vector<double>& widths,
                         int frozenColumns = 0) {
        // A null sheet is a valid result for callers: text() and number() ignore it. If the
        // workbook exists but the sheet could not be added, writeFault_ makes bytes() fail later.
        if (book_ == nullptr) {
            return nullptr;
        }
        lxw_worksheet* s = workbook_add_worksheet(book_, name.c_str());
        if (s == nullptr) {
            writeFault_ = "Das Blatt „" + name + "“ lässt sich nicht anlegen";
            return nullptr;
        }
        for (std::size_t i = 0; i < widths.size(); ++i) {
            worksheet_set_column(s, static_cast<lxw_col_t>(i), static_cast<lxw_col_t>(i), widths[i],
                                 nullptr);
        }
        // The 1 is the header row; with frozenColumns at 0 only that row stays in place.
        worksheet_freeze_panes(s, 1, static_cast<lxw_col_t>(frozenColumns));
        return s;
    }

    // cellText is applied last, so its length limit holds for the very string handed to the
    // library. Rows and columns count from 0.
    void text(lxw_worksheet* s, std::int64_t row, std::int64_t column, const std::string& value,
              lxw_format* format = nullptr) {
        if (s != nullptr) {
            noted(worksheet_write_string(s, static_cast<lxw_row_t>(row),
                                         static_cast<lxw_col_t>(column),
                                         cellText(utf8FileName(value)).c_str(), format));
        }
    }

    // Written as a number and not as text, so that Excel can sort and calculate with it. Counts
    // converted to double stay exact up to 2^53.
    void number(lxw_worksheet* s, std::int64_t row, std::int64_t column, double value) {
        if (s != nullptr) {
            noted(worksheet_write_number(s, static_cast<lxw_row_t>(row),
                                         static_cast<lxw_col_t>(column), value, nullptr));
        }
    }

    // Takes row 0, which is why the callers start their data in row 1.
    void headerRow(lxw_worksheet* s, const std::vector<std::string>& names) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            text(s, 0, static_cast<int>(i), names[i], header_);
        }
    }

    lxw_format* passed() const { return passed_; }
    lxw_format* failed() const { return failed_; }
    lxw_format* noResult() const { return noResult_; }

    // Closes the workbook and returns its bytes; none when a cell could not be written, so that
    // no cell is ever left out without a word.
    std::optional<std::string> bytes() {
        if (book_ == nullptr) {
            return std::nullopt;
        }
        // Checked before closing: a workbook with a cell missing is not handed out at all. The
        // destructor then closes it and removes the file.
        if (!writeFault_.empty()) {
            fail(writeFault_);
            return std::nullopt;
        }
        // Cleared so that an error left by an earlier call is not taken for the reason why closing
        // failed.
        errno = 0;
        lxw_error closed = LXW_NO_ERROR;
        {
            const StandardErrorSilenced silenced;
            closed = workbook_close(book_);
        }
        const int code = errno;
        // workbook_close has released the workbook, whatever it returned. Without this line the
        // destructor would close it a second time.
        book_ = nullptr;
        if (closed != LXW_NO_ERROR) {
            // The most telling reason wins: lack of memory as the library reports it, then the
            // system's reason from errno, and the library's bare error number only when neither is
            // known.
            if (closed == LXW_ERROR_MEMORY_MALLOC_FAILED) {
                fail("Nicht genug Arbeitsspeicher");
            } else if (const char* reason = systemReasonWithoutPath(code)) {
                fail(reason);
            } else {
                fail("libxlsxwriter meldet Fehler " + std::to_string(closed));
            }
            return std::nullopt;
        }
        // The library puts the file together in workbook_close, so its bytes can be read only now.
        // The read is limited to 1 GiB (1 << 30).
        FileBytes file = readRegularFile(path_, 1u << 30);
        if (!file.ok()) {
            fail(fileFaultReason(file.fault, path_, /*reading=*/true));
            return std::nullopt;
        }
        return std::move(file.bytes);
    }

    // Refuses the workbook with a reason of its own.
    std::nullopt_t refuse(const std::string& reason) {
        // Returning nullopt lets a caller store the reason and leave in a single return statement.
        fail(reason);
        return std::nullopt;
    }

private:
    // Writing goes on after an error, so the row code needs no checks of its own. A later cell
    // error does not replace the message already held, and bytes() reports it.
    void noted(lxw_error error) {
        if (error != LXW_NO_ERROR && writeFault_.empty()) {
            writeFault_ = "Eine Zelle lässt sich nicht schreiben (libxlsxwriter meldet Fehler " +
                          std::to_string(error) + ")";
        }
    }

    void fail(const std::string& reason) {
        // The caller may pass no place for the reason; the missing bytes are then the only sign of
        // failure.
        if (reason_ != nullptr) {
            *reason_ = reason;
        }
    }

    // Belongs to the caller and must outlive this object.
    std::string* reason_;
    std::string writeFault_; // the first cell that could not be written
    // Empty as long as no temporary file has been made.
    std::string path_;
    // Null when the workbook could not be made and again once bytes() has closed it; sheets and
    // formats taken from it are invalid from then on.
    lxw_workbook* book_ = nullptr;
    lxw_format* header_ = nullptr;
    lxw_format* passed_ = nullptr;
    lxw_format* failed_ = nullptr;
    lxw_format* noResult_ = nullptr;
};

} // namespace

namespace {

// "1.048.576": a count as German texts write it.
std::string germanCount(std::int64_t n) {
    std::string digits = std::to_string(n);
    // Dots are put in from the right, so the positions still to come do not shift. "1048576" has 7
    // digits: at 4 it becomes "1048.576", at 1 "1.048.576", and -2 ends the loop. With three
    // digits the loop starts at 0 and adds nothing.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), ".");
    }
    return digits;
}

std::string limitsText(const SheetLimits& limits) {
    return "ein Blatt hat höchstens " + germanCount(limits.columns) + " Spalten und " +
           germanCount(limits.rows) + " Zeilen";
}

// Rows written one after another onto a sheet and, when it is full, onto a further one of the
// same name with a number ("Fehler", "Fehler 2", ...), each with the header row.
class ContinuedSheet {
public:
    ContinuedSheet(Workbook& book, std::string name, std::vector<double> widths,
                   std::vector<std::string> header, const SheetLimits& limits)
        : book_(book), name_(std::move(name)), widths_(std::move(widths)),
          header_(std::move(header)), limits_(limits) {
        // The first sheet is made at once, so it is there with its header even when no row
        // follows.
        begin();
    }

    // The sheet and the row to write the next line into.
    std::pair<lxw_worksheet*, std::int64_t> nextRow() {
        // Rows count from 0 and the header takes one, so the last usable row is limits_.rows - 1.
        // With a limit of 4, rows 1 to 3 are filled and the fourth line goes to row 1 of the sheet
        // with " 2" after its name.
        if (row_ >= limits_.rows) {
            begin();
        }
        return {sheet_, row_++};
    }

private:
    void begin() {
        // Counted before the name is built: the first sheet keeps the plain name, and numbering
        // starts with 2.
        ++sheets_;
        sheet_ = book_.sheet(sheets_ == 1 ? name_ : name_ + " " + std::to_string(sheets_), widths_);
        book_.headerRow(sheet_, header_);
        row_ = 1;
    }

    // Only a reference: the workbook must outlive this object and must not be closed while rows
    // are still being written.
    Workbook& book_;
    std::string name_;
    std::vector<double> widths_;
    std::vector<std::string> header_;
    SheetLimits limits_;
    int sheets_ = 0;
    lxw_worksheet* sheet_ = nullptr;
    // The row the next line goes into, not the last one written.
    std::int64_t row_ = 0;
};

lxw_format* markFormat(const Workbook& book, const TestCase& testCase, const CaseOutcome& c) {
    const std::string_view mark = caseMark(testCase, c);
    // Passing is decided by the outcome and not by the mark. Of the failed cases, a wrong tape
    // result or head (kFail, kWrongHead) is red and any other mark yellow.
    return c.passed                              ? book.passed()
           : mark == kFail || mark == kWrongHead ? book.failed()
                                                 : book.noResult();
}

std::string scoreText(const ClassCheck& check, const FileOutcome& f) {
    // An unreadable file scores 0 of all cases, while an unchecked one gets words, so that it is
    // not mistaken for a machine that failed everything.
    return f.checked ? ofText(f.readable ? f.passedCount() : 0,
                              static_cast<std::int64_t>(check.cases.size()))
                     : std::string(kNotChecked);
}

std::string caseHeader(const ClassCheck& check, std::size_t i) {
    return "Fall " + std::to_string(i + 1) + ": " + check.cases[i].text();
}

// The grid with a row per file and a column per case.
void wideGrid(Workbook& book, const ClassCheck& check) {
    // Columns: the file at 0, the cases from 1 to cases, the score at 1 + cases, the message at 2
    // + cases. With 5 cases the score is in column 6 and the message in 7. The widths and the
    // header must follow the same order.
    const std::int64_t cases = static_cast<std::int64_t>(check.cases.size());
    std::vector<double> widths = {30};
    widths.insert(widths.end(), check.cases.size(), 14);
    widths.insert(widths.end(), {12, 60});
    lxw_worksheet* grid = book.sheet("Ergebnis", widths, 1);
    std::vector<std::string> header = {"Datei"};
    for (std::size_t i = 0; i < check.cases.size(); ++i) {
        header.push_back(caseHeader(check, i));
    }
    header.insert(header.end(), {"bestanden", "Meldung"});
    book.headerRow(grid, header);
    std::int64_t row = 1;
    for (const FileOutcome& f : check.files) {
        book.text(grid, row, 0, f.path);
        // For an unchecked or unreadable file the loop does not start, so f.cases is not read and
        // the case cells stay empty; score and message are written all the same.
        for (std::int64_t i = 0; f.checked && f.readable && i < cases; ++i) {
            const CaseOutcome& c = f.cases[static_cast<std::size_t>(i)];
            const TestCase& testCase = check.cases[static_cast<std::size_t>(i)];
            book.text(grid, row, 1 + i, std::string(caseMark(testCase, c)),
                      markFormat(book, testCase, c));
        }
        book.text(grid, row, 1 + cases, scoreText(check, f));
        book.text(grid, row, 2 + cases, fileSummary(check, f));
        ++row;
    }
    for (const std::string& submission : check.withoutMachine) {
        // A submission without a machine has neither marks nor score, only its name and the
        // message, and it does not enter the totals.
        book.text(grid, row, 0, submission);
        book.text(grid, row, 2 + cases, withoutMachineText(submittedName(submission)),
                  book.noResult());
        ++row;
    }
    book.text(grid, row, 0, "Bestanden");
    for (std::int64_t i = 0; i < cases; ++i) {
        book.text(grid, row, 1 + i,
                  ofText(check.passedCount(static_cast<std::size_t>(i)),
                         static_cast<std::int64_t>(check.checkedCount())));
    }
    // One row is left free between the totals and the legend. The limit test in checkXlsx counts
    // these rows, so a change here has to be made there as well.
    book.text(grid, row + 2, 0, std::string(caseMarkLegend()));
}

// The same grid turned: a row per case and a column per file, for more cases than a sheet has
// columns.
void tallGrid(Workbook& book, const ClassCheck& check) {
    const std::int64_t files = static_cast<std::int64_t>(check.files.size());
    // Files come first and the submissions without a machine after them, in the header and in the
    // message row alike. The totals column therefore lies at 1 + columns, behind both.
    const std::int64_t columns = files + static_cast<std::int64_t>(check.withoutMachine.size());
    std::vector<double> widths = {30};
    widths.insert(widths.end(), static_cast<std::size_t>(columns), 20);
    widths.push_back(12);
    lxw_worksheet* grid = book.sheet("Ergebnis", widths, 1);
    std::vector<std::string> header = {"Fall"};
    for (const FileOutcome& f : check.files) {
        header.push_back(f.path);
    }
    header.insert(header.end(), check.withoutMachine.begin(), check.withoutMachine.end());
    header.push_back("Bestanden");
    book.headerRow(grid, header);
    std::int64_t row = 1;
    // row runs along with i and is needed after the loop, where it is the first row below the
    // cases.
    for (std::size_t i = 0; i < check.cases.size(); ++i, ++row) {
        book.text(grid, row, 0, caseHeader(check, i));
        for (std::int64_t column = 0; column < files; ++column) {
            const FileOutcome& f = check.files[static_cast<std::size_t>(column)];
            // The cells of an unchecked or unreadable file stay empty in its column, as they do in
            // the wide grid's row.
            if (f.checked && f.readable) {
                const CaseOutcome& c = f.cases[i];
                book.text(grid, row, 1 + column, std::string(caseMark(check.cases[i], c)),
                          markFormat(book, check.cases[i], c));
            }
        }
        book.text(grid, row, 1 + columns,
                  ofText(check.passedCount(i), static_cast<std::int64_t>(check.checkedCount())));
    }
    // Score and message, two columns in the wide grid, are two rows here.
    book.text(grid, row, 0, "bestanden");
    book.text(grid, row + 1, 0, "Meldung");
    for (std::int64_t column = 0; column < files; ++column) {
        const FileOutcome& f = check.files[static_cast<std::size_t>(column)];
        book.text(grid, row, 1 + column, scoreText(check, f));
        book.text(grid, row + 1, 1 + column, fileSummary(check, f));
    }
    for (std::size_t k = 0; k < check.withoutMachine.size(); ++k) {
        book.text(grid, row + 1, 1 + files + static_cast<std::int64_t>(k),
                  withoutMachineText(submittedName(check.withoutMachine[k])), book.noResult());
    }
    // Row and row + 1 are taken by score and message, row + 2 stays free: with the header these
    // are the 1 + cases + 4 rows that checkXlsx tests for.
    book.text(grid, row + 3, 0, std::string(caseMarkLegend()));
}

} // namespace

std::optional<std::string> checkXlsx(const ClassCheck& check, const std::string& target,
                                     std::string* reason, const SheetLimits& limits) {
    // Made before the size is tested, so that a refusal can go through it. On each early return
    // its destructor closes the workbook and removes the temporary file.
    Workbook book(target, reason);
    const std::int64_t cases = static_cast<std::int64_t>(check.cases.size());
    const std::int64_t files =
        static_cast<std::int64_t>(check.files.size() + check.withoutMachine.size());
    // The wide grid: a column for the file, each case, the score and the message; a row for the
    // header, each file, the totals, a gap and the legend. The tall grid the other way round.
    if (1 + cases + 2 <= limits.columns && 1 + files + 3 <= limits.rows) {
        wideGrid(book, check);
    } else if (1 + files + 1 <= limits.columns && 1 + cases + 4 <= limits.rows) {
        tallGrid(book, check);
    } else {
        return book.refuse("Das Ergebnis passt auf kein Blatt: " + germanCount(cases) +
                           " Fälle und " + germanCount(files) + " Dateien, " + limitsText(limits));
    }

    // Created after the grid, because sheets appear in the order in which they are added. Unlike
    // the grid it needs no size test, as it continues on further sheets.
    ContinuedSheet failures(
        book, "Fehler", {30, 6, 16, 24, 24, 8, 8, 40, 12},
        {"Datei", "Fall", "Wort", "erwartet", "erhalten", "Kopf", "Zustand", "Ende", "Schritte"},
        limits);
    for (const FileOutcome& f : check.files) {
        // f.cases is read only for a file that was checked and could be read; the others have
        // their message in the grid.
        for (std::size_t i = 0; f.checked && f.readable && i < f.cases.size(); ++i) {
            const CaseOutcome& c = f.cases[i];
            if (c.passed) {
                continue;
            }
            const auto [sheet, row] = failures.nextRow();
            book.text(sheet, row, 0, f.path);
            // The case number as the grid's header shows it, counted from 1.
            book.number(sheet, row, 1, static_cast<double>(i + 1));
            book.text(sheet, row, 2, check.cases[i].word);
            book.text(sheet, row, 3, expectedText(check.cases[i]));
            book.text(sheet, row, 4, c.written);
            book.number(sheet, row, 5, c.run.head);
            book.number(sheet, row, 6, c.run.state);
            book.text(sheet, row, 7, endDescription(c.run, c.maxSteps));
            book.number(sheet, row, 8, static_cast<double>(c.run.steps));
        }
    }
    return book.bytes();
}

std::optional<std::string> compareXlsx(const ModelComparison& comparison,
                                       const std::string& modelPath, const std::string& target,
                                       std::string* reason, const SheetLimits& limits) {
    Workbook book(target, reason);
    // A row for the header, each machine, a gap and the words compared.
    const std::int64_t machines =
        static_cast<std::int64_t>(comparison.machines.size() + comparison.withoutMachine.size());
    // Only the summary has to fit on one sheet: header, machines, a free row and the line on the
    // words compared. The counterexamples continue on further sheets.
    if (1 + machines + 2 > limits.rows) {
        return book.refuse("Der Vergleich passt auf kein Blatt: " + germanCount(machines) +
                           " Dateien, " + limitsText(limits));
    }
    lxw_worksheet* summary = book.sheet("Vergleich", {30, 14, 12, 16, 24, 40, 40});
    book.headerRow(summary, {"Datei", "übereinstimmend", "Wörter", "bestanden",
                             "kürzestes Gegenbeispiel", "Muster", "Maschine"});
    int row = 1;
    for (const MachineComparison& m : comparison.machines) {
        book.text(summary, row, 0, m.path);
        // An unchecked machine gets only the note in the score column and no numbers, since
        // nothing was compared.
        if (!m.checked) {
            book.text(summary, row, 3, std::string(kNotChecked));
            ++row;
            continue;
        }
        if (!m.readable) {
            // An unreadable machine counts as 0 of all words of the comparison. Its error goes
            // into the "Muster" column, which is wide enough for a sentence and has no answer to
            // show here.
            book.text(summary, row, 3, ofText(0, comparison.words));
            book.text(summary, row, 5, m.error);
            ++row;
            continue;
        }
        book.number(summary, row, 1, static_cast<double>(m.agreed));
        book.number(summary, row, 2, static_cast<double>(m.compared));
        // The colour depends on whether a counterexample was recorded, not on the two numbers.
        book.text(summary, row, 3, ofText(m.agreed, m.compared),
                  m.counterexamples.empty() ? book.passed() : book.failed());
        if (!m.counterexamples.empty()) {
            // The column is headed as the shortest counterexample, so the list has to begin with
            // the shortest one; nothing is sorted here.
            const Counterexample& c = m.counterexamples.front();
            book.text(summary, row, 4, c.word);
            book.text(summary, row, 5, answerText(c.model, c.model.run.steps, comparison.head));
            book.text(summary, row, 6, answerText(c.machine, c.machine.run.steps, comparison.head));
        }
        ++row;
    }
    for (const std::string& submission : comparison.withoutMachine) {
        book.text(summary, row, 0, submission);
        book.text(summary, row, 5, withoutMachineText(submittedName(submission)), book.noResult());
        ++row;
    }
    // row is the first one after the entries, so row + 1 leaves a free line between them and the
    // note.
    book.text(summary, row + 1, 0, "Muster: " + modelPath + "; " + comparedText(comparison));

    ContinuedSheet examples(
        book, "Gegenbeispiele", {30, 16, 16, 40, 16, 40},
        {"Datei", "Wort", "Muster ergibt", "Muster endet", "Maschine ergibt", "Maschine endet"},
        limits);
    for (const MachineComparison& m : comparison.machines) {
        for (std::size_t k = 0; m.checked && k < m.counterexamples.size(); ++k) {
            const Counterexample& c = m.counterexamples[k];
            const auto [sheet, line] = examples.nextRow();
            book.text(sheet, line, 0, m.path);
            book.text(sheet, line, 1, c.word);
            // The written tape counts as a result only if the run halted; otherwise the cell says
            // so in words.
            book.text(sheet, line, 2, halted(c.model.run) ? c.model.written : "hält nicht");
            book.text(sheet, line, 3, endDescription(c.model.run, c.model.run.steps));
            // The machine has three outcomes where the model has two: "hält nicht" is written only
            // if neverHalted says so, and a run that ended in another way without halting gets
            // "kein Ergebnis".
            book.text(sheet, line, 4,
                      halted(c.machine.run)        ? c.machine.written
                      : neverHalted(c.machine.run) ? "hält nicht"
                                                   : "kein Ergebnis");
            book.text(sheet, line, 5, endDescription(c.machine.run, c.machine.run.steps));
        }
    }
    // Comes last, after every row of both sheets, because nothing can be added to the workbook
    // once it is closed.
    return book.bytes();
}

} // namespace bandomat::grading
