// The read and react pair of HeadlessRun timed over a machine that never stops: the peer that
// the step benchmarks measure themselves against in the same run.
#pragma once

#include "core/headless_run.h"

#include <benchmark/benchmark.h>

namespace bandomat::bench {

// One pair an iteration, the protocol lines built and dropped; `m` must never stop.
inline void timeReadReactPairs(benchmark::State& state, Machine& m) {
    HeadlessRun run(m);
    run.keepProtocol = false;
    for (auto _ : state) {
        run.step();
        benchmark::DoNotOptimize(m.head);
    }
    if (run.engine.Fehler || run.engine.Abbruch) {
        state.SkipWithError("the machine stopped");
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace bandomat::bench
