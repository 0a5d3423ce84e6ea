// Steps a second of a run to the end as bandomat-cli runs it (no protocol), with and without
// the cycle detection, beside the read and react pair of HeadlessRun as the peer: the step the
// run takes its decisions from, done in full at every step.
#include "bench/read_react_pairs.h"
#include "core/headless_run.h"
#include "core/machine_run.h"
#include "tests/support/rules.h"

#include <benchmark/benchmark.h>

namespace {

using namespace bandomat;

using test_support::setRule;

// A binary counter: it counts up for ever on a few dozen cells and never repeats a
// configuration, so a run goes on to its step limit with the cycle detection busy throughout.
Machine counter() {
    Machine m;
    m.states = 2;
    setRule(m, 1, 1, "0", "L", "1"); // a carry: 1 becomes 0, on to the left
    setRule(m, 1, 2, "1", "R", "2"); // 0 becomes 1: done, back to the right end
    setRule(m, 1, 0, "1", "R", "2"); // a new digit on the left
    setRule(m, 2, 1, "1", "R", "2");
    setRule(m, 2, 2, "0", "R", "2");
    setRule(m, 2, 0, "", "L", "1"); // past the right end: count again
    return m;
}

void BM_ReadReactPair(benchmark::State& state) {
    Machine m = counter();
    bench::timeReadReactPairs(state, m);
}
BENCHMARK(BM_ReadReactPair);

// One run of 1,000,000 steps a repetition; the items are steps.
void BM_RunToTheLimit(benchmark::State& state) {
    const Machine m = counter();
    RunOptions options;
    options.maxSteps = 1'000'000;
    options.detectCycles = state.range(0) != 0;
    std::int64_t steps = 0;
    for (auto _ : state) {
        const RunResult result = runMachineToEnd(m, options);
        if (result.end != EndOfRun::StepLimit) {
            state.SkipWithError("the counter did not run to its limit");
            break;
        }
        steps += result.steps;
        benchmark::DoNotOptimize(result.head);
    }
    state.SetItemsProcessed(steps);
}
BENCHMARK(BM_RunToTheLimit)->ArgName("cycles")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
