#include "core/headless_run.h"

#include "core/tape_view.h"

namespace bandomat {

void HeadlessRun::read() {
    ReadOutcome out = engine.read(machine_, machine_.state, machine_.head);
    if (keepProtocol) {
        for (auto& line : out.lines) {
            protocol.push_back(std::move(line));
        }
    }
    if (out.highlightRow) {
        highlightedRow = out.highlightRow;
    }
    if (out.showStop) {
        stopShown = true;
    }
    if (out.offersReact()) {
        lesenEnabled = false;
    }
}

void HeadlessRun::react() {
    const ReactAction action = engine.react(machine_.stateCount());
    if (action.perform) {
        machine_.tapeCells.at(machine_.head) = action.print;
        machine_.state = action.newState;
        if (action.move != Move::S) {
            const HeadMove move =
                action.move == Move::L ? headMoveLeft(machine_.head) : headMoveRight(machine_.head);
            if (move.tapeEnd) {
                ++tapeEnds;
            }
            machine_.head = move.head;
        }
    }
    if (action.switchButtons) {
        lesenEnabled = true;
    }
}

std::int64_t HeadlessRun::runToEnd(std::int64_t maxPasses) {
    resetForStart();
    std::int64_t passes = 0;
    while (passes < maxPasses && runGoesOn(*this)) {
        runPass(*this);
        ++passes;
    }
    return passes;
}

void HeadlessRun::resetForStart() {
    engine.start();
    protocol.clear();
    stopShown = false;
}

} // namespace bandomat
