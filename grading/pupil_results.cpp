// A pupil's grade and feedback of a class check or a comparison.
#include "grading/pupil_results.h"

#include "grading/compare_report.h"
#include "grading/run_report.h"
#include "grading/submission_names.h"
#include "grading/submission_search.h"
#include "grading/text_report.h"

namespace bandomat::grading {

namespace {

// Both pupilResults overloads call this last, so these entries follow those of the files. passed
// and all stay 0 and checked stays true; machineFound = false alone marks the entry as one whose
// row must stay as it is, so it must not be dropped.
void appendWithoutMachine(const std::vector<std::string>& submissions,
                          std::vector<PupilResult>& results) {
    for (const std::string& submission : submissions) {
        PupilResult r;
        r.path = submission;
        r.feedback = withoutMachineText(utf8FileName(submittedName(submission)));
        r.machineFound = false;
        results.push_back(std::move(r));
    }
}

} // namespace

std::vector<PupilResult> pupilResults(const ClassCheck& check) {
    std::vector<PupilResult> results;
    for (const FileOutcome& f : check.files) {
        PupilResult r;
        r.path = f.path;
        r.checked = f.checked;
        // An unreadable file that was checked counts as 0 passed of all cases, e.g. 0 of 12, while
        // an unchecked file gives the same numbers and is told apart only by r.checked. The total
        // therefore comes from check.cases and not from the file's own outcomes.
        r.passed = f.checked && f.readable ? f.passedCount() : 0;
        r.all = static_cast<std::int64_t>(check.cases.size());
        r.feedback = utf8FileName(submittedName(f.path)) + ": " + fileSummary(check, f);
        // The index i serves f.cases and check.cases alike, so the outcomes must stand in the
        // order of the cases and not outnumber them. With outcomes passed, failed, failed the
        // feedback names "Fall 2" and the loop stops there.
        for (std::size_t i = 0; f.checked && f.readable && i < f.cases.size(); ++i) {
            if (!f.cases[i].passed) {
                const CaseOutcome& c = f.cases[i];
                r.feedback += ". Erstes Gegenbeispiel: Fall " + std::to_string(i + 1) + " (" +
                              check.cases[i].text() +
                              "), erwartet: " + expectedText(check.cases[i]) +
                              ", erhalten: " + actualText(check.cases[i], c) + " (" +
                              endDescription(c.run, c.maxSteps) + ")";
                break;
            }
        }
        results.push_back(std::move(r));
    }
    appendWithoutMachine(check.withoutMachine, results);
    return results;
}

std::vector<PupilResult> pupilResults(const ModelComparison& comparison) {
    std::vector<PupilResult> results;
    for (const MachineComparison& m : comparison.machines) {
        PupilResult r;
        r.path = m.path;
        r.checked = m.checked;
        // The grade's share, in which every word length counts the same.
        const ShareFraction share =
            m.checked && m.readable ? shareFraction(m) : ShareFraction{0, 1};
        // Without a usable comparison the share is 0/1, so the pupil gets nothing and the
        // denominator is still not zero.
        r.passed = share.numerator;
        r.all = share.denominator;
        r.feedback = utf8FileName(submittedName(m.path)) + ": " + comparisonSummary(m);
        // Only the front counterexample goes into the feedback, the one compareDetail labels as
        // the shortest.
        if (m.checked && !m.counterexamples.empty()) {
            const Counterexample& c = m.counterexamples.front();
            r.feedback +=
                " (Muster: " + answerText(c.model, c.model.run.steps, comparison.head) +
                "; Maschine: " + answerText(c.machine, c.machine.run.steps, comparison.head) + ")";
        }
        r.feedback += ". Verglichen: " + comparedText(comparison);
        results.push_back(std::move(r));
    }
    appendWithoutMachine(comparison.withoutMachine, results);
    return results;
}

} // namespace bandomat::grading
