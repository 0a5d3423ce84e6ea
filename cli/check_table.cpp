// The class check as a text table, a CSV table and a JSON object.
#include "cli/check_table.h"

#include "cli/run_report.h"
#include "cli/written_part.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace bandomat::cli {

namespace {

// Renders a finished class check as an aligned text table, as CSV or as JSON, without running a
// machine itself. The three public functions walk the same data: the cases give the columns, the
// files give the rows, and case i of a file belongs to case i of the check. Results of an
// unreadable file are not looked at; its error takes their place. Text and CSV share the wording
// helpers and both add a list of the failed cases after the table, while JSON carries the run of
// every case of a readable file.
constexpr std::string_view kPass = "✓";
constexpr std::string_view kFail = "✗";

// Columns a text takes on a terminal: one per character (every UTF-8 byte but the
// continuation bytes).
std::size_t columns(std::string_view text) {
    // Continuation bytes have the bit pattern 10xxxxxx, which the mask 0xC0 reduces to 0x80.
    // "Fälle" has 6 bytes, but the second byte of "ä" is skipped, so it counts as 5 columns.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The std::min keeps the unsigned subtraction from wrapping when the text is wider than the
// column; such a text comes back unpadded. With width 9, "Fälle" gets 9 - 5 = 4 spaces.
std::string padRight(std::string text, std::size_t width) {
    text.append(width - std::min(width, columns(text)), ' ');
    return text;
}

std::string padLeft(const std::string& text, std::size_t width) {
    return std::string(width - std::min(width, columns(text)), ' ') + text;
}

std::string ratio(int passed, std::size_t of) {
    return std::to_string(passed) + "/" + std::to_string(of);
}

// The head is named only if the case demands a position, so a reader can tell whether it counted
// towards the result.
std::string expectedText(const TestCase& c) {
    if (c.mustNotHalt) {
        return "hält nicht";
    }
    std::string out = c.expected;
    if (c.head) {
        out += ", Kopf auf Zelle " + std::to_string(*c.head);
    }
    return out;
}

std::string actualText(const CaseOutcome& c) {
    return c.written + ", Kopf auf Zelle " + std::to_string(c.run.head);
}

// The plural is the dative needed after "nach" in the list of failures: "nach 1 Schritt", but
// "nach 12 Schritten".
std::string stepsText(std::int64_t steps) {
    return steps == 1 ? std::string("1 Schritt") : std::to_string(steps) + " Schritten";
}

} // namespace

std::string checkText(const ClassCheck& check) {
    std::string out = "Fälle:\n";
    // The highest number is the widest: with 12 cases the width is 2, and case 3 is printed with
    // one space before it.
    const std::size_t numberWidth = std::to_string(check.cases.size()).size();
    for (std::size_t i = 0; i < check.cases.size(); ++i) {
        out += "  " + padLeft(std::to_string(i + 1), numberWidth) + "  " + check.cases[i].text() +
               "  (Zeile " + std::to_string(check.cases[i].line) + ")\n";
    }
    out += "\n";

    const std::string fileHeader = "Datei";
    const std::string totalHeader = "Bestanden";
    // The first column also holds the label of the totals row, so its width starts from that label
    // and not from the file names alone.
    std::size_t fileWidth = columns(totalHeader);
    fileWidth = std::max(fileWidth, columns(fileHeader));
    for (const FileOutcome& f : check.files) {
        fileWidth = std::max(fileWidth, columns(f.path));
    }
    std::vector<std::size_t> widths;
    for (std::size_t i = 0; i < check.cases.size(); ++i) {
        // A column must fit its case number and its ratio in the totals row. For case 3 with 7 of
        // 12 files passed, "3" needs 1 and "7/12" needs 4, so the width is 4. Bytes equal columns
        // here because digits and the slash are ASCII.
        widths.push_back(std::max(std::to_string(i + 1).size(),
                                  ratio(check.passedCount(i), check.files.size()).size()));
    }

    out += padRight(fileHeader, fileWidth);
    for (std::size_t i = 0; i < widths.size(); ++i) {
        out += "  " + padLeft(std::to_string(i + 1), widths[i]);
    }
    out += "  " + totalHeader + "\n";
    for (const FileOutcome& f : check.files) {
        out += padRight(f.path, fileWidth);
        // The error replaces the whole rest of the row, and the continue keeps f.cases from being
        // indexed for a file that has no results to show.
        if (!f.readable) {
            out += "  " + f.error + "\n";
            continue;
        }
        for (std::size_t i = 0; i < widths.size(); ++i) {
            // The marks take several bytes but one column each, so they line up only because
            // padLeft measures with columns().
            out += "  " + padLeft(std::string(f.cases[i].passed ? kPass : kFail), widths[i]);
        }
        out += "  " + ratio(f.passedCount(), check.cases.size()) + "\n";
    }
    // The totals count passes against all files, unreadable ones included: one pass among 3 files,
    // one of them unreadable, shows as 1/3.
    out += padRight(totalHeader, fileWidth);
    for (std::size_t i = 0; i < widths.size(); ++i) {
        out += "  " + padLeft(ratio(check.passedCount(i), check.files.size()), widths[i]);
    }
    out += "\n";

    // Failures are collected apart so that the heading appears only when there is at least one.
    std::string failures;
    for (const FileOutcome& f : check.files) {
        if (!f.readable) {
            continue;
        }
        for (std::size_t i = 0; i < f.cases.size(); ++i) {
            const CaseOutcome& c = f.cases[i];
            if (c.passed) {
                continue;
            }
            const TestCase& testCase = check.cases[i];
            failures +=
                "  " + f.path + ", Fall " + std::to_string(i + 1) + " (" + testCase.text() + "):\n";
            failures += "    erwartet: " + expectedText(testCase) + "\n";
            failures += "    erhalten: " + actualText(c) + "\n";
            // The limit passed on is the one stored with the outcome, since a case may leave its
            // own limit unset.
            failures += "    Ende: " + endDescription(c.run, c.maxSteps) + ", nach " +
                        stepsText(c.run.steps) + "\n";
        }
    }
    if (!failures.empty()) {
        out += "\nNicht bestanden:\n" + failures;
    }
    return out;
}

namespace {

// A CSV field: quoted when it holds the separator, a quote or a line end. A field that a
// spreadsheet would take for a formula (=, +, -, @ at its start) gets a leading apostrophe, so
// a file name cannot run a formula in the teacher's spreadsheet.
std::string csvField(std::string text) {
    if (!text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@' ||
                          text[0] == '\t' || text[0] == '\r')) {
        // The apostrophe goes in before the quoting so that it ends up inside the quotes: =a"b
        // becomes '=a"b and then "'=a""b".
        text.insert(text.begin(), '\'');
    }
    if (text.find_first_of(";\"\r\n") == std::string::npos) {
        return text;
    }
    std::string out = "\"";
    for (const char c : text) {
        out += c;
        // Inside a quoted field a quote is written twice; otherwise it would end the field early.
        if (c == '"') {
            out += '"';
        }
    }
    return out + "\"";
}

// Each field passes through csvField here, so callers hand over raw text and must not quote it
// themselves.
void csvRow(std::string& out, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        out += (i == 0 ? "" : ";") + csvField(fields[i]);
    }
    out += "\r\n";
}

