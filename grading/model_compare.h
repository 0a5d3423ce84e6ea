// A class compared with a model solution: every word over the input symbols up to a length, in
// shortlex order (shorter words first, then by the symbols' order), is run on the model and on
// each pupil's machine; what the model gives is what is expected. For each machine: how many
// words agree, of each length too, and its shortest counterexamples. Every word length counts
// the same: a machine's share is the mean over the lengths of the share of words of that length
// on which it agrees. The words are made, run on the model and compared in blocks, so memory
// does not depend on the number of words.
#pragma once

#include "core/machine.h"
#include "core/machine_run.h"
#include "grading/machine_input.h"
#include "grading/run_judgement.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bandomat::grading {

// The largest word count the default length allows.
constexpr std::size_t kDefaultMaxWords = 50'000;

// The model's input symbols: its alphabet in use without the empty field (positions 1 to N - 1:
// "1", "0", "2", "3").
std::vector<std::string> inputSymbols(const MachineAccess& model);

// The symbols of a --symbols text: each character (a UTF-8 code point) one symbol, in order;
// nullopt for an empty text, one that is no UTF-8, "_" or a symbol given twice.
std::optional<std::vector<std::string>> symbolsOfText(const std::string& text);

// The first of `symbols` that is not an input symbol of `model` (nullopt when all are): a word
// with it would only meet the model's "Stop: " line.
std::optional<std::string> symbolOutsideAlphabet(const MachineAccess& model,
                                                 const std::vector<std::string>& symbols);

// What keeps the symbols a teacher typed for a comparison from being used, as the checking
// window and the checking page say it: "Zeichen: jedes Zeichen einmal, ohne „_“, etwa 10." or
// "Zeichen: „x“ gehört nicht zum Alphabet des Musters (1, 0)."; empty when they can be used.
std::string symbolsProblem(const MachineAccess& model, const std::string& text);

// The largest length whose words, from the empty word on, number at most `maxWords`.
int defaultMaxLength(std::size_t symbolCount, std::size_t maxWords = kDefaultMaxWords);

// Every word over `symbols` of length 0 to maxLength in shortlex order, each as its cells.
std::vector<std::vector<std::string>> shortlexWords(const std::vector<std::string>& symbols,
                                                    int maxLength);

// The number of words of length 0 to maxLength over `count` symbols, at most INT64_MAX.
std::int64_t shortlexWordCount(std::size_t count, int maxLength);

// The words of shortlexWords made a block at a time, each as its cells.
class ShortlexBlocks {
public:
    ShortlexBlocks(const std::vector<std::string>& symbols, int maxLength);
    // The next at most `count` words into `block` (its vectors reused); false when none is left.
    bool next(std::vector<std::vector<std::string>>& block, std::size_t count);

private:
    const std::vector<std::string>& symbols_;
    int maxLength_;
    std::vector<std::size_t> digits_; // the next word as symbol indices
    bool done_ = false;
};

// A word as the reports show it: its cells in a row, "_" for the empty word.
std::string wordText(const std::vector<std::string>& cells);

// What a run gave for a word: how it ended and the written part of its tape.
struct WordRun {
    RunEnding run;
    std::string written;
};

struct Counterexample {
    std::string word; // as wordText shows it
    WordRun model;
    WordRun machine;
};

struct MachineComparison {
    std::string path;
    // Whether the comparison of the file came to its end (readable or not); a machine of a
    // comparison called off before it or during it is not checked and has no result.
    bool checked = false;
    bool readable = false;
    std::string error;       // why the file is not readable, in German
    std::int64_t agreed = 0; // words on which the machine gives what the model gives
    std::int64_t compared = 0;
    std::int64_t steps = 0; // the steps of all its runs
    // agreed and compared of each word length, from 0 to the comparison's maxLength.
    std::vector<std::int64_t> agreedOfLength;
    std::vector<std::int64_t> comparedOfLength;
    // The shortest counterexamples in shortlex order: at most 1 + the examples asked for.
    std::vector<Counterexample> counterexamples;
    std::int64_t disagreed() const { return compared - agreed; }

