// The cost of one step of the headless machine: HeadlessRun's read and react phases of the
// machine core_bench's BM_ReadReactPair runs (four rules, head on cells 50 and 51, every step
// reads, prints, changes state and moves), a fixed number of times, so that under callgrind
// Ir / pairs is the cost of one pair (instrumentation is on only around the pairs):
//
//     valgrind --tool=callgrind --collect-atstart=no bench/headless_step_cost 20000
//     valgrind --tool=callgrind --collect-atstart=no bench/headless_step_cost 20000 --protocol
//
// Without valgrind it prints the time a pair; --protocol keeps the protocol lines.
#include "core/headless_run.h"
#include "tests/support/rules.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using namespace bandomat;

using test_support::setRule;

__attribute__((noinline)) void stepPairs(HeadlessRun& run, long pairs) {
    for (long i = 0; i < pairs; ++i) {
        run.step();
        if (run.protocol.size() > 70000) {
            run.protocol.clear();
        }
    }
}

} // namespace

int main(int argc, char* argv[]) {
    const long pairs = argc > 1 ? std::atol(argv[1]) : 1000000;
    Machine m;
    m.states = 2;
    setRule(m, 1, 0, "1", "R", "2");
    setRule(m, 1, 1, "", "r", "2");
    setRule(m, 2, 0, "", "L", "1");
    setRule(m, 2, 1, "1", "L", "1");
    HeadlessRun run(m);
    run.keepProtocol = argc > 2 && std::strcmp(argv[2], "--protocol") == 0;
    stepPairs(run, 100);

    using Steady = std::chrono::steady_clock;
    const Steady::time_point t0 = Steady::now();
    CALLGRIND_TOGGLE_COLLECT;
    stepPairs(run, pairs);
    CALLGRIND_TOGGLE_COLLECT;
    const Steady::time_point t1 = Steady::now();
    if (run.engine.Fehler || run.engine.Abbruch) {
        std::fprintf(stderr, "the machine stopped\n");
        return 1;
    }
    std::printf("%ld read+react pairs%s: %.1f ns a pair\n", pairs,
                run.keepProtocol ? " keeping the protocol" : "",
                std::chrono::duration<double, std::nano>(t1 - t0).count() /
                    static_cast<double>(pairs));
    return 0;
}