std::string inWords(int passed, std::size_t of) {
    // "3 von 4" rather than "3/4", which a spreadsheet may take for a date.
    return std::to_string(passed) + " von " + std::to_string(of);
}

} // namespace

std::string checkCsv(const ClassCheck& check) {
    std::string out = "\xEF\xBB\xBF"; // the byte order mark: spreadsheets then read UTF-8
    std::vector<std::string> header = {"Datei"};
    for (std::size_t i = 0; i < check.cases.size(); ++i) {
        header.push_back("Fall " + std::to_string(i + 1) + ": " + check.cases[i].text());
    }
    // These three columns fix the row length at the number of cases plus 4. File rows and the
    // totals row have to add the same number of fields, or the columns shift.
    header.insert(header.end(), {"bestanden", "Fälle", "Meldung"});
    csvRow(out, header);
    for (const FileOutcome& f : check.files) {
        std::vector<std::string> row = {f.path};
        for (std::size_t i = 0; i < check.cases.size(); ++i) {
            // An unreadable file gets empty cells instead of ✗, which keeps "not tested" apart
            // from "failed"; the reason stands in the last column.
            row.push_back(f.readable ? std::string(f.cases[i].passed ? kPass : kFail) : "");
        }
        row.push_back(std::to_string(f.readable ? f.passedCount() : 0));
        row.push_back(std::to_string(check.cases.size()));
        row.push_back(f.error);
        csvRow(out, row);
    }
    std::vector<std::string> totals = {"Bestanden"};
    for (std::size_t i = 0; i < check.cases.size(); ++i) {
        totals.push_back(inWords(check.passedCount(i), check.files.size()));
    }
    // The empty fields stand under the three closing columns, for which there is no total per
    // case.
    totals.insert(totals.end(), {"", "", ""});
    csvRow(out, totals);

    // An empty line separates the second table, which has its own header and nine columns, one row
    // for each failed case.
    out += "\r\n";
    csvRow(out, {"Datei", "Fall", "Wort", "erwartet", "erhalten", "Kopf", "Zustand", "Ende",
                 "Schritte"});
    for (const FileOutcome& f : check.files) {
        // Testing readable in the loop condition skips the file's cases altogether; for a readable
        // file it stays true throughout.
        for (std::size_t i = 0; f.readable && i < f.cases.size(); ++i) {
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

std::string checkJson(const ClassCheck& check) {
    using nlohmann::ordered_json;
    // ordered_json keeps the keys in the order of insertion, so the order of the assignments below
    // is the order in the output.
    ordered_json out;
    ordered_json cases = ordered_json::array();
    for (std::size_t i = 0; i < check.cases.size(); ++i) {
        const TestCase& c = check.cases[i];
        ordered_json one;
        one["number"] = i + 1;
        one["line"] = c.line;
        one["text"] = c.text();
        one["word"] = c.word;
        one["must_not_halt"] = c.mustNotHalt;
        // A default-constructed value is JSON null. It marks an expectation that does not apply,
        // which an empty string could not do without looking like an expected text.
        one["expected"] = c.mustNotHalt ? ordered_json() : ordered_json(c.expected);
        one["head"] = c.head ? ordered_json(*c.head) : ordered_json();
        // Null means that the case sets no limit of its own; the limit the run had is handed to
        // runJson with each result.
        one["max_steps"] = c.maxSteps ? ordered_json(*c.maxSteps) : ordered_json();
        one["passed"] = check.passedCount(i);
        cases.push_back(std::move(one));
    }
    out["cases"] = std::move(cases);
    ordered_json files = ordered_json::array();
    for (const FileOutcome& f : check.files) {
        ordered_json one;
        one["file"] = f.path;
        one["readable"] = f.readable;
        one["error"] = f.readable ? ordered_json() : ordered_json(f.error);
        one["passed"] = f.readable ? f.passedCount() : 0;
        one["total"] = check.cases.size();
        ordered_json results = ordered_json::array();
        // An unreadable file keeps an empty results array rather than lacking the key, so a
        // consumer can iterate over it without a special case.
        for (std::size_t i = 0; f.readable && i < f.cases.size(); ++i) {
            ordered_json result;
            result["case"] = i + 1;
            result["passed"] = f.cases[i].passed;
            const CaseOutcome& c = f.cases[i];
            // update merges the run's keys into the same object instead of nesting them; a key
            // named "case" or "passed" among them would overwrite the values set above.
            result.update(runJson(c.run, c.written, c.firstWrittenCell, c.maxSteps));
            results.push_back(std::move(result));
        }
        one["results"] = std::move(results);
        files.push_back(std::move(one));
    }
    out["files"] = std::move(files);
    out["all_passed"] = check.allPassed();
    // Indent 2, and non-ASCII text stays as UTF-8 because ensure_ascii is false. The library's
    // default error handler throws on invalid UTF-8, which a file name can contain, hence the
    // explicit last argument.
    return out.dump(2, ' ', false, kReplaceBadUtf8) + "\n";
}

} // namespace bandomat::cli
