// A machine run to its end over a tape of small codes, each step applied by applyKeptAction.
#include "core/machine_run.h"

#include "core/headless_run.h"
#include "core/run_loop.h"
#include "core/step_engine.h"
#include "core/step_surface.h"

#include <cstring>
#include <optional>
#include <random>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace bandomat {

std::string_view endOfRunName(EndOfRun end) {
    switch (end) {
    case EndOfRun::Halt:
        return "halt";
    case EndOfRun::Stop:
        return "stop";
    case EndOfRun::TapeEnd:
        return "tape_end";
    case EndOfRun::Cycle:
        return "cycle";
    case EndOfRun::StepLimit:
        break;
    }
    return "step_limit";
}

namespace {

using Code = std::uint16_t; // a tape text, numbered in the order the run first meets it

// A state as the fast run keeps it: the index of the state's first decision in the table,
// state * the number of texts, so that finding a decision is one addition.
struct StateRow {
    std::uint16_t offset = 0;
};

// Whether the fast loop may apply a decision itself.
enum class Pass : std::uint8_t {
    Fast,    // a step that goes on
    Unknown, // the real phases have not yet been asked
    Ends,    // Fehler or Abbruch: the loop test fails after this step
};

// What the real phases decided for one state and one text under the head, in eight bytes. Its
// first five members are those of a ReactAction (the new state as its row), so applyKeptAction
// applies it as it applies the window's.
struct Decision {
    Code print = 0;
    StateRow newState;
    Move move = Move::S;
    bool perform = false;       // the react phase prints, sets the state and moves the head
    bool switchButtons = false; // false only after a "Stop: " line (Fehler)
    Pass pass = Pass::Unknown;
};
static_assert(sizeof(Decision) == 8);

// The weights of the tape's hash, one random odd number a cell, the same for every run.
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

// The decisions of one machine's table, asked of the real phases the first time each
// (state, text) pair comes up, and the tape texts as codes.
class Decisions {
public:
    explicit Decisions(const Machine& start) : probe_(start) {
        texts_.reserve(8);
        // Every text a run can meet is known before it starts: the symbols in use (every valid
        // print symbol is one of them) and what the tape holds.
        for (int p = 0; p < start.symbolCount(); ++p) {
            intern(start.alphabet(p));
        }
        for (const std::string& text : start.tapeCells) {
            intern(text);
        }
        makeTable();
    }

    // The same for runs on many tapes, each of the empty text and the given ones.
    Decisions(const Machine& table, const std::vector<std::string>& texts) : probe_(table) {
        texts_.reserve(8);
        for (int p = 0; p < table.symbolCount(); ++p) {
            intern(table.alphabet(p));
        }
        intern(std::string());
        for (const std::string& text : texts) {
            intern(text);
        }
        makeTable();
    }

    Code code(const std::string& text) const {
        const std::optional<Code> found = find(text);
        if (!found) {
            throw std::logic_error("a tape text the run does not know: " + text);
        }
        return *found;
    }
    const std::string& text(Code code) const { return texts_[code]; }

    StateRow row(int state) const { return {static_cast<std::uint16_t>(state * stride_)}; }
    int state(StateRow row) const { return row.offset / stride_; }
    Decision* table() { return table_.data(); }

    // Out of line: it runs once for each pair a run meets.
    [[gnu::noinline]] void decide(Decision& decision, int state, Code code) {
        engine_ = StepEngine();
        probe(state, code);
        const ReactAction action = engine_.react(probe_.stateCount());
        decision.perform = action.perform;
        decision.switchButtons = action.switchButtons;
        decision.pass = engine_.Fehler || engine_.Abbruch ? Pass::Ends : Pass::Fast;
        if (action.perform) {
            decision.print = this->code(action.print);
            decision.newState = row(action.newState);
            decision.move = action.move;
        }
    }

    // The "Stop: " line the read phase writes in `state` over `code`.
    std::string stopLine(int state, Code code) { return probe(state, code).lines.back(); }

    // A machine has a handful of texts, so they are looked for in a row; only a tape of many
    // different texts is looked up in a hash map.
    std::optional<Code> find(const std::string& text) const {
        if (texts_.size() <= kTextsInARow) {
            for (std::size_t c = 0; c < texts_.size(); ++c) {
                if (texts_[c] == text) {
                    return static_cast<Code>(c);
                }
            }
            return std::nullopt;
        }
        const auto found = codes_.find(text);
        return found == codes_.end() ? std::nullopt : std::optional<Code>(found->second);
    }

private:
    static constexpr std::size_t kTextsInARow = 16;

