// The headless machine's protocol and its run without waits.
#include "core/headless_run.h"

#include <utility>

namespace bandomat {

void HeadlessRun::read() {
    Surface surface(*this);
    applyReadPhase(engine, machine_, surface);
}

void HeadlessRun::react() {
    Surface surface(*this);
    applyReactPhase(engine, machine_, surface);
}

// The limit is tested before the loop condition, so a limit of 0 returns 0 with only the reset
// done. A return value equal to maxPasses does not tell whether the run would have gone on.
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

void HeadlessRun::Surface::keep(std::vector<std::string>& lines) {
    std::vector<std::string>& protocol = run_.protocol;
    // The strings are moved out, so the caller must not rely on their contents afterwards.
    for (std::string& line : lines) {
        protocol.push_back(std::move(line));
    }
}

} // namespace bandomat
