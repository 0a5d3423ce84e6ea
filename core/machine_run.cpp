#include "core/machine_run.h"

#include "core/headless_run.h"
#include "core/run_loop.h"
#include "core/step_engine.h"
#include "core/tape_view.h"

#include <cstring>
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

// What the real phases decided for one state and one text under the head.
struct Decision {
    bool known = false;
    bool performs = false; // the react phase prints, sets the state and moves the head
    bool fehler = false;   // the read phase wrote a "Stop: " line
    bool ends = false;     // Fehler or Abbruch: the loop test fails after this step
    Code print = 0;
    std::uint8_t newState = 1;
    Move move = Move::S;
    std::uint32_t stopLine = 0; // index into Decisions::stopLines
};

// The decisions of one machine's table, asked of the real phases the first time each
// (state, text) pair comes up, and the tape texts as codes.
class Decisions {
public:
    explicit Decisions(const Machine& start) : probe_(start) {
        // Every text a run can meet is known before it starts: the symbols in use (every valid
        // print symbol is one of them) and what the tape holds.
        for (int p = 0; p < start.symbolCount(); ++p) {
            intern(start.alphabet(p));
        }
        for (const std::string& text : start.tapeCells) {
            intern(text);
        }
        stride_ = texts_.size();
        table_.resize(static_cast<std::size_t>(kMaxStates + 1) * stride_);
        std::mt19937_64 random(0x62616e646f6d6174ULL);
        for (std::uint64_t& weight : cellWeights_) {
            weight = random() | 1u;
        }
    }

    Code code(const std::string& text) const {
        const auto found = codes_.find(text);
        if (found == codes_.end()) {
            throw std::logic_error("a tape text the run does not know: " + text);
        }
        return found->second;
    }
    const std::string& text(Code code) const { return texts_[code]; }

    const Decision& at(int state, Code code) {
        Decision& decision = table_[static_cast<std::size_t>(state) * stride_ + code];
        if (!decision.known) {
            decide(decision, state, code);
        }
        return decision;
    }

    const std::string& stopLine(const Decision& decision) const {
        return stopLines_[decision.stopLine];
    }

    // The tape's hash is the sum of every cell's code times the cell's weight (modulo 2^64), so
    // a print changes it by (new code - old code) times the weight of the head's cell.
    std::uint64_t cellWeight(int cell) const { return cellWeights_[cell]; }

private:
    void intern(const std::string& text) {
        if (codes_.emplace(text, static_cast<Code>(texts_.size())).second) {
            texts_.push_back(text);
        }
    }

    // A read phase and a react phase of a fresh engine, as Start leaves it, with the text
    // under the head: the decisions do not depend on anything else a run changes. A successful
    // read sets the whole kept action, so what was kept before cannot matter; a read that
    // stops ends the run, so its partial kept action is never used.
    void decide(Decision& decision, int state, Code code) {
        probe_.tapeCells[kStartHead] = texts_[code];
        StepEngine engine;
        const ReadOutcome out = engine.read(probe_, state, kStartHead);
        const ReactAction action = engine.react(probe_.stateCount());
        decision.fehler = engine.Fehler;
        decision.ends = engine.Fehler || engine.Abbruch;
        if (engine.Fehler) {
            decision.stopLine = static_cast<std::uint32_t>(stopLines_.size());
            stopLines_.push_back(out.lines.back());
        }
        decision.performs = action.perform;
        if (action.perform) {
            decision.print = this->code(action.print);
            decision.newState = static_cast<std::uint8_t>(action.newState);
            decision.move = action.move;
        }
        decision.known = true;
    }

    Machine probe_; // the machine's table; the text under test goes into cell 50
    std::vector<std::string> texts_;
    std::unordered_map<std::string, Code> codes_;
    std::vector<Decision> table_; // state * stride_ + code
    std::size_t stride_ = 0;      // the number of texts
    std::vector<std::string> stopLines_;
    std::array<std::uint64_t, kTapeCells> cellWeights_{}; // random odd numbers
};

enum class StepEnd { GoesOn, Halt, Stop, TapeEnd };

// A machine as codes: its configuration (state, head, tape), the step counter and a hash of the
// tape kept up to date on every print. Equal tapes have equal hashes; equal hashes are confirmed
// by comparing the tapes themselves.
struct Runner {
    std::array<Code, kTapeCells> tape{};
    int state = 1;
    int head = kStartHead;
    std::int64_t steps = 0;
    std::uint64_t tapeHash = 0;
    Move lastMove = Move::S;
    const Decision* last = nullptr;