    // A row of decisions per state, one a text, all yet to be asked.
    void makeTable() {
        stride_ = static_cast<int>(texts_.size());
        table_.resize(static_cast<std::size_t>(kMaxStates + 1) * texts_.size());
    }

    void intern(const std::string& text) {
        if (find(text)) {
            return;
        }
        texts_.push_back(text);
        if (texts_.size() == kTextsInARow + 1) {
            for (std::size_t c = 0; c < texts_.size(); ++c) {
                codes_.emplace(texts_[c], static_cast<Code>(c));
            }
        } else if (texts_.size() > kTextsInARow) {
            codes_.emplace(text, static_cast<Code>(texts_.size() - 1));
        }
    }

    // A read phase of a fresh engine, as Start leaves it, with the text under the head: the
    // decisions do not depend on anything else a run changes. A successful read sets the whole
    // kept action, so what was kept before cannot matter; a read that stops ends the run, so
    // its partial kept action is never used.
    ReadOutcome probe(int state, Code code) {
        probe_.underHead = &texts_[code];
        return engine_.read(probe_, state, kStartHead);
    }

    // The start machine's table as the read phase sees it, with the text under test under the
    // head; the read phase's upper-casing of a move cell is not kept (the next read upper-cases
    // it again alike).
    class Probe final : public MachineAccess {
    public:
        explicit Probe(const Machine& machine) : machine_(machine) {}
        int symbolCount() const override { return machine_.symbolCount(); }
        int stateCount() const override { return machine_.stateCount(); }
        std::string alphabet(int position) const override { return machine_.alphabet(position); }
        std::string cell(Column column, int row) const override {
            return machine_.cell(column, row);
        }
        void setCell(Column, int, const std::string&) override {}
        std::string tape(int) const override { return *underHead; }
        const std::string* underHead = nullptr;

    private:
        const Machine& machine_;
    };

    Probe probe_;
    StepEngine engine_;
    std::vector<std::string> texts_;
    std::unordered_map<std::string, Code> codes_;
    std::vector<Decision> table_; // row(state).offset + code
    int stride_ = 0;              // the number of texts
};

// A machine as codes at rest between the loops: its configuration (state, head, tape), the step
// counter and the tape's hash, the sum of every cell's code times the cell's weight (modulo
// 2^64). Equal tapes have equal hashes; equal hashes are confirmed by comparing the tapes.
struct CodedMachine {
    std::array<Code, kTapeCells> tape{};
    StateRow state;
    int head = kStartHead;
    std::int64_t steps = 0;
    std::uint64_t tapeHash = 0;

    CodedMachine(const Machine& start, const Decisions& decisions)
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

    // An empty tape (the code `blank` in every cell) with `cells` written from cell 50 on.
    CodedMachine(const std::vector<Code>& cells, Code blank, StateRow startState, int startHead)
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

    // State, head and the tapes themselves (not the hashes, which only the loop with the cycle
    // detection keeps).
    bool sameStateHeadAndTape(const CodedMachine& other) const {
        return head == other.head && state.offset == other.state.offset &&
               std::memcmp(tape.data(), other.tape.data(), sizeof(tape)) == 0;
    }
};

// The step's surface over a CodedMachine's tape, made for each pass from the loop's locals
// (state, head, hash) and read back after it; the class is final and all of it inline, so the
// compiler keeps those in registers. What the window shows besides the tape has nothing to show
// here.
template <bool KeepHash> class CodeSurface final : public StepSurface {
public:
    CodeSurface(Code* tape, const std::uint64_t* weights, const Decisions& decisions,
                StateRow state, int head, std::uint64_t hash)
        : tape_(tape), weights_(weights), decisions_(decisions), state_(state), head_(head),
          hash_(hash) {}

    StateRow stateRow() const { return state_; }
    std::uint64_t hash() const { return hash_; }
    bool metTapeEnd() const { return tapeEnd_; }

    int state() const override { return decisions_.state(state_); }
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
    void setState(int state) override { state_ = decisions_.row(state); }
    void setState(StateRow state) { state_ = state; }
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
    StateRow state_;
    int head_;
    std::uint64_t hash_;
    bool tapeEnd_ = false;
};

// How a loop over the passes stopped.
struct LoopEnd {
    EndOfRun end = EndOfRun::StepLimit;
    Move move = Move::S;          // TapeEnd: the move that met the end
    std::int64_t cycleLength = 0; // Cycle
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
// save), which the outer
// loop handles with calls the inner one never makes.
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

template <bool DetectCycles>
[[gnu::noinline]] LoopEnd runPasses(CodedMachine& machine, Decisions& decisions,
                                    std::int64_t maxSteps, CycleWatch* watch = nullptr) {
    Code* const tape = machine.tape.data();
    Decision* const table = decisions.table();
    const std::uint64_t* const weights = cellWeights().data();
    StateRow state = machine.state;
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
        state = surface.stateRow();
        head = surface.head();
        hash = surface.hash();
        --left;
        return surface.metTapeEnd();
    };

