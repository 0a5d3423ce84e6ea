// Every machine file of a class run against every case, files side by side on N threads.
#include "grading/class_check.h"

#include "files/tape_word.h"
#include "grading/machine_input.h"
#include "grading/parallel_runs.h"
#include "grading/run_judgement.h"
#include "grading/written_part.h"

#include <algorithm>

namespace bandomat::grading {

// `cases` is filled only for a file that is checked and readable, so any other file counts 0 here
// without a test of its own.
int FileOutcome::passedCount() const {
    return static_cast<int>(
        std::count_if(cases.begin(), cases.end(), [](const CaseOutcome& c) { return c.passed; }));
}

// The order of the tests matters: a file that is unreadable or not checked has an empty `cases`,
// so the index may be used only after both flags hold. `caseIndex` must be below the number of
// cases, as nothing here checks it.
int ClassCheck::passedCount(std::size_t caseIndex) const {
    return static_cast<int>(std::count_if(files.begin(), files.end(), [&](const FileOutcome& f) {
        return f.checked && f.readable && f.cases[caseIndex].passed;
    }));
}

std::size_t ClassCheck::checkedCount() const {
    return static_cast<std::size_t>(
        std::count_if(files.begin(), files.end(), [](const FileOutcome& f) { return f.checked; }));
}

// The checked files are counted out of the same list, so the unsigned difference cannot drop below
// zero.
std::size_t ClassCheck::notCheckedCount() const {
    return files.size() - checkedCount();
}

bool ClassCheck::allPassed() const {
    return withoutMachine.empty() &&
           std::all_of(files.begin(), files.end(), [this](const FileOutcome& f) {
               // The two flags are needed beside the count: with an empty case list an unreadable
               // file would also reach 0 of 0. An empty list of files fulfils all_of, so then
               // `withoutMachine` alone decides.
               return f.checked && f.readable && f.passedCount() == static_cast<int>(cases.size());
           });
}

// Needs the whole RunResult, because the written part is taken from its tape. A CaseOutcome no
// longer has that tape, so the judgement has to be made before the run is reduced to one.
bool meetsCase(const TestCase& testCase, const RunResult& run) {
    return meets({testCase.mustNotHalt, testCase.expected, testCase.head}, run,
                 writtenPart(run.tape));
}

namespace {

// A file's check, or none (only the path) once `cancelled` is set, also within a run.
FileOutcome checkFile(const std::vector<TestCase>& cases, const std::string& path,
                      std::int64_t defaultMaxSteps, const std::atomic<bool>* cancelled,
                      const UnpackedMachines* unpacked) {
    // Kept apart from `outcome` so that calling off in the middle of a file drops the cases
    // already finished. If two of five cases are done, the caller gets the path alone and never a
    // partial score.
    FileOutcome notChecked;
    notChecked.path = path;
    const auto isCancelled = [cancelled] {
        // Relaxed order is enough, since the flag only says to stop and no other data is read on
        // the strength of it. A null pointer means the check cannot be called off.
        return cancelled != nullptr && cancelled->load(std::memory_order_relaxed);
    };
    FileOutcome outcome;
    outcome.path = path;
    const MachineInput input = loadMachine(path, unpacked);
    if (!input.machine) {
        outcome.error = input.error;
        // An unreadable file is a final result as well: it counts as checked, with an error and no
        // cases, which sets it apart from one that was called off.
        outcome.checked = true;
        return outcome;
    }
    outcome.readable = true;
    Machine machine = *input.machine; // putTapeWord empties the tape for each case
    for (const TestCase& testCase : cases) {
        if (isCancelled()) {
            return notChecked;
        }
        putTapeWord(machine, testCase.cells);
        RunOptions options;
        // The case's own limit goes before the default, and the limit chosen is kept in the
        // outcome, so a report can name it without working it out again.
        options.maxSteps = testCase.maxSteps.value_or(defaultMaxSteps);
        options.cancelled = cancelled;
        CaseOutcome c;
        c.maxSteps = options.maxSteps;
        RunResult run;
        // The flag is also handed to the run, which leaves a long run by throwing RunCancelled. It
        // is caught here, so calling off ends as an ordinary return with the empty outcome and not
        // as an exception on a worker thread.
        try {
            run = runMachineToEnd(machine, options);
        } catch (const RunCancelled&) {
            return notChecked;
        }
        c.passed = meetsCase(testCase, run);
        // Only the ending is taken over from the result; the tape stays behind in `run`, which is
        // why the written part is drawn from it separately.
        c.run = run;
        c.written = writtenPart(run);
        c.firstWrittenCell = run.firstWrittenCell;
        outcome.cases.push_back(std::move(c));
    }
    outcome.checked = true;
    return outcome;
}

} // namespace

ClassCheck checkClass(const std::vector<TestCase>& cases, const std::vector<std::string>& paths,
                      std::int64_t defaultMaxSteps, unsigned threads, const CheckProgress& progress,
                      const UnpackedMachines* unpacked) {
    ClassCheck check;
    check.cases = cases;
    // All slots exist before the threads start. Each call writes only to its own index, so the
    // vector is never resized under another thread, no lock is needed, and the results stand in
    // the order of `paths` whichever file finishes first.
    check.files.resize(paths.size());
    forEachInParallel(paths.size(), threads, [&](std::size_t i) {
        if (progress.cancelled != nullptr && progress.cancelled->load()) {
            check.files[i].path = paths[i];
            return;
        }
        check.files[i] = checkFile(cases, paths[i], defaultMaxSteps, progress.cancelled, unpacked);
        const FileOutcome& f = check.files[i];
        // A file called off during its run has neither `readable` nor an error, so this test keeps
        // it from being reported. The callback may run on several threads at once and has to allow
        // for that.
        if (progress.fileDone && (f.readable || !f.error.empty())) {
            progress.fileDone(i, check.files[i]);
        }
    });
    // `withoutMachine` is still empty here; until the caller fills it in, allPassed judges by the
    // files alone.
    return check;
}

// For a case that demands 1100 with the head on 49, a halt with 1100 on 54 is true; a halt with
// 0100 on 54 is false, since the tape is wrong too.
bool onlyHeadWrong(const TestCase& testCase, const CaseOutcome& outcome) {
    return !outcome.passed && !testCase.mustNotHalt && testCase.head &&
           outcome.run.end == EndOfRun::Halt && outcome.written == testCase.expected &&
           outcome.run.head != *testCase.head;
}

std::string_view caseMark(const TestCase& testCase, const CaseOutcome& outcome) {
    return onlyHeadWrong(testCase, outcome) ? kWrongHead : caseMark(outcome);
}

std::string_view caseMark(const CaseOutcome& outcome) {
    // Tested before the kind of end, because a case "hält nicht" may pass with a cycle, which
    // would otherwise get the mark of a failure.
    if (outcome.passed) {
        return kPass;
    }
    switch (outcome.run.end) {
    case EndOfRun::Halt:
        return kFail;
    case EndOfRun::Cycle:
        return "∞";
    case EndOfRun::TapeEnd:
        return "⊣";
    case EndOfRun::Stop:
        return "!";
    case EndOfRun::StepLimit:
        break;
    }
    return "⌛";
}

MarkKind markKind(std::string_view mark) {
    if (mark == kPass) {
        return MarkKind::Passed;
    }
    // Marks are told apart by their text, so one that is not named here counts as NoResult. A new
    // mark for a wrong result has to be added to this line.
    return mark == kFail || mark == kWrongHead ? MarkKind::WrongResult : MarkKind::NoResult;
}

std::string_view caseMarkLegend() {
    return "✓ bestanden  ✗ falsches Ergebnis  ↔ falscher Kopf  ∞ hält nicht  ⊣ Bandende  "
           "! Stop-Meldung  ⌛ Schrittgrenze";
}

// Meant for failed cases only: `passed` is not looked at, and a passed halt would come out as
// "falsches Ergebnis".
std::string failureReason(const TestCase& testCase, const CaseOutcome& outcome) {
    switch (outcome.run.end) {
    case EndOfRun::Halt:
        return testCase.mustNotHalt               ? "hält, soll aber nicht halten"
               : onlyHeadWrong(testCase, outcome) ? "falscher Kopf"
                                                  : "falsches Ergebnis";
    case EndOfRun::Cycle:
        return "hält nie (Zyklus)";
    case EndOfRun::TapeEnd:
        return "Bandende erreicht";
    case EndOfRun::Stop: {
        std::string line = outcome.run.stopLine;
        // Spaces at the end of the Stop line are dropped for the report; the outcome keeps the
        // line as it was.
        while (!line.empty() && line.back() == ' ') {
            line.pop_back();
        }
        return line;
    }
    case EndOfRun::StepLimit:
        break;
    }
    return "Schrittgrenze erreicht";
}

std::string expectedText(const TestCase& c) {
    // Has to come first, since such a case has no expected result to show.
    if (c.mustNotHalt) {
        return "hält nicht";
    }
    std::string out = c.expected;
    if (c.head) {
        out += ", Kopf auf Feld " + std::to_string(*c.head);
    }
    return out;
}

std::string actualText(const TestCase& testCase, const CaseOutcome& outcome) {
    std::string out = outcome.written;
    if (testCase.head) {
        out += ", Kopf auf Feld " + std::to_string(outcome.run.head);
    }
    return out;
}

} // namespace bandomat::grading
