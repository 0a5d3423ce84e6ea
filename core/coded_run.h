// The tape of a run without a window as small codes, the passes over it and the cycle watch:
// a machine at rest between the loops (state, head, tape, step counter and the tape's hash),
// Brent's saved configuration, and the loop that applies the kept decisions until the run
// ends. Part of the run to the end (core/machine_run.h); callers use that header.
#pragma once

#include "core/run_decisions.h"
#include "core/run_ending.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <vector>

namespace bandomat::run_detail {

// The weights of the tape's hash, one random odd number a cell, the same for every run.
const std::array<std::uint64_t, kTapeCells>& cellWeights();

// A machine as codes at rest between the loops: its configuration (state, head, tape), the step
// counter and the tape's hash, the sum of every cell's code times the cell's weight (modulo
// 2^64). Equal tapes have equal hashes; equal hashes are confirmed by comparing the tapes.
struct CodedMachine {
    std::array<Code, kTapeCells> tape{};
    StateRow state;
    int head = kStartHead;
    std::int64_t steps = 0;
    std::uint64_t tapeHash = 0;

    // The start machine's state, head and tape.
    CodedMachine(const Machine& start, const Decisions& decisions);
    // An empty tape (the code `blank` in every cell) with `cells` written from cell 50 on.
    CodedMachine(const std::vector<Code>& cells, Code blank, StateRow startState, int startHead);

    // State, head and the tapes themselves (not the hashes, which only the loop with the cycle
    // detection keeps).
    bool sameStateHeadAndTape(const CodedMachine& other) const {
        return head == other.head && state.offset == other.state.offset &&
               std::memcmp(tape.data(), other.tape.data(), sizeof(tape)) == 0;
    }
};

// Brent's method's saved configuration (tape, head, state and the tape's hash), saved after
// step savedAtStep; the next save comes `power` steps after that one. It lasts from one call of
// runPasses to the next, so a run can be made in parts.
struct CycleWatch {
    std::array<Code, kTapeCells> tape;
    int head;
    std::uint64_t hash;
    std::uint16_t state;
    std::int64_t savedAtStep;
    std::int64_t power = 1;

    explicit CycleWatch(const CodedMachine& machine)
        : tape(machine.tape), head(machine.head), hash(machine.tapeHash),
          state(machine.state.offset), savedAtStep(machine.steps) {}
};

// How a loop over the passes stopped.
struct LoopEnd {
    EndOfRun end = EndOfRun::StepLimit;
    Move move = Move::S;          // TapeEnd: the move that met the end
    std::int64_t cycleLength = 0; // Cycle
};

// The passes until the run ends or the step counter reaches maxSteps: in each, the read phase's
// kept decision, applied as the react phase by applyKeptAction. With a watch, Brent's method
// looks for a configuration that comes back. With a cancel flag, the loop looks at it every
// few thousand steps and throws RunCancelled once it is set.
LoopEnd runPasses(CodedMachine& machine, Decisions& decisions, std::int64_t maxSteps,
                  CycleWatch* watch, const std::atomic<bool>* cancelled);

// How a run ended, from the loop's end: at a cycle the machine is taken back to the cycle's
// first repetition, as the run reports it.
RunEnding endingOf(const LoopEnd& end, CodedMachine& machine, const CodedMachine& first,
                   Decisions& decisions, const std::atomic<bool>* cancelled);

} // namespace bandomat::run_detail