    LoopEnd end;
    for (;;) {
        // The inner loop runs to the step limit or the next save, whichever comes first.
        const std::int64_t stopAt =
            DetectCycles ? std::max<std::int64_t>(savedAtLeft - power, 0) : 0;
        bool unknown = false;
        bool equalKeys = false; // head, state and tape hash as saved
        const Decision* last = nullptr;
        bool tapeEnd = false;
        while (left > stopAt) {
            const Decision& decision = table[state.offset + tape[head]];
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
                    if ((hash == savedHash) & (state.offset == savedState)) {
                        equalKeys = true;
                        break;
                    }
                }
            }
        }
        if (unknown) {
            decisions.decide(table[state.offset + tape[head]], decisions.state(state), tape[head]);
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
                savedState = state.offset;
                savedAtLeft = left;
                power *= 2;
                continue;
            }
            if (equalKeys) {
                continue; // equal hashes of different tapes
            }
        }
        break; // the step limit
    }
    machine.state = state;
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
CodedMachine firstRepetition(const CodedMachine& start, Decisions& decisions, std::int64_t length) {
    CodedMachine behind = start;
    CodedMachine ahead = start;
    runPasses<false>(ahead, decisions, length);
    while (!behind.sameStateHeadAndTape(ahead)) {
        runPasses<false>(behind, decisions, behind.steps + 1);
        runPasses<false>(ahead, decisions, ahead.steps + 1);
    }
    return ahead;
}

// The protocol of the run: the window's step code replays the same passes line by line, as far
// as the run is known to go. It must end where the run ended; anything else is a fault of this
// program.
class ProtocolReplay {
public:
    ProtocolReplay(const Machine& start, const std::function<void(std::string_view)>& line)
        : machine_(start), run_(machine_), line_(line) {
        run_.resetForStart();
    }

    // The lines of the passes up to step `step`.
    void upTo(std::int64_t step) {
        while (run_.engine.Schrittzahl.value() < step && runGoesOn(run_)) {
            runPass(run_);
            for (const std::string& text : run_.protocol) {
                line_(text);
            }
            run_.protocol.clear();
        }
    }

    void checkEndsAt(const RunResult& result) const {
        const Machine& end = run_.machine();
        const bool agrees = run_.engine.Schrittzahl.value() == result.steps &&
                            end.state == result.state && end.head == result.head &&
                            end.tapeCells == result.tape &&
                            run_.tapeEnds == (result.end == EndOfRun::TapeEnd ? 1 : 0);
        if (!agrees) {
            throw std::logic_error("the protocol's run ended elsewhere than the run");
        }
    }

private:
    Machine machine_;
    HeadlessRun run_;
    const std::function<void(std::string_view)>& line_;
};

