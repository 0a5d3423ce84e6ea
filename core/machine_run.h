// A machine run to its end without a window, as "Start" would run it with no delay: the
// window's read and react phases until the halting rule, a "Stop: " line, the first head move
// past an end of the tape, a configuration seen before (the machine never halts) or a step
// limit. What it gives back is what the window shows afterwards: the step counter, the state,
// the head and the tape, and (when asked for) the protocol line by line.
//
// The table cannot change during such a run, so the decision of a read phase depends only on
// the state and the text under the head. The run therefore asks the real phases (StepEngine's
// read and react) once for each pair it meets and keeps what they decided
// (core/run_decisions.h); every step then applies that decision through applyKeptAction
// (core/step_surface.h), the window's own application of a step, over a surface on a tape of
// small codes with its cycle watch (core/coded_run.h). The protocol, when asked for, comes from
// a HeadlessRun that replays the same number of steps with the window's step code line by line;
// the two must end in the same configuration.
#pragma once

#include "core/kept_action.h"
#include "core/machine.h"
#include "core/run_ending.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bandomat {

// The default step limit of a run.
constexpr std::int64_t kDefaultMaxSteps = 1'000'000;

struct RunOptions {
    std::int64_t maxSteps = kDefaultMaxSteps; // at least 1
    bool detectCycles = true;
    // When set, every protocol line as the window's pane shows it (without its line end), in
    // order, step by step.
    std::function<void(std::string_view)> protocolLine;
    // When set, the run looks at it every few thousand steps and throws RunCancelled once it is
    // true.
    const std::atomic<bool>* cancelled = nullptr;
};

struct RunResult : RunEnding {
    std::array<std::string, kTapeCells> tape;
    // The first and the last cell that is not empty, -1 for an empty tape.
    int firstWrittenCell = -1;
    int lastWrittenCell = -1;
};

// Runs `start` (its table, tape, head and state) as Start would on a window that shows it, with
// the step counter at 0 and an empty protocol.
RunResult runMachineToEnd(const Machine& start, const RunOptions& options = {});

// How a run on a word ended, and the written part of its tape as cell texts: from the first to
// the last cell that is not empty ("" for an empty cell between), none for an empty tape.
struct WordRunResult : RunEnding {
    std::vector<std::string> written;
    int firstWrittenCell = -1;
};

// One machine's table run on many words, each as runMachineToEnd runs the machine with the
// word written from cell 50 on an otherwise empty tape (without a protocol). What the real
// phases decided for a (state, text) pair is kept from word to word, since the table does not
// change, and the tape stays as small codes between the runs: for a class compared on
// thousands of words.
class WordRuns {
public:
    // The table, the alphabet, the state and the head of `machine` (its tape is not used);
    // `texts`: every text a word may hold.
    WordRuns(const Machine& machine, const std::vector<std::string>& texts);
    ~WordRuns();
    WordRuns(const WordRuns&) = delete;
    WordRuns& operator=(const WordRuns&) = delete;

    // The run on `cells` (written from cell 50; at most the 351 cells to the tape's end), each a
    // text given to the constructor or the empty text; `cancelled` as in RunOptions.
    WordRunResult run(const std::vector<std::string>& cells, std::int64_t maxSteps,
                      bool detectCycles = true, const std::atomic<bool>* cancelled = nullptr);

private:
    struct Kept;
    std::unique_ptr<Kept> kept_;
};

} // namespace bandomat
