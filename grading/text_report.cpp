// The class check as a text table for the terminal.
#include "grading/text_report.h"

#include "grading/result_words.h"
#include "grading/run_report.h"
#include "grading/submission_search.h"
#include "grading/terminal_text.h"
#include "grading/written_part.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace bandomat::grading {

namespace {

// Pads by shown columns and not by bytes, since "ä" is two bytes but one column. The std::min
// keeps the unsigned subtraction from wrapping: a text wider than the column gets no padding and
// is never cut.
std::string padRight(std::string text, std::size_t width) {
    text.append(width - std::min(width, terminalColumns(text)), ' ');
    return text;
}

std::string padLeft(const std::string& text, std::size_t width) {
    return std::string(width - std::min(width, terminalColumns(text)), ' ') + text;
}

std::string ratio(int passed, std::size_t of) {
    return std::to_string(passed) + "/" + std::to_string(of);
}

} // namespace

// The two early returns come first because only a checked, readable file has case outcomes to
// count. From there on f.cases[i] belongs to check.cases[i], so both lists must keep the same
// order.
std::string fileSummary(const ClassCheck& check, const FileOutcome& f) {
    if (!f.checked) {
        return std::string(kNotChecked);
    }
    if (!f.readable) {
        return "nicht geprüft, die Datei lässt sich nicht lesen";
    }
    std::string out = ofText(f.passedCount(), static_cast<std::int64_t>(check.cases.size())) +
                      (check.cases.size() == 1 ? " Fall" : " Fällen") + " bestanden";
    // Failed cases grouped by the wording of their reason. A vector searched in turn, not a map,
    // keeps the reasons in the order in which they first occur; the numbers in a group rise
    // because the cases are walked in order.
    std::vector<std::pair<std::string, std::vector<std::size_t>>> reasons;
    for (std::size_t i = 0; i < f.cases.size(); ++i) {
        if (f.cases[i].passed) {
            continue;
        }
        const std::string reason = failureReason(check.cases[i], f.cases[i]);
        auto same = std::find_if(reasons.begin(), reasons.end(),
                                 [&](const auto& r) { return r.first == reason; });
        if (same == reasons.end()) {
            reasons.push_back({reason, {}});
            same = reasons.end() - 1;
        }
        // Indices start at 0, the case numbers shown to the reader at 1.
        same->second.push_back(i + 1);
    }
    for (const auto& [reason, numbers] : reasons) {
        out += "; Fall ";
        // With 17 cases under one reason, the first 10 are named and "und 7 weitere" follows; with
        // 11 the rest is one, hence the singular "weiterer".
        const std::size_t named = std::min(numbers.size(), kNamedCases);
        for (std::size_t n = 0; n < named; ++n) {
            out += (n == 0 ? "" : ", ") + std::to_string(numbers[n]);
        }
        if (numbers.size() > named) {
            out += " und " + std::to_string(numbers.size() - named) +
                   (numbers.size() - named == 1 ? " weiterer" : " weitere");
        }
        out += ": " + reason;
    }
    return out;
}

namespace {

// Every failed case of the checked files: the case, the expected and the actual tape, the end
// and the steps.
std::string failuresText(const ClassCheck& check) {
    // Indented lines are collected first, so that the heading can be left out when no case failed.
    std::string failures;
    for (const FileOutcome& f : check.files) {
        if (!f.checked || !f.readable) {
            continue;
        }
        for (std::size_t i = 0; i < f.cases.size(); ++i) {
            const CaseOutcome& c = f.cases[i];
            if (c.passed) {
                continue;
            }
            const TestCase& testCase = check.cases[i];
            // The path is escaped here although the whole report passes through terminalLines
            // later: that pass keeps line ends, so a "\n" in a file name would otherwise break the
            // line. The second pass leaves these escapes alone, as they are plain ASCII.
            failures += "  " + terminalText(f.path) + ", Fall " + std::to_string(i + 1) + " (" +
                        testCase.text() + "):\n";
            failures += "    erwartet: " + expectedText(testCase) + "\n";
            failures += "    erhalten: " + actualText(testCase, c) + "\n";
            failures += "    Ende: " + endDescription(c.run, c.maxSteps) + ", nach " +
                        stepsText(c.run.steps) + "\n";
        }
    }
    return failures.empty() ? failures : "\nNicht bestanden:\n" + failures;
}

// What closes every text report: the submissions without a machine and the files not checked.
std::string closingText(const ClassCheck& check) {
    std::string out;
    for (const std::string& submission : check.withoutMachine) {
        // As with the paths, a submission's name is escaped by itself before it joins a text whose
        // line ends are kept.
        out += withoutMachineText(terminalText(submission)) + "\n";
    }
    if (const std::size_t notChecked = check.notCheckedCount(); notChecked > 0) {
        out += "\n" + notCheckedText(notChecked) + ".\n";
    }
    return out;
}

// The report of a check with more cases than a grid shows: a line per file and below it its
// first failed cases, each in a line (with `details`, every failed case in full below).
std::string summaryText(const ClassCheck& check, bool details) {
    std::string out =
        std::to_string(check.cases.size()) + " Fälle; je Datei eine Zeile" +
        (details ? "" : " und die ersten nicht bestandenen Fälle (alle mit --details)") + ".\n\n";
    for (const FileOutcome& f : check.files) {
        // An unreadable file shows its own error here, which is more exact than the general
        // sentence of fileSummary. An unchecked file still goes through fileSummary, which says
        // so.
        out += terminalText(f.path) + ": " +
               (f.checked && !f.readable ? f.error : fileSummary(check, f)) + "\n";
        if (details || !f.checked || !f.readable) {
            continue;
        }
        std::size_t shown = 0;
        // Counted over all cases, because the loop below stops after kFirstFailedCases. With 7
        // failed cases, 3 are shown and the line after them speaks of 4 more.
        const std::size_t failed = f.cases.size() - static_cast<std::size_t>(f.passedCount());
        for (std::size_t i = 0; i < f.cases.size() && shown < kFirstFailedCases; ++i) {
            const CaseOutcome& c = f.cases[i];
            if (c.passed) {
                continue;
            }
            ++shown;
            out += "  Fall " + std::to_string(i + 1) + " (" + check.cases[i].text() +
                   "): " + failureReason(check.cases[i], c) +
                   "; erwartet: " + expectedText(check.cases[i]) +
                   ", erhalten: " + actualText(check.cases[i], c) + "\n";
        }
        if (failed > shown) {
            out += "  und " + std::to_string(failed - shown) +
                   (failed - shown == 1 ? " weiterer nicht bestandener Fall\n"
                                        : " weitere nicht bestandene Fälle\n");
        }
    }
    out += closingText(check);
    if (details) {
        out += failuresText(check);
    }
    // The last step over the finished text, so that words from the test cases and error messages
    // are escaped too, while the report's own line ends stay.
    return terminalLines(out);
}

} // namespace

