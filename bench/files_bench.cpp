// Speed of the machine-file writer and reader on the worked example (N = 3, M = 1, "1" on tape
// cells 50 to 52), and on a file whose cells all hold quoted, non-ASCII texts.
#include "files/tur_reader.h"
#include "files/tur_writer.h"

#include <benchmark/benchmark.h>

namespace {

using bandomat::Column;
using bandomat::MachineFile;

MachineFile workedExample() {
    MachineFile m;
    m.symbolCountText = " 3";
    m.stateCountText = " 1";
    for (int p = 0; p < bandomat::kAlphabetPositions; ++p) {
        m.alphabet[p] = std::string(bandomat::kStartAlphabet[p]);
    }
    // Rows lie state after state, so the remainder is the row's place within its state: row
    // kRowsPerState + 1 reads alphabet[1], just as row 1 does. Every state's block is filled,
    // although the state count is 1.
    for (int r = 0; r < bandomat::kRuleRows; ++r) {
        m.rows[r][static_cast<int>(Column::Read)] = m.alphabet[r % bandomat::kRowsPerState];
    }
    // Row 0 gets no next state; row 1 moves right and stays in state 1.
    m.rows[0][static_cast<int>(Column::Print)] = "1";
    m.rows[0][static_cast<int>(Column::Move)] = "S";
    m.rows[1][static_cast<int>(Column::Print)] = "1";
    m.rows[1][static_cast<int>(Column::Move)] = "R";
    m.rows[1][static_cast<int>(Column::NextState)] = "1";
    for (int k = 50; k <= 52; ++k) {
        m.tape[k] = "1";
    }
    return m;
}

MachineFile quotedTexts() {
    MachineFile m = workedExample();
    // Overwrites the read column too, so only the alphabet and the two count texts survive from
    // the worked example.
    for (auto& row : m.rows) {
        for (std::string& cell : row) {
            cell = "Größe, 02";
        }
    }
    for (std::string& cell : m.tape) {
        cell = " €";
    }
    return m;
}

// The machine is built by the caller before the loop, so an iteration times the formatting and the
// release of its result.
void formatFile(benchmark::State& state, const MachineFile& machine) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(bandomat::formatMachineFile(machine));
    }
}

void parseFile(benchmark::State& state, const MachineFile& machine) {
    // Formatted once, outside the timed loop, so the reader's input is exactly what the writer
    // produces.
    const std::string file = bandomat::formatMachineFile(machine);
    for (auto _ : state) {
        benchmark::DoNotOptimize(bandomat::parseMachineFile(file));
    }
    // Total bytes parsed, which gives a rate comparable between the short and the long file.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

void BM_FormatWorkedExample(benchmark::State& state) {
    formatFile(state, workedExample());
}
void BM_ParseWorkedExample(benchmark::State& state) {
    parseFile(state, workedExample());
}
void BM_FormatQuotedTexts(benchmark::State& state) {
    formatFile(state, quotedTexts());
}
void BM_ParseQuotedTexts(benchmark::State& state) {
    parseFile(state, quotedTexts());
}

BENCHMARK(BM_FormatWorkedExample);
BENCHMARK(BM_ParseWorkedExample);
BENCHMARK(BM_FormatQuotedTexts);
BENCHMARK(BM_ParseQuotedTexts);

} // namespace