    Runner(const Machine& start, const Decisions& decisions)
        : state(start.state), head(start.head) {
        for (int k = 0; k < kTapeCells; ++k) {
            tape[k] = decisions.code(start.tapeCells[k]);
            tapeHash += tape[k] * decisions.cellWeight(k);
        }
    }

    // One pass of the run: the read phase and, after a read without a stop, the react phase
    // (print, state, head move), as decided by the real phases.
    template <bool KeepHash> StepEnd step(Decisions& decisions) {
        const Code under = tape[head];
        const Decision& decision = decisions.at(state, under);
        last = &decision;
        ++steps;
        if (decision.performs) {
            if constexpr (KeepHash) {
                tapeHash += (std::uint64_t{decision.print} - under) * decisions.cellWeight(head);
            }
            tape[head] = decision.print;
            state = decision.newState;
            if (decision.move != Move::S) {
                const HeadMove move =
                    decision.move == Move::L ? headMoveLeft(head) : headMoveRight(head);
                if (move.tapeEnd) {
                    lastMove = decision.move;
                    return StepEnd::TapeEnd;
                }
                head = move.head;
            }
        }
        if (decision.ends) {
            return decision.fehler ? StepEnd::Stop : StepEnd::Halt;
        }
        return StepEnd::GoesOn;
    }

    // The tape's hash with the head and the state mixed in: equal configurations have equal
    // keys. One comparison of keys a step, which almost never matches, keeps the loop free of
    // branches that the processor cannot predict.
    std::uint64_t key() const {
        return tapeHash ^
               ((static_cast<std::uint64_t>(head) << 4) | static_cast<std::uint64_t>(state));
    }

    // Equal keys first, then the configurations themselves.
    bool sameConfiguration(const Runner& other) const {
        return key() == other.key() && sameConfigurationAs(other);
    }

    bool sameConfigurationAs(const Runner& other) const {
        return head == other.head && state == other.state && tapeHash == other.tapeHash &&
               std::memcmp(tape.data(), other.tape.data(), sizeof(tape)) == 0;
    }
};

EndOfRun endOfRunOf(StepEnd end) {
    switch (end) {
    case StepEnd::Halt:
        return EndOfRun::Halt;
    case StepEnd::Stop:
        return EndOfRun::Stop;
    case StepEnd::TapeEnd:
        break;
    case StepEnd::GoesOn:
        return EndOfRun::StepLimit;
    }
    return EndOfRun::TapeEnd;
}

// The run without cycle detection: steps until the run ends or the limit is reached.
// Both loops step a copy of the runner of their own, whose fields the compiler can keep in
// registers, and hand it back at the end.
StepEnd runPlain(Runner& runner, Decisions& decisions, std::int64_t maxSteps) {
    Runner r = runner;
    StepEnd end = StepEnd::GoesOn;
    while (r.steps < maxSteps) {
        end = r.template step<false>(decisions);
        if (end != StepEnd::GoesOn) {
            break;
        }
    }
    runner = r;
    return end;
}

// The run with Brent's cycle detection: a saved configuration, replaced after 1, 2, 4, 8, ...
// steps, is compared with every later one. When the configuration comes back, the distance to
// the saved one is the cycle's length. Returns that length, or 0 when the run ended otherwise.
std::int64_t runDetectingCycles(Runner& runner, Decisions& decisions, std::int64_t maxSteps,
                                StepEnd& end) {
    Runner r = runner;
    Runner saved = r;
    std::uint64_t savedKey = saved.key();
    std::int64_t power = 1;
    std::int64_t distance = 0;
    std::int64_t length = 0;
    StepEnd stepEnd = StepEnd::GoesOn;
    while (r.steps < maxSteps) {
        stepEnd = r.template step<true>(decisions);
        if (stepEnd != StepEnd::GoesOn) {
            break;
        }
        ++distance;
        if (r.key() == savedKey && r.sameConfigurationAs(saved)) {
            length = distance;
            break;
        }
        if (distance == power) {
            saved = r;
            savedKey = saved.key();
            power *= 2;
            distance = 0;
        }
    }
    runner = r;
    end = stepEnd;
    return length;
}

