// The detail of a selected cell of a check's or a comparison's result.
#include "grading/result_detail.h"

#include "files/tape_word.h"
#include "grading/compare_report.h"
#include "grading/machine_input.h"
#include "grading/run_report.h"
#include "grading/text_report.h"
#include "grading/word_protocol.h"

#include <algorithm>

namespace bandomat::grading {

namespace {

// Runs the machine on the cells anew to get its lines, for at most kDetailProtocolSteps steps even
// if the check allowed more, which keeps the detail text bounded.
std::string protocolText(const Machine& machine, const std::vector<std::string>& cells,
                         std::int64_t maxSteps) {
    const WordProtocol protocol =
        wordProtocol(machine, cells, std::min(maxSteps, kDetailProtocolSteps));
    std::string text;
    for (const std::string& line : protocol.lines) {
        text += line + "\n";
    }
    // The note appears only when the display cap cut the run short. If maxSteps is no larger than
    // the cap, a run ending at the limit was stopped by its own limit and the protocol is already
    // complete.
    if (protocol.run.end == EndOfRun::StepLimit && maxSteps > kDetailProtocolSteps) {
        text += "\n… (das Protokoll zeigt die ersten " + std::to_string(kDetailProtocolSteps) +
                " Schritte)\n";
    }
    return text;
}

// Used for files not marked readable: an empty error means that nothing has been reported for the
// file yet, otherwise the error itself is the text.
std::string notCheckedText(const std::string& error) {
    return error.empty() ? "noch nicht geprüft" : error;
}

} // namespace

// A file index out of range throws std::out_of_range through at(). shownPath is only displayed;
// the machine is loaded from the path stored in the outcome.
std::string checkDetail(const ClassCheck& check, std::size_t file, int caseIndex,
                        const std::string& shownPath) {
    const FileOutcome& f = check.files.at(file);
    std::string text = "Datei: " + shownPath + "\n";
    if (!f.readable) {
        return text + notCheckedText(f.error);
    }
    // caseIndex counts from 0, and a value outside the file's outcomes, such as -1, selects the
    // file as a whole and gives its summary. The bound is f.cases because an outcome is read
    // below; check.cases is then indexed unchecked and must be at least as long.
    if (caseIndex < 0 || caseIndex >= static_cast<int>(f.cases.size())) {
        return text + fileSummary(check, f);
    }
    const TestCase& testCase = check.cases[static_cast<std::size_t>(caseIndex)];
    const CaseOutcome& c = f.cases[static_cast<std::size_t>(caseIndex)];
    text += "Fall " + std::to_string(caseIndex + 1) + ": " + testCase.text() + " (Zeile " +
            std::to_string(testCase.line) + ")\n";
    text += "Erwartet: " + expectedText(testCase) + "\n";
    text += "Erhalten: " + c.written + ", Kopf auf Feld " + std::to_string(c.run.head) + "\n";
    text +=
        "Ende: " + endDescription(c.run, c.maxSteps) + ", nach " + stepsText(c.run.steps) + "\n";
    text += c.passed ? "bestanden\n" : "nicht bestanden: " + failureReason(testCase, c) + "\n";
    // The outcome is shown from the check, but the protocol needs the machine itself, so the file
    // is read again and the protocol follows its present content. If no machine can be loaded, the
    // detail ends without a protocol.
    const MachineInput input = loadMachine(f.path);
    if (input.machine) {
        text += "\nProtokoll:\n" + protocolText(*input.machine, testCase.cells, c.maxSteps);
    }
    return text;
}

std::string compareDetail(const ModelComparison& comparison, std::size_t machine, bool protocol,
                          const std::string& shownPath) {
    const MachineComparison& m = comparison.machines.at(machine);
    std::string text = "Datei: " + shownPath + "\n";
    if (!m.readable) {
        return text + notCheckedText(m.error);
    }
    text += comparisonSummary(m) + "\n";
    for (std::size_t i = 0; i < m.counterexamples.size(); ++i) {
        const Counterexample& c = m.counterexamples[i];
        text += std::string("\n") +
                (i == 0 ? "Kürzestes Gegenbeispiel" : "Weiteres Gegenbeispiel") + ": " + c.word +
                "\n";
        text += "  Muster:   " + answerText(c.model, c.model.run.steps, comparison.head) + "\n";
        text += "  Maschine: " + answerText(c.machine, c.machine.run.steps, comparison.head) + "\n";
    }
    // Only the first counterexample gets a protocol. Its limit is the step count of the compared
    // run: a run of 7 steps is replayed with a limit of 7, or with the display cap if that is
    // lower. A word that yields no cells leaves the protocol out.
    if (protocol && !m.counterexamples.empty()) {
        const Counterexample& shortest = m.counterexamples.front();
        const MachineInput input = loadMachine(m.path);
        const auto cells = tapeWordCells(shortest.word);
        if (input.machine && cells) {
            text += "\nProtokoll auf " + shortest.word + ":\n" +
                    protocolText(*input.machine, *cells, shortest.machine.run.steps);
        }
    }
    return text;
}

// Unlike checkDetail, an index out of range gives nullopt here instead of an exception, as does a
// file not checked or not readable.
std::optional<std::string> bandomatWord(const ClassCheck& check, std::size_t file, int caseIndex) {
    if (file >= check.files.size() || !check.files[file].checked || !check.files[file].readable) {
        return std::nullopt;
    }
    const FileOutcome& f = check.files[file];
    // Only the word of the case is needed, so the bound is check.cases and not the file's
    // outcomes.
    if (caseIndex >= 0 && caseIndex < static_cast<int>(check.cases.size())) {
        return check.cases[static_cast<std::size_t>(caseIndex)].word;
    }
    const auto failed = std::find_if(f.cases.begin(), f.cases.end(),
                                     [](const CaseOutcome& c) { return !c.passed; });
    // Without a selected case the first failed one is taken: passed, passed, failed gives index 2.
    // If none failed, index 0 stands for the first case, and the test below catches a check that
    // has no cases at all.
    const std::size_t first = failed == f.cases.end() ? 0 : failed - f.cases.begin();
    if (first >= check.cases.size()) {
        return std::nullopt;
    }
    return check.cases[first].word;
}

// nullopt is kept for a machine that is out of range, unchecked or unreadable. One without
// counterexamples still gets a word, "_", so callers can tell the two apart.
std::optional<std::string> bandomatWord(const ModelComparison& comparison, std::size_t machine) {
    if (machine >= comparison.machines.size() || !comparison.machines[machine].checked ||
        !comparison.machines[machine].readable) {
        return std::nullopt;
    }
    const MachineComparison& m = comparison.machines[machine];
    return m.counterexamples.empty() ? std::string("_") : m.counterexamples.front().word;
}

} // namespace bandomat::grading
