// A comparison with a model solution as text, and a model solution's case file.
#include "grading/compare_report.h"

#include "files/cases_reader.h"
#include "grading/result_words.h"
#include "grading/run_report.h"
#include "grading/submission_names.h"
#include "grading/submission_search.h"
#include "grading/terminal_text.h"

#include <nlohmann/json.hpp>

namespace bandomat::grading {

namespace {

// Only exactly 1 takes the singular, so 0 gives "0 Wörter".
std::string wordsText(std::int64_t count) {
    return count == 1 ? std::string("1 Wort") : std::to_string(count) + " Wörter";
}

} // namespace

// `maxSteps` serves only the description of the end. Whatever neither halted nor counts as never
// halting falls through to "kein Ergebnis", so its partial tape is not shown as an answer.
std::string answerText(const WordRun& run, std::int64_t maxSteps, bool head) {
    const std::string end = endDescription(run.run, maxSteps);
    if (halted(run.run)) {
        return run.written + (head ? ", Kopf auf Feld " + std::to_string(run.run.head) : "") +
               " (" + end + ")";
    }
    if (neverHalted(run.run)) {
        return "hält nicht (" + end + ")";
    }
    return "kein Ergebnis (" + end + ")";
}

std::string comparisonSummary(const MachineComparison& m) {
    // Has to be asked before `readable`: a machine that was not checked has no error to give as
    // the reason.
    if (!m.checked) {
        return std::string(kNotChecked);
    }
    if (!m.readable) {
        return m.error;
    }
    std::string out = ofText(m.agreed, m.compared) + " Wörtern übereinstimmend";
    // Takes the first counterexample for the shortest, so the list must arrive sorted with the
    // shortest word in front.
    if (!m.counterexamples.empty()) {
        out += "; kürzestes Gegenbeispiel: " + m.counterexamples.front().word;
    }
    return out;
}

std::string compareText(const ModelComparison& comparison, const std::string& modelPath) {
    std::string out = "Muster: " + modelPath + ", " + wordsText(comparison.words) + " verglichen";
    if (comparison.leftOut > 0) {
        out += " (für " + wordsText(comparison.leftOut) + " endet das Muster nicht mit Halt)";
    }
    out += "\n" + comparedText(comparison) + "\n\n";
    for (const MachineComparison& m : comparison.machines) {
        out += terminalText(m.path) + ": " + comparisonSummary(m) + "\n";
        // Such a machine has only its summary line, which already says that it was not checked or
        // why it could not be read.
        if (!m.checked || !m.readable) {
            continue;
        }
        for (std::size_t i = 0; i < m.counterexamples.size(); ++i) {
            const Counterexample& c = m.counterexamples[i];
            // The first counterexample's word already stands in the summary line above, so only
            // the later ones get a line of their own before the two answers.
            if (i > 0) {
                out += "  weiteres Gegenbeispiel: " + c.word + "\n";
            }
            // The run's own step count is passed where answerText takes a limit, so a description
            // that names the limit shows the steps this run took. The machine's answer below does
            // the same with its own count.
            out +=
                "    Muster:   " + answerText(c.model, c.model.run.steps, comparison.head) + "\n";
            out += "    Maschine: " + answerText(c.machine, c.machine.run.steps, comparison.head) +
                   "\n";
        }
    }
    for (const std::string& submission : comparison.withoutMachine) {
        out += withoutMachineText(terminalText(submission)) + "\n";
    }
    if (const std::size_t notChecked = comparison.notCheckedCount(); notChecked > 0) {
        out += "\n" + notCheckedText(notChecked) + ".\n";
    }
    // Works on the finished text, so anything new in the report has to be appended before this
    // line.
    return terminalLines(out);
}

namespace {

// `message` is the German text for people, while `end` gives the kind of end by name for programs.
// The head is given even when the comparison does not regard it.
nlohmann::ordered_json runObject(const WordRun& run) {
    nlohmann::ordered_json out;
    out["end"] = std::string(endOfRunName(run.run.end));
    out["message"] = endDescription(run.run, run.run.steps);
    out["tape"] = run.written;
    out["head"] = run.run.head;
    out["steps"] = run.run.steps;
    return out;
}

} // namespace

std::string compareJson(const ModelComparison& comparison, const std::string& modelPath) {
    using nlohmann::ordered_json;
    // An ordered_json keeps its keys in the order they are set, so the order of these statements
    // is the order in the output.
    ordered_json out;
    out["model"] = utf8FileName(modelPath);
    out["symbols"] = comparison.symbols;
    out["max_length"] = comparison.maxLength;
    out["words"] = comparison.words;
    out["left_out"] = comparison.leftOut;
    out["compared"] = comparedText(comparison);
    ordered_json machines = ordered_json::array();
    for (const MachineComparison& m : comparison.machines) {
        ordered_json one;
        one["file"] = utf8FileName(m.path);
        one["checked"] = m.checked;
        // Combined with `checked`, so that a machine not checked is never called readable. Its
        // `error` below is null as well, because a default ordered_json is null; only a checked,
        // unreadable file has a text there.
        one["readable"] = m.checked && m.readable;
        one["error"] =
            !m.checked || m.readable ? ordered_json() : ordered_json(utf8FileName(m.error));
        // A machine not checked has no score: null, not 0.
        one["agreed"] = m.checked ? ordered_json(m.agreed) : ordered_json();
        one["compared"] = m.checked ? ordered_json(m.compared) : ordered_json();
        one["share"] = m.checked ? ordered_json(m.share()) : ordered_json();
        ordered_json examples = ordered_json::array();
        // A machine not checked gets an empty array instead of null, so a program can loop over
        // the key in every case. The conditional yields a temporary list, which lives until the
        // loop ends.
        for (const Counterexample& c :
             m.checked ? m.counterexamples : decltype(m.counterexamples){}) {
            examples.push_back({{"word", c.word},
                                {"model", runObject(c.model)},
                                {"machine", runObject(c.machine)}});
        }
        one["counterexamples"] = std::move(examples);
        machines.push_back(std::move(one));
    }
    out["machines"] = std::move(machines);
    ordered_json withoutMachine = ordered_json::array();
    for (const std::string& submission : comparison.withoutMachine) {
        withoutMachine.push_back(utf8FileName(submission));
    }
    out["without_machine"] = std::move(withoutMachine);
    out["not_checked"] = comparison.notCheckedCount();
    out["all_agree"] = comparison.allAgree();
    // Indents by two spaces and leaves umlauts as UTF-8 instead of escaping them. The last
    // argument replaces the library's default handling, which throws on bytes that are not valid
    // UTF-8.
    return out.dump(2, ' ', false, kReplaceBadUtf8) + "\n";
}

// What `cases` writes for an example up to the length of `compare`, `check` reads.
static_assert(kMaxCases >= kDefaultMaxWords);

// With two symbols, lengths 1 to 8 give 510 words and length 9 adds 512 more, which passes 1,000,
// so the length is 8.
int defaultCasesLength(std::size_t symbolCount) {
    return defaultMaxLength(symbolCount, kDefaultCaseWords);
}

// `words` and `runs` belong together by index: runs[w] is the model's run on words[w], so `runs`
// must be at least as long.
std::string casesText(const std::vector<std::vector<std::string>>& words,
                      const std::vector<WordRun>& runs, const std::string& modelPath, int maxLength,
                      std::size_t symbolCount, bool lengthGiven) {
    // The heading starts with "#" and stays on one line, also with the hint added below, so that
    // it is a comment in the case file.
    std::string out = "# aus " + modelPath + ", alle Wörter bis Länge " + std::to_string(maxLength);
    if (!lengthGiven) {
        out += ", die größte mit höchstens " + std::to_string(kDefaultCaseWords) +
               " Wörtern; mehr mit --max-length N (compare vergleicht bis Länge " +
               std::to_string(defaultMaxLength(symbolCount)) + ")";
    }
    out += "\n";
    for (std::size_t w = 0; w < words.size(); ++w) {
        const std::string word = wordText(words[w]);
        const RunEnding& run = runs[w].run;
        if (halted(run)) {
            out += word + " -> " + runs[w].written + "\n";
        } else if (neverHalted(run)) {
            out += word + " -> hält nicht\n";
        } else {
            // Written as a comment, the word stays visible to the teacher but makes no case, since
            // the model gives no result that a class could be measured against.
            out += "# " + word +
                   ": das Muster endet nicht mit Halt: " + endDescription(run, run.steps) + "\n";
        }
    }
    return out;
}

} // namespace bandomat::grading
