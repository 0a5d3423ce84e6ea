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

std::string actualText(const CaseOutcome& c) {
    return c.written + ", Kopf auf Zelle " + std::to_string(c.run.head);
}

} // namespace

std::string fileSummary(const ClassCheck& check, const FileOutcome& f) {
    if (!f.checked) {
        return std::string(kNotChecked);
    }
    if (!f.readable) {
        return "nicht geprüft, die Datei lässt sich nicht lesen";
    }
    std::string out = ofText(f.passedCount(), static_cast<std::int64_t>(check.cases.size())) +
                      (check.cases.size() == 1 ? " Fall" : " Fällen") + " bestanden";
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
        same->second.push_back(i + 1);
    }
    for (const auto& [reason, numbers] : reasons) {
        out += "; Fall ";
        for (std::size_t n = 0; n < numbers.size(); ++n) {
            out += (n == 0 ? "" : ", ") + std::to_string(numbers[n]);
        }
        out += ": " + reason;
    }
    return out;
}

std::string checkText(const ClassCheck& check, bool details) {
    std::string out = "Fälle:\n";
    const std::size_t numberWidth = std::to_string(check.cases.size()).size();
    for (std::size_t i = 0; i < check.cases.size(); ++i) {
        out += "  " + padLeft(std::to_string(i + 1), numberWidth) + "  " + check.cases[i].text() +
               "  (Zeile " + std::to_string(check.cases[i].line) + ")\n";
    }
    out += "\n";

    const std::string fileHeader = "Datei";
    const std::string totalHeader = "Bestanden";
    std::size_t fileWidth = terminalColumns(totalHeader);
    fileWidth = std::max(fileWidth, terminalColumns(fileHeader));
    for (const FileOutcome& f : check.files) {
        fileWidth = std::max(fileWidth, terminalColumns(terminalText(f.path)));
    }
    const std::size_t checked = check.checkedCount();
    std::vector<std::size_t> widths;
    for (std::size_t i = 0; i < check.cases.size(); ++i) {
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
        if (!f.checked || !f.readable) {
            out += "  " + (f.checked ? f.error : std::string(kNotChecked)) + "\n";
            continue;
        }
        for (std::size_t i = 0; i < widths.size(); ++i) {
            out += "  " + padLeft(std::string(caseMark(f.cases[i])), widths[i]);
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
    for (const std::string& submission : check.withoutMachine) {
        out += withoutMachineText(terminalText(submission)) + "\n";
    }
    if (const std::size_t notChecked = check.notCheckedCount(); notChecked > 0) {
        out += "\n" + notCheckedText(notChecked) + ".\n";
    }
    if (!details) {
        return terminalLines(out);
    }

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
            failures += "  " + terminalText(f.path) + ", Fall " + std::to_string(i + 1) + " (" +
                        testCase.text() + "):\n";
            failures += "    erwartet: " + expectedText(testCase) + "\n";
            failures += "    erhalten: " + actualText(c) + "\n";
            failures += "    Ende: " + endDescription(c.run, c.maxSteps) + ", nach " +
                        stepsText(c.run.steps) + "\n";
        }
    }
    if (!failures.empty()) {
        out += "\nNicht bestanden:\n" + failures;
    }
    return terminalLines(out);
}

} // namespace bandomat::grading