// The first repetition of a cycle of length `length`: two runs from the start, the second
// `length` steps ahead, stepped together until their configurations agree. The second run then
// stands at the first step whose configuration was seen before.
Runner firstRepetition(const Runner& start, Decisions& decisions, std::int64_t length) {
    Runner behind = start;
    Runner ahead = start;
    for (std::int64_t i = 0; i < length; ++i) {
        ahead.template step<true>(decisions);
    }
    while (!behind.sameConfiguration(ahead)) {
        behind.template step<true>(decisions);
        ahead.template step<true>(decisions);
    }
    return ahead;
}

// The protocol of the run: the window's step code replays the same passes line by line. It
// must end where the run ended; anything else is a fault of this program.
void replayProtocol(const Machine& start, const RunResult& result,
                    const std::function<void(std::string_view)>& protocolLine) {
    Machine machine = start;
    HeadlessRun run(machine);
    run.resetForStart();
    while (run.engine.Schrittzahl.value() < result.steps && runGoesOn(run)) {
        runPass(run);
        for (const std::string& line : run.protocol) {
            protocolLine(line);
        }
        run.protocol.clear();
    }
    const Machine& end = run.machine();
    const bool agrees = run.engine.Schrittzahl.value() == result.steps &&
                        end.state == result.state && end.head == result.head &&
                        end.tapeCells == result.tape &&
                        run.tapeEnds == (result.end == EndOfRun::TapeEnd ? 1 : 0);
    if (!agrees) {
        throw std::logic_error("the protocol's run ended elsewhere than the run");
    }
}

} // namespace

RunResult runMachineToEnd(const Machine& start, const RunOptions& options) {
    if (start.state < kMinStates || start.state > kMaxStates || start.head < kFirstHeadCell ||
        start.head > kLastHeadCell) {
        throw std::invalid_argument("a run starts in a state of 1 to 8 on a cell of 1 to 400");
    }
    const std::int64_t maxSteps = std::max<std::int64_t>(options.maxSteps, 1);
    Decisions decisions(start);
    const Runner first(start, decisions);
    Runner runner = first;

    RunResult result;
    StepEnd end = StepEnd::GoesOn;
    if (options.detectCycles) {
        const std::int64_t length = runDetectingCycles(runner, decisions, maxSteps, end);
        if (length > 0) {
            runner = firstRepetition(first, decisions, length);
            result.end = EndOfRun::Cycle;
            result.cycleLength = length;
            result.cycleStart = runner.steps - length + 1;
        } else {
            result.end = endOfRunOf(end);
        }
    } else {
        end = runPlain(runner, decisions, maxSteps);
        result.end = endOfRunOf(end);
    }

    result.steps = runner.steps;
    result.state = runner.state;
    result.head = runner.head;
    for (int k = 0; k < kTapeCells; ++k) {
        result.tape[k] = decisions.text(runner.tape[k]);
    }
    if (result.end == EndOfRun::Stop) {
        result.stopLine = decisions.stopLine(*runner.last);
    }
    if (result.end == EndOfRun::TapeEnd) {
        result.tapeEndMove = runner.lastMove;
    }
    if (options.protocolLine) {
        replayProtocol(start, result, options.protocolLine);
    }
    return result;
}

int firstWrittenCell(const std::array<std::string, kTapeCells>& tape) {
    for (int k = 0; k < kTapeCells; ++k) {
        if (!tape[k].empty()) {
            return k;
        }
    }
    return -1;
}

namespace {

int lastWrittenCell(const std::array<std::string, kTapeCells>& tape) {
    for (int k = kTapeCells - 1; k >= 0; --k) {
        if (!tape[k].empty()) {
            return k;
        }
    }
    return -1;
}

void appendCell(std::string& out, const std::string& cell) {
    out += cell.empty() ? std::string("_") : cell;
}

} // namespace

std::string writtenPart(const std::array<std::string, kTapeCells>& tape) {
    const int first = firstWrittenCell(tape);
    if (first < 0) {
        return "_";
    }
    std::string out;
    for (int k = first; k <= lastWrittenCell(tape); ++k) {
        appendCell(out, tape[k]);
    }
    return out;
}

std::string writtenPartWithHead(const std::array<std::string, kTapeCells>& tape, int head) {
    int first = firstWrittenCell(tape);
    int last = lastWrittenCell(tape);
    if (first < 0 || head < first) {
        first = head;
    }
    if (last < 0 || head > last) {
        last = head;
    }
    std::string out;
    for (int k = first; k <= last; ++k) {
        if (k == head) {
            out += '[';
        }
        appendCell(out, tape[k]);
        if (k == head) {
            out += ']';
        }
    }
    return out;
}

} // namespace bandomat