std::string checkText(const ClassCheck& check, bool details) {
    // Exactly kGridCases cases still get the grid; one more switches to a line per file.
    if (check.cases.size() > kGridCases) {
        return summaryText(check, details);
    }
    std::string out = "Fälle:\n";
    // The digits of the highest case number: with 12 cases the width is 2, so " 3" and "12" line
    // up.
    const std::size_t numberWidth = std::to_string(check.cases.size()).size();
    for (std::size_t i = 0; i < check.cases.size(); ++i) {
        out += "  " + padLeft(std::to_string(i + 1), numberWidth) + "  " + check.cases[i].text() +
               "  (Zeile " + std::to_string(check.cases[i].line) + ")\n";
    }
    out += "\n";

    const std::string fileHeader = "Datei";
    const std::string totalHeader = "Bestanden";
    // The first column must hold its header, the label of the totals row, which is the same word
    // as the last column's header, and the longest path as it is shown. The path is measured after
    // escaping because an escape takes more columns than the character it replaces.
    std::size_t fileWidth = terminalColumns(totalHeader);
    fileWidth = std::max(fileWidth, terminalColumns(fileHeader));
    for (const FileOutcome& f : check.files) {
        fileWidth = std::max(fileWidth, terminalColumns(terminalText(f.path)));
    }
    const std::size_t checked = check.checkedCount();
    std::vector<std::size_t> widths;
    for (std::size_t i = 0; i < check.cases.size(); ++i) {
        // A case's column fits both its number and its total in the last row. With 12 files
        // checked and 9 passed, case 3 needs 4 columns for "9/12", although its number needs only
        // one.
        widths.push_back(
            std::max(std::to_string(i + 1).size(), ratio(check.passedCount(i), checked).size()));
    }

    out += padRight(fileHeader, fileWidth);
    for (std::size_t i = 0; i < widths.size(); ++i) {
        out += "  " + padLeft(std::to_string(i + 1), widths[i]);
    }
    out += "  " + totalHeader + "\n";
    for (const FileOutcome& f : check.files) {
        out += padRight(terminalText(f.path), fileWidth);
        // Such a row has no marks and no score; the message takes their place and may run past the
        // columns. The check also guards the reads of f.cases[i] below, which need an outcome for
        // each case.
        if (!f.checked || !f.readable) {
            out += "  " + (f.checked ? f.error : std::string(kNotChecked)) + "\n";
            continue;
        }
        for (std::size_t i = 0; i < widths.size(); ++i) {
            out += "  " + padLeft(std::string(caseMark(check.cases[i], f.cases[i])), widths[i]);
        }
        out += "  " + ratio(f.passedCount(), check.cases.size()) + "\n";
    }
    out += padRight(totalHeader, fileWidth);
    for (std::size_t i = 0; i < widths.size(); ++i) {
        out += "  " + padLeft(ratio(check.passedCount(i), checked), widths[i]);
    }
    out += "\n" + std::string(caseMarkLegend()) + "\n\n";

    // One line per file, each reason once with the cases it covers.
    for (const FileOutcome& f : check.files) {
        out += terminalText(f.path) + ": " + fileSummary(check, f) + "\n";
    }
    // The closing lines come before the details, in the same order as in summaryText.
    out += closingText(check);
    if (details) {
        out += failuresText(check);
    }
    return terminalLines(out);
}

} // namespace bandomat::grading
