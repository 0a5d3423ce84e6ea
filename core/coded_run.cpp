// The passes over a tape of small codes, each step applied by applyKeptAction, with Brent's
// cycle watch.
#include "core/coded_run.h"

#include "core/step_surface.h"

#include <algorithm>
#include <random>

namespace bandomat::run_detail {

const std::array<std::uint64_t, kTapeCells>& cellWeights() {
    static const std::array<std::uint64_t, kTapeCells> weights = [] {
        std::array<std::uint64_t, kTapeCells> w{};
        std::mt19937_64 random(0x62616e646f6d6174ULL);
        for (std::uint64_t& weight : w) {
            weight = random() | 1u;
        }
        return w;
    }();
    return weights;
}

CodedMachine::CodedMachine(const Machine& start, const Decisions& decisions)
    : state(decisions.row(start.state)), head(start.head) {
    const auto& weights = cellWeights();
    // Most cells hold what the cell before holds (the empty text), so that code is reused.
    const std::string* previous = nullptr;
    Code code = 0;
    for (int k = 0; k < kTapeCells; ++k) {
        const std::string& text = start.tapeCells[k];
        if (previous == nullptr || text != *previous) {
            code = decisions.code(text);
            previous = &text;
        }
        tape[k] = code;
        tapeHash += tape[k] * weights[k];
    }
}

CodedMachine::CodedMachine(const std::vector<Code>& cells, Code blank, StateRow startState,
                           int startHead)
    : state(startState), head(startHead) {
    tape.fill(blank);
    const auto& weights = cellWeights();
    for (int k = 0; k < kTapeCells; ++k) {
        const std::size_t i = static_cast<std::size_t>(k - kStartHead);
        if (k >= kStartHead && i < cells.size()) {
            tape[k] = cells[i];
        }
        tapeHash += tape[k] * weights[k];
    }
}

namespace {

// With a cancel flag, the loop looks at it after at most this many steps: a fraction of a
// millisecond.
constexpr std::int64_t kPollSteps = 1 << 16;

// The loops hold a state's row offset in a local of the machine's word, not of 16 bits: a
// 16-bit local is masked at every step, and in the browser's build that mask kept the state out
// of a register (every step a third slower); native code gains too.
using RowOffset = unsigned;

StateRow rowAt(RowOffset offset) {
    return {static_cast<std::uint16_t>(offset)};
}

// The step's surface over a CodedMachine's tape, made for each pass from the loop's locals
// (state, head, hash) and read back after it; the class is final and all of it inline, so the
// compiler keeps those in registers. What the window shows besides the tape has nothing to show
// here.
template <bool KeepHash> class CodeSurface final : public StepSurface {
public:
    CodeSurface(Code* tape, const std::uint64_t* weights, const Decisions& decisions,
                RowOffset state, int head, std::uint64_t hash)
        : tape_(tape), weights_(weights), decisions_(decisions), state_(state), head_(head),
          hash_(hash) {}

    RowOffset stateOffset() const { return state_; }
    std::uint64_t hash() const { return hash_; }
    bool metTapeEnd() const { return tapeEnd_; }

    int state() const override { return decisions_.state(rowAt(state_)); }
    int head() const override { return head_; }
    void slidePhaseFrame(Phase) override {}
    void showStepCount(const StepCounter&) override {}
    void appendProtocol(std::vector<std::string>&) override {}
    void redrawDigitStrip() override {}
    void highlightRow(int) override {}
    void showStopPicture() override {}
    void offerPhase(Phase) override {}
    void printIntoHeadCell(const std::string& text) override {
        printIntoHeadCell(decisions_.code(text));
    }
    void printIntoHeadCell(Code code) {
        if constexpr (KeepHash) {
            hash_ += (std::uint64_t{code} - tape_[head_]) * weights_[head_];
        }
        tape_[head_] = code;
    }
    void setState(int state) override { state_ = decisions_.row(state).offset; }
    void setState(StateRow state) { state_ = state.offset; }
    // Compare and add.
    void moveHead(Move move) override {
        const HeadMove moved = headMove(head_, move);
        if (moved.tapeEnd) [[unlikely]] {
            tapeEnd_ = true;
        }
        head_ = moved.head;
    }
    bool closing() const override { return false; }

private:
    Code* tape_;
    const std::uint64_t* weights_;
    const Decisions& decisions_;
    RowOffset state_;
    int head_;
    std::uint64_t hash_;
    bool tapeEnd_ = false;
};

LoopEnd endOfPass(const Decision& decision, bool tapeEnd) {
    if (tapeEnd) {
        return {EndOfRun::TapeEnd, decision.move, 0};
    }
    return {decision.switchButtons ? EndOfRun::Halt : EndOfRun::Stop, Move::S, 0};
}

// The passes until the run ends or the step counter reaches maxSteps: in each, the read phase's
// cached decision, applied as the react phase by applyKeptAction. With DetectCycles, Brent's
// method: a saved configuration, replaced after 1, 2, 4, 8, ... steps, is compared with every
// later one; when the configuration comes back, the distance to the saved one is the cycle's
// length.
//
// The inner loop holds state, head, hash and the counters in registers; it leaves for anything
// rare (a pair met for the first time, the end of the run, head, state and hash as saved, a
// save, a look at the cancel flag), which the outer loop handles with calls the inner one never
// makes.
template <bool DetectCycles>
[[gnu::noinline]] LoopEnd passes(CodedMachine& machine, Decisions& decisions, std::int64_t maxSteps,
                                 CycleWatch* watch, const std::atomic<bool>* cancelled) {
    Code* const tape = machine.tape.data();
    Decision* const table = decisions.table();
    const std::uint64_t* const weights = cellWeights().data();
    RowOffset state = machine.state.offset;
    int head = machine.head;
    std::uint64_t hash = machine.tapeHash;
    std::int64_t left = maxSteps - machine.steps;

    // The watch's saved configuration as locals, its save counted in steps left.
    int savedHead = 0;
    std::uint64_t savedHash = 0;
    std::uint16_t savedState = 0;
    std::int64_t savedAtLeft = left;
    std::int64_t power = 1;
    if constexpr (DetectCycles) {
        savedHead = watch->head;
        savedHash = watch->hash;
        savedState = watch->state;
        savedAtLeft = maxSteps - watch->savedAtStep;
        power = watch->power;
    }

    // One pass: the decision applied through a surface over the locals.
    const auto apply = [&](const Decision& decision) {
        CodeSurface<DetectCycles> surface(tape, weights, decisions, state, head, hash);
        applyKeptAction(decision, surface);
        state = surface.stateOffset();
        head = surface.head();
        hash = surface.hash();
        --left;
        return surface.metTapeEnd();
    };

    LoopEnd end;
    for (;;) {
        // The inner loop runs to the step limit or the next save, whichever comes first, and
        // with a cancel flag at most kPollSteps.
        std::int64_t stopAt = DetectCycles ? std::max<std::int64_t>(savedAtLeft - power, 0) : 0;
        if (cancelled != nullptr) {
            stopAt = std::max(stopAt, left - kPollSteps);
        }
        bool unknown = false;
        bool equalKeys = false; // head, state and tape hash as saved
        const Decision* last = nullptr;
        bool tapeEnd = false;
        while (left > stopAt) {
            const Decision& decision = table[state + tape[head]];
            if (decision.pass == Pass::Unknown) [[unlikely]] {
                unknown = true;
                break;
            }
            tapeEnd = apply(decision);
            if ((decision.pass == Pass::Ends) | tapeEnd) [[unlikely]] {
                last = &decision;
                break;
            }
            if constexpr (DetectCycles) {
                // The head first: one compare a step, which rarely holds.
                if (head == savedHead) [[unlikely]] {
                    if ((hash == savedHash) & (state == savedState)) {
                        equalKeys = true;
                        break;
                    }
                }
            }
        }
        if (unknown) {
            decisions.decide(table[state + tape[head]], decisions.state(rowAt(state)), tape[head]);
            continue;
        }
        if (last != nullptr) {
            end = endOfPass(*last, tapeEnd);
            break;
        }
        if constexpr (DetectCycles) {
            if (equalKeys && std::memcmp(tape, watch->tape.data(), sizeof(watch->tape)) == 0) {
                end = {EndOfRun::Cycle, Move::S, savedAtLeft - left};
                break;
            }
            if (left == savedAtLeft - power) {
                watch->tape = machine.tape;
                savedHead = head;
                savedHash = hash;
                savedState = rowAt(state).offset;
                savedAtLeft = left;
                power *= 2;
                continue;
            }
            if (equalKeys) {
                continue; // equal hashes of different tapes
            }
        }
        if (left == 0) {
            break; // the step limit
        }
        if (cancelled != nullptr && cancelled->load(std::memory_order_relaxed)) {
            throw RunCancelled();
        }
    }
    machine.state = rowAt(state);
    machine.head = head;
    machine.tapeHash = hash;
    machine.steps = maxSteps - left;
    if constexpr (DetectCycles) {
        watch->head = savedHead;
        watch->hash = savedHash;
        watch->state = savedState;
        watch->savedAtStep = maxSteps - savedAtLeft;
        watch->power = power;
    }
    return end;
}

// The first repetition of a cycle of length `length`: two runs from the start, the second
// `length` steps ahead, stepped together until their configurations agree. The second run then
// stands at the first step whose configuration was seen before.
CodedMachine firstRepetition(const CodedMachine& start, Decisions& decisions, std::int64_t length,
                             const std::atomic<bool>* cancelled) {
    CodedMachine behind = start;
    CodedMachine ahead = start;
    passes<false>(ahead, decisions, length, nullptr, cancelled);
    for (std::int64_t step = 1; !behind.sameStateHeadAndTape(ahead); ++step) {
        passes<false>(behind, decisions, behind.steps + 1, nullptr, nullptr);
        passes<false>(ahead, decisions, ahead.steps + 1, nullptr, nullptr);
        if (step % kPollSteps == 0 && cancelled != nullptr &&
            cancelled->load(std::memory_order_relaxed)) {
            throw RunCancelled();
        }
    }
    return ahead;
}

} // namespace

LoopEnd runPasses(CodedMachine& machine, Decisions& decisions, std::int64_t maxSteps,
                  CycleWatch* watch, const std::atomic<bool>* cancelled) {
    return watch != nullptr ? passes<true>(machine, decisions, maxSteps, watch, cancelled)
                            : passes<false>(machine, decisions, maxSteps, nullptr, cancelled);
}

RunEnding endingOf(const LoopEnd& end, CodedMachine& machine, const CodedMachine& first,
                   Decisions& decisions, const std::atomic<bool>* cancelled) {
    RunEnding ending;
    ending.end = end.end;
    if (end.end == EndOfRun::Cycle) {
        machine = firstRepetition(first, decisions, end.cycleLength, cancelled);
        ending.cycleLength = end.cycleLength;
        ending.cycleStart = machine.steps - end.cycleLength + 1;
    }
    ending.steps = machine.steps;
    ending.state = decisions.state(machine.state);
    ending.head = machine.head;
    if (end.end == EndOfRun::Stop) {
        ending.stopLine =
            decisions.stopLine(decisions.state(machine.state), machine.tape[machine.head]);
    }
    if (end.end == EndOfRun::TapeEnd) {
        ending.tapeEndMove = end.move;
    }
    return ending;
}

} // namespace bandomat::run_detail
