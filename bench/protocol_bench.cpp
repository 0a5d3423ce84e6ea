// The protocol store: appending a step's lines costs the same at the start as after seven
// million lines, reading a line back is cheap wherever it is, and a step takes a few bytes.
#include "core/numbers.h"
#include "core/protocol.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>

namespace {

// The seven lines of a moving step, as the read phase writes them.
void appendStep(bandomat::Protocol& p, std::int64_t step) {
    p.append("");
    p.append("Schritt Nr." + bandomat::numberText(step));
    p.append("Aktueller Zustand:  1");
    p.append("Gelesenes Zeichen: 1");
    p.append("Druckbefehl: 1");
    p.append("Zugbefehl: rechts. ");
    p.append("Neuer Zustand: 1");
}

constexpr int kLinesPerStep = 7;

// Appends one step per iteration to a protocol that already holds range(0) lines. Besides the
// mean the slowest single step is reported, which a store that moves its contents would show.
void BM_AppendStep(benchmark::State& state) {
    bandomat::Protocol p;
    std::int64_t step = 0;
    while (p.lineCount() < static_cast<std::size_t>(state.range(0))) {
        appendStep(p, ++step);
    }
    double slowest = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        appendStep(p, ++step);
        const std::chrono::duration<double, std::micro> took =
            std::chrono::steady_clock::now() - start;
        slowest = std::max(slowest, took.count());
    }
    state.SetItemsProcessed(state.iterations() * kLinesPerStep);
    state.counters["slowest_step_us"] = slowest;
    state.counters["lines_at_start"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_AppendStep)->Arg(0)->Arg(7'000'000)->Iterations(100'000);

// Memory of the protocol after range(0) steps, per step.
void BM_MemoryPerStep(benchmark::State& state) {
    const auto steps = state.range(0);
    std::size_t bytes = 0;
    for (auto _ : state) {
        bandomat::Protocol p;
        for (std::int64_t s = 1; s <= steps; ++s) {
            appendStep(p, s);
        }
        bytes = p.memoryBytes();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes_per_step"] = static_cast<double>(bytes) / static_cast<double>(steps);
    state.counters["bytes_per_line"] =
        static_cast<double>(bytes) / static_cast<double>(steps * kLinesPerStep);
}
BENCHMARK(BM_MemoryPerStep)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// Reading back lines near the end of a protocol of range(0) lines, as the pane does when it
// draws the lines in view.
void BM_ReadLine(benchmark::State& state) {
    bandomat::Protocol p;
    std::int64_t step = 0;
    while (p.lineCount() < static_cast<std::size_t>(state.range(0))) {
        appendStep(p, ++step);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string l = p.line(p.lineCount() - 1 - i % 64);
        benchmark::DoNotOptimize(l.data());
        ++i;
    }
}
BENCHMARK(BM_ReadLine)->Arg(7)->Arg(7'000'000);

} // namespace

BENCHMARK_MAIN();