    // The mean over the word lengths of the share of words of that length on which the machine
    // agrees; lengths without a compared word are left out. 0 when nothing was compared.
    double share() const;
};

// A machine's share as a fraction: exact where its denominator stays at most 10^9 (the common
// case), otherwise the nearest multiple of 10^-9.
struct ShareFraction {
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;
};
ShareFraction shareFraction(const MachineComparison& machine);

struct ModelComparison {
    std::vector<std::string> symbols;
    int maxLength = 0;
    std::int64_t words = 0;   // words compared (the model halted or never halted)
    std::int64_t leftOut = 0; // words on which the model ended with a Stop line or a tape end
    std::vector<std::int64_t> wordsOfLength; // words compared of each length
    bool head = false;                       // the head compared too
    std::optional<std::int64_t> maxSteps;    // the machines' step limit; none: machineBudget's
    std::vector<MachineComparison> machines;
    // The submissions in which no machine was found (MachineFiles::withoutMachine): named by
    // every report, and no comparison agrees while there is one.
    std::vector<std::string> withoutMachine;

    bool allAgree() const;
    std::size_t notCheckedCount() const;
};

struct CompareOptions {
    std::vector<std::string> symbols; // empty: the model's input symbols
    std::optional<int> maxLength;     // none: defaultMaxLength
    // The budget of a pupil's machine: this, or max(10,000, 100 x the model's steps on the word).
    std::optional<std::int64_t> maxSteps;
    std::int64_t modelMaxSteps = kDefaultMaxSteps;
    int examples = 2;     // counterexamples beyond the shortest
    bool head = false;    // the head's cell must agree too
    unsigned threads = 1; // 0: as many as the processor has
};

// The model's run of a word, and the budget a pupil's machine gets for it.
std::int64_t machineBudget(const RunEnding& model, const CompareOptions& options);

// The model's run of every word (from cell 50), with the step limit `maxSteps`; throws
// RunCancelled once `cancelled` is set.
std::vector<WordRun> modelRuns(const Machine& model,
                               const std::vector<std::vector<std::string>>& words,
                               std::int64_t maxSteps, const std::atomic<bool>* cancelled = nullptr);

// Whether the machine gives on a word what the model gives: the model's result, or "hält
// nicht" where the model never halts (meets in grading/run_judgement.h).
bool agrees(const WordRun& model, const WordRun& machine, bool head);

// What was compared, as every report and the Moodle feedback name it: "Wörter bis Länge 6 über
// 1, 0; Kopf nicht verglichen; Schrittgrenze 10000" (or "Schrittgrenze je Wort 100-mal die
// Schritte des Musters, mindestens 10000").
std::string comparedText(const ModelComparison& comparison);

// What a comparison in the background reports as it goes, and how it is called off.
struct CompareProgress {
    // Called after each block of words, on the calling thread: the words done (compared or
    // left out) of all.
    std::function<void(std::int64_t done, std::int64_t all)> wordsDone;
    // Called once every word is done, with the words compared and left out (before machineDone).
    std::function<void(const ModelComparison& words)> wordsKnown;
    // Called for each machine once its comparison is complete, after the last block, on the
    // calling thread.
    std::function<void(std::size_t index, const MachineComparison& machine)> machineDone;
    // Once true, no further word is run and a run under way (the model's or a machine's) stops
    // within a few thousand steps; the comparison then ends without calling wordsKnown or
    // machineDone, and every machine stays not checked (checked false). Set while the machines
    // are handed over, the ones not yet handed over stay not checked.
    const std::atomic<bool>* cancelled = nullptr;
};

// Why a comparison compared no word (the model ended with a "Stop: " line or at the tape's end
// on every one), in a German sentence; empty when it compared at least one.
std::string nothingComparedReason(const ModelComparison& comparison);

// Runs `model` and every machine file on every word (from cell 50, as run --tape writes it).
ModelComparison compareWithModel(const Machine& model, const std::vector<std::string>& paths,
                                 const CompareOptions& options,
                                 const CompareProgress& progress = {},
                                 const UnpackedMachines* unpacked = nullptr);

} // namespace bandomat::grading
