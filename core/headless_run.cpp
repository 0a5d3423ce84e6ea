#include "core/headless_run.h"

#include "core/tape_view.h"

#include <utility>

namespace bandomat {

void HeadlessRun::read() {
    applyReadPhase(engine, machine_, *this);
}

void HeadlessRun::react() {
    applyReactPhase(engine, machine_, *this);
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

void HeadlessRun::appendProtocol(std::vector<std::string>& lines) {
    if (!keepProtocol) {
        return;
    }
    for (std::string& line : lines) {
        protocol.push_back(std::move(line));
    }
}

void HeadlessRun::printIntoHeadCell(const std::string& text) {
    machine_.tapeCells.at(machine_.head) = text;
}

void HeadlessRun::moveHead(Move move) {
    const HeadMove moved =
        move == Move::L ? headMoveLeft(machine_.head) : headMoveRight(machine_.head);
    if (moved.tapeEnd) {
        ++tapeEnds; // the window's tape-end box
    }
    machine_.head = moved.head;
}

} // namespace bandomat
