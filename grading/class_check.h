// Checking a class: every machine file run on every case of a case file. The files are checked
// in parallel, each on its own thread, and the results come back in the order of the files.
#pragma once

#include "core/machine_run.h"
#include "files/cases_reader.h"
#include "grading/machine_input.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bandomat::grading {

// The grid's marks of a case: passed, failed.
inline constexpr std::string_view kPass = "✓";
inline constexpr std::string_view kFail = "✗";

// What a check keeps of a case's run: how it ended and the written part of its tape, a few
// dozen bytes instead of the whole tape, so that a class with many cases stays small.
struct CaseOutcome {
    bool passed = false;
    std::int64_t maxSteps = 0; // the limit the case ran with
    RunEnding run;
    std::string written;       // the written part of the tape at the end
    int firstWrittenCell = -1; // its first cell, -1 for an empty tape
};

struct FileOutcome {
    std::string path;
    // Whether the check of the file came to its end (readable or not); a file of a check called
    // off before it or during it is not checked and has no result, neither a score nor a grade.
    bool checked = false;
    bool readable = false;
    std::string error;              // why the file is not readable, in a German sentence
    std::vector<CaseOutcome> cases; // one per case, when readable

    int passedCount() const;
};

struct ClassCheck {
    std::vector<TestCase> cases;
    std::vector<FileOutcome> files;
    // The submissions in which no machine was found (MachineFiles::withoutMachine): named by
    // every report, and no check passes while there is one.
    std::vector<std::string> withoutMachine;

    // Files that passed case i (an unreadable file passes none).
    int passedCount(std::size_t caseIndex) const;
    bool allPassed() const;
    std::size_t checkedCount() const; // the files checked, readable or not
    std::size_t notCheckedCount() const;
};

// Whether a finished run meets the case: a halt with the demanded written part (and head cell),
// or for "hält nicht" a run that did not halt within the step limit (meets in
// grading/run_judgement.h).
bool meetsCase(const TestCase& testCase, const RunResult& run);

// The mark of a case whose run halted with the demanded tape but the head on another field.
inline constexpr std::string_view kWrongHead = "↔";

// Whether a case failed only for its head: the run halted with the demanded written part, and
// the case demands a head the run did not end on.
bool onlyHeadWrong(const TestCase& testCase, const CaseOutcome& outcome);

// How a case ended, as the text grid marks it: ✓ passed, ✗ a wrong result (or a halt where
// the machine must not halt), ↔ the head on the wrong field, ∞ never halts (a cycle), ⊣ a tape
// end, ! a "Stop: " line, ⌛ the step limit. Without the case a wrong head is a ✗.
std::string_view caseMark(const TestCase& testCase, const CaseOutcome& outcome);
std::string_view caseMark(const CaseOutcome& outcome);

// What a mark says, as the grids colour it: passed (green), a wrong result (red: ✗ and ↔), or
// an end that gave no result at all (yellow: ∞, ⊣, ! and ⌛).
enum class MarkKind { Passed, WrongResult, NoResult };
MarkKind markKind(std::string_view mark);

// The grid's legend: "✓ bestanden  ✗ falsches Ergebnis  ↔ falscher Kopf  ∞ hält nicht  ..."
std::string_view caseMarkLegend();

// Why a case failed, in a few words: "falsches Ergebnis", "falscher Kopf", "hält nie
// (Zyklus)", "Bandende erreicht", the "Stop: " line, "Schrittgrenze erreicht", "hält, soll aber
// nicht halten".
std::string failureReason(const TestCase& testCase, const CaseOutcome& outcome);

// What a case demands, as the reports show it: "1100, Kopf auf Feld 49" or "hält nicht".
std::string expectedText(const TestCase& c);

// What a case's run gave, as the reports show it: the written part, and the head's field when
// the case demands one ("0100, Kopf auf Feld 54").
std::string actualText(const TestCase& testCase, const CaseOutcome& outcome);

// What a check in the background reports as it goes, and how it is called off.
struct CheckProgress {
    // Called for each file once its outcome is in the result, on the thread that checked it.
    std::function<void(std::size_t index, const FileOutcome& outcome)> fileDone;
    // Once true, no further file is checked and a file's run under way stops within a few
    // thousand steps; the files not checked (fileDone is not called for them) stay so (checked
    // false).
    const std::atomic<bool>* cancelled = nullptr;
};

// Runs every case on every file; `defaultMaxSteps` for cases without "max"; on `threads` threads
// (0: as many as the processor has).
ClassCheck checkClass(const std::vector<TestCase>& cases, const std::vector<std::string>& paths,
                      std::int64_t defaultMaxSteps, unsigned threads,
                      const CheckProgress& progress = {},
                      const UnpackedMachines* unpacked = nullptr);

} // namespace bandomat::grading
