// Steps a second of a run to the end as bandomat-cli runs it (no protocol), with and without
// the cycle detection, beside two peers: the read and react pair of HeadlessRun (the step the
// run takes its decisions from, done in full at every step) and the floor, a plain loop over a
// rule table and a byte tape with the same cycle check (an incremental hash, one key compare a
// step, a save at every power of two). A repetition runs 10^8 steps of a binary counter:
//
//     build-tests/bench/machine_run_bench --benchmark_repetitions=5
//         --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
//
// (one command line).
#include "bench/read_react_pairs.h"
#include "core/headless_run.h"
#include "core/machine_run.h"
#include "tests/support/rules.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <random>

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

constexpr std::int64_t kRunSteps = 100'000'000;

// One run of 10^8 steps a repetition; the items are steps.
void BM_RunToTheLimit(benchmark::State& state) {
    const Machine m = counter();
    RunOptions options;
    options.maxSteps = kRunSteps;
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
BENCHMARK(BM_RunToTheLimit)
    ->ArgName("cycles")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The floor: the counter's rules as a plain table (symbol 0 blank, 1 "1", 2 "0"), a byte tape,
// and Brent's check as the run makes it.
struct FloorRule {
    std::uint8_t print;
    std::int8_t move; // -1, +1, 0 halts
    std::uint8_t next;
};

std::int64_t floorRun(std::int64_t maxSteps) {
    FloorRule table[3][3] = {};
    table[1][1] = {2, -1, 1};
    table[1][2] = {1, +1, 2};
    table[1][0] = {1, +1, 2};
    table[2][1] = {1, +1, 2};
    table[2][2] = {2, +1, 2};
    table[2][0] = {0, -1, 1};
    std::array<std::uint64_t, kTapeCells> weights{};
    std::mt19937_64 random(1);
    for (auto& w : weights) {
        w = random() | 1u;
    }
    std::uint8_t tape[kTapeCells] = {};
    std::uint8_t savedTape[kTapeCells] = {};
    int savedState = 1;
    int savedHead = kStartHead;
    int state = 1;
    int head = kStartHead;
    std::uint64_t hash = 0;
    auto key = [](std::uint64_t h, int hd, int s) {
        return h ^ ((static_cast<std::uint64_t>(hd) << 4) | static_cast<std::uint64_t>(s));
    };
    std::uint64_t savedKey = key(hash, head, state);
    std::int64_t power = 1;
    std::int64_t distance = 0;
    std::int64_t steps = 0;
    while (steps < maxSteps) {
        const FloorRule& rule = table[state][tape[head]];
        hash += (std::uint64_t{rule.print} - tape[head]) * weights[head];
        tape[head] = rule.print;
        state = rule.next;
        ++steps;
        if (rule.move == 0) {
            break;
        }
        head += rule.move;
        if (head < kFirstHeadCell || head > kLastHeadCell) {
            break;
        }
        ++distance;
        if (key(hash, head, state) == savedKey && head == savedHead && state == savedState &&
            std::memcmp(tape, savedTape, kTapeCells) == 0) {
            break;
        }
        if (distance == power) {
            std::memcpy(savedTape, tape, kTapeCells);
            savedState = state;
            savedHead = head;
            savedKey = key(hash, head, state);
            power *= 2;
            distance = 0;
        }
    }
    benchmark::DoNotOptimize(head);
    return steps;
}

void BM_FloorLoop(benchmark::State& state) {
    std::int64_t steps = 0;
    for (auto _ : state) {
        steps += floorRun(kRunSteps);
    }
    state.SetItemsProcessed(steps);
}
BENCHMARK(BM_FloorLoop)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
