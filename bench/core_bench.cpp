// Speed of the step decisions: one read and react pair over a Machine (the protocol lines are
// built but dropped), and the view values of a re-centring.
#include "bench/read_react_pairs.h"
#include "core/headless_run.h"
#include "core/tape_view.h"
#include "tests/support/rules.h"

#include <benchmark/benchmark.h>

namespace {

using namespace bandomat;

using test_support::setRule;

// A machine that never halts and stays on cells 50 and 51: every step reads, prints, changes
// state and moves.
void pingPong(Machine& m) {
    m.states = 2;
    setRule(m, 1, 0, "1", "R", "2");
    setRule(m, 1, 1, "", "r", "2");
    setRule(m, 2, 0, "", "L", "1");
    setRule(m, 2, 1, "1", "L", "1");
}

void BM_ReadReactPair(benchmark::State& state) {
    Machine m;
    pingPong(m);
    bench::timeReadReactPairs(state, m);
}
BENCHMARK(BM_ReadReactPair);

void BM_ReadReactPairKeepingTheProtocol(benchmark::State& state) {
    Machine m;
    pingPong(m);
    HeadlessRun run(m);
    for (auto _ : state) {
        run.step();
        if (run.protocol.size() > 70000) {
            run.protocol.clear();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadReactPairKeepingTheProtocol);

void BM_ScrollValues(benchmark::State& state) {
    const int view = static_cast<int>(state.range(0));
    const int head = static_cast<int>(state.range(1));
    std::size_t passes = 0;
    for (auto _ : state) {
        const auto values = scrollValues(view, head);
        passes = values.size();
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["passes"] = static_cast<double>(passes);
}
BENCHMARK(BM_ScrollValues)->Args({256, 61})->Args({256, 40})->Args({2300, 50});

} // namespace

BENCHMARK_MAIN();
