// The runs to the end: one machine with its protocol replayed alongside, and one table on many
// words.
#include "core/machine_run.h"

#include "core/coded_run.h"
#include "core/headless_run.h"
#include "core/run_loop.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace bandomat {

namespace {

using namespace run_detail;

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
        return runPasses(machine, decisions, steps, options.detectCycles ? &watch : nullptr,
                         options.cancelled);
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
    static_cast<RunEnding&>(result) = endingOf(end, machine, first, decisions, options.cancelled);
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
        : decisions(machine, texts), blank(decisions.code(std::string())),
          startState(decisions.row(machine.state)), startHead(machine.head) {}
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
                            bool detectCycles, const std::atomic<bool>* cancelled) {
    Kept& k = *kept_;
    k.cells.clear();
    for (std::size_t i = 0;
         i < cells.size() && i < static_cast<std::size_t>(kTapeCells - kStartHead); ++i) {
        k.cells.push_back(k.decisions.code(cells[i]));
    }
    const CodedMachine first(k.cells, k.blank, k.startState, k.startHead);
    CodedMachine machine = first;
    maxSteps = std::max<std::int64_t>(maxSteps, 1);
    std::optional<CycleWatch> watch;
    if (detectCycles) {
        watch.emplace(first);
    }
    const LoopEnd end =
        runPasses(machine, k.decisions, maxSteps, watch ? &*watch : nullptr, cancelled);
    WordRunResult result;
    static_cast<RunEnding&>(result) = endingOf(end, machine, first, k.decisions, cancelled);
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