// How a run ended, from the loop's end: at a cycle the machine is taken back to the cycle's
// first repetition, as the run reports it.
RunEnding endingOf(const LoopEnd& end, CodedMachine& machine, const CodedMachine& first,
                   Decisions& decisions) {
    RunEnding ending;
    ending.end = end.end;
    if (end.end == EndOfRun::Cycle) {
        machine = firstRepetition(first, decisions, end.cycleLength);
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

void checkStart(const Machine& start) {
    if (start.state < kMinStates || start.state > kMaxStates || start.head < kFirstHeadCell ||
        start.head > kLastHeadCell) {
        throw std::invalid_argument("a run starts in a state of 1 to 8 on a cell of 1 to 400");
    }
}

} // namespace

RunResult runMachineToEnd(const Machine& start, const RunOptions& options) {
    checkStart(start);
    const std::int64_t maxSteps = std::max<std::int64_t>(options.maxSteps, 1);
    Decisions decisions(start);
    const CodedMachine first(start, decisions);
    CodedMachine machine = first;
    CycleWatch watch(first);
    const auto runTo = [&](std::int64_t steps) {
        return options.detectCycles ? runPasses<true>(machine, decisions, steps, &watch)
                                    : runPasses<false>(machine, decisions, steps);
    };

    LoopEnd end;
    std::optional<ProtocolReplay> replay;
    if (!options.protocolLine) {
        end = runTo(maxSteps);
    } else {
        // The protocol goes out while the run goes on, in parts of growing length. A cycle found
        // at step D repeats first after step D / 3 at the earliest (Brent's method finds it by
        // three times its first repetition), so while none is found the protocol can go on to
        // a third of the steps made.
        replay.emplace(start, options.protocolLine);
        std::int64_t part = 4096;
        for (;;) {
            const std::int64_t until = std::min(maxSteps, machine.steps + part);
            end = runTo(until);
            if (end.end != EndOfRun::StepLimit || until == maxSteps) {
                break;
            }
            replay->upTo(options.detectCycles ? (machine.steps - 1) / 3 : machine.steps);
            part = std::min<std::int64_t>(part * 2, std::int64_t{1} << 24);
        }
    }
    RunResult result;
    static_cast<RunEnding&>(result) = endingOf(end, machine, first, decisions);
    const std::optional<Code> blank = decisions.find(std::string());
    for (int k = 0; k < kTapeCells; ++k) {
        const Code code = machine.tape[k];
        if (blank && code == *blank) {
            continue; // the cell stays empty
        }
        result.tape[k] = decisions.text(code);
        if (result.firstWrittenCell < 0) {
            result.firstWrittenCell = k;
        }
        result.lastWrittenCell = k;
    }
    if (replay) {
        replay->upTo(result.steps);
        replay->checkEndsAt(result);
    }
    return result;
}

struct WordRuns::Kept {
    Kept(const Machine& machine, const std::vector<std::string>& texts)
        : table(machine), decisions(table, texts), blank(decisions.code(std::string())),
          startState(decisions.row(machine.state)), startHead(machine.head) {}
    Machine table; // the decisions' probe reads it
    Decisions decisions;
    Code blank;
    StateRow startState;
    int startHead;
    std::vector<Code> cells; // the word's codes, kept for the next word
};

WordRuns::WordRuns(const Machine& machine, const std::vector<std::string>& texts) {
    checkStart(machine);
    kept_ = std::make_unique<Kept>(machine, texts);
}

WordRuns::~WordRuns() = default;

WordRunResult WordRuns::run(const std::vector<std::string>& cells, std::int64_t maxSteps,
                            bool detectCycles) {
    Kept& k = *kept_;
    k.cells.clear();
    for (std::size_t i = 0;
         i < cells.size() && i < static_cast<std::size_t>(kTapeCells - kStartHead); ++i) {
        k.cells.push_back(k.decisions.code(cells[i]));
    }
    const CodedMachine first(k.cells, k.blank, k.startState, k.startHead);
    CodedMachine machine = first;
    maxSteps = std::max<std::int64_t>(maxSteps, 1);
    LoopEnd end;
    if (detectCycles) {
        CycleWatch watch(first);
        end = runPasses<true>(machine, k.decisions, maxSteps, &watch);
    } else {
        end = runPasses<false>(machine, k.decisions, maxSteps);
    }
    WordRunResult result;
    static_cast<RunEnding&>(result) = endingOf(end, machine, first, k.decisions);
    int last = -1;
    for (int c = 0; c < kTapeCells; ++c) {
        if (machine.tape[c] != k.blank) {
            if (result.firstWrittenCell < 0) {
                result.firstWrittenCell = c;
            }
            last = c;
        }
    }
    for (int c = result.firstWrittenCell; c >= 0 && c <= last; ++c) {
        result.written.push_back(machine.tape[c] == k.blank ? std::string()
                                                            : k.decisions.text(machine.tape[c]));
    }
    return result;
}

} // namespace bandomat
