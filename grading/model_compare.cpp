// A class compared with a model solution on every word up to a length, in shortlex order.
#include "grading/model_compare.h"

#include "files/tape_word.h"
#include "grading/machine_input.h"
#include "grading/parallel_runs.h"
#include "grading/written_part.h"

#include <algorithm>

namespace bandomat::grading {

namespace {

WordRun wordRun(WordRuns& runs, const std::vector<std::string>& word, std::int64_t maxSteps,
                const std::atomic<bool>* cancelled) {
    WordRunResult result = runs.run(word, maxSteps, true, cancelled);
    std::string written = writtenPart(result);
    return {std::move(static_cast<RunEnding&>(result)), std::move(written)};
}

MachineComparison compareFile(const std::vector<std::vector<std::string>>& words,
                              const std::vector<WordRun>& expected, const std::string& path,
                              const std::vector<std::string>& symbols,
                              const CompareOptions& options, const std::atomic<bool>* cancelled) {
    MachineComparison comparison;
    comparison.path = path;
    if (cancelled != nullptr && cancelled->load(std::memory_order_relaxed)) {
        return comparison; // not checked
    }
    const MachineInput input = loadMachine(path);
    if (!input.machine) {
        comparison.error = input.error;
        comparison.checked = true;
        return comparison;
    }
    comparison.readable = true;
    WordRuns runs(*input.machine, symbols); // the decisions kept from word to word
    const std::size_t kept = 1 + static_cast<std::size_t>(std::max(options.examples, 0));
    for (std::size_t w = 0; w < words.size(); ++w) {
        if (cancelled != nullptr && cancelled->load(std::memory_order_relaxed)) {
            MachineComparison notFinished;
            notFinished.path = path;
            return notFinished;
        }
        const WordRun& model = expected[w];
        if (!halted(model.run) && !neverHalted(model.run)) {
            continue; // left out: the model itself ends with a Stop line or a tape end
        }
        WordRun got;
        try {
            got = wordRun(runs, words[w], machineBudget(model.run, options), cancelled);
        } catch (const RunCancelled&) {
            MachineComparison notFinished;
            notFinished.path = path;
            return notFinished;
        }
        ++comparison.compared;
        comparison.steps += got.run.steps;
        if (agrees(model, got, options.head)) {
            ++comparison.agreed;
        } else if (comparison.counterexamples.size() < kept) {
            comparison.counterexamples.push_back({wordText(words[w]), model, got});
        }
    }
    comparison.checked = true;
    return comparison;
}

} // namespace

std::vector<std::string> inputSymbols(const MachineAccess& model) {
    std::vector<std::string> symbols;
    for (int p = 1; p < model.symbolCount(); ++p) {
        const std::string symbol = model.alphabet(p);
        if (!symbol.empty() && std::find(symbols.begin(), symbols.end(), symbol) == symbols.end()) {
            symbols.push_back(symbol);
        }
    }
    return symbols;
}

std::optional<std::vector<std::string>> symbolsOfText(const std::string& text) {
    const std::optional<std::vector<std::string>> cells = tapeWordCells(text);
    if (text.empty() || !cells) {
        return std::nullopt;
    }
    std::vector<std::string> symbols;
    for (const std::string& cell : *cells) {
        if (cell.empty() || std::find(symbols.begin(), symbols.end(), cell) != symbols.end()) {
            return std::nullopt; // "_" or a symbol twice
        }
        symbols.push_back(cell);
    }
    return symbols;
}

std::optional<std::string> symbolOutsideAlphabet(const MachineAccess& model,
                                                 const std::vector<std::string>& symbols) {
    const std::vector<std::string> alphabet = inputSymbols(model);
    for (const std::string& symbol : symbols) {
        if (std::find(alphabet.begin(), alphabet.end(), symbol) == alphabet.end()) {
            return symbol;
        }
    }
    return std::nullopt;
}

int defaultMaxLength(std::size_t symbolCount, std::size_t maxWords) {
    if (symbolCount == 0) {
        return 0;
    }
    std::size_t total = 1; // the empty word
    std::size_t ofLength = 1;
    int length = 0;
    while (length < kMaxWordCells) {
        ofLength *= symbolCount;
        if (total + ofLength > maxWords) {
            break;
        }
        total += ofLength;
        ++length;
    }
    return length;
}

std::vector<std::vector<std::string>> shortlexWords(const std::vector<std::string>& symbols,
                                                    int maxLength) {
    std::vector<std::vector<std::string>> words = {{}};
    std::size_t from = 0; // the first word of the last length
    for (int length = 1; length <= maxLength && !symbols.empty(); ++length) {
        const std::size_t to = words.size();
        for (std::size_t w = from; w < to; ++w) {
            for (const std::string& symbol : symbols) {
                std::vector<std::string> longer = words[w];
                longer.push_back(symbol);
                words.push_back(std::move(longer));
            }
        }
        from = to;
    }
    return words;
}

std::string wordText(const std::vector<std::string>& cells) {
    std::string text;
    for (const std::string& cell : cells) {
        text += cell;
    }
    return text.empty() ? std::string("_") : text;
}

std::int64_t machineBudget(const RunEnding& model, const CompareOptions& options) {
    if (options.maxSteps) {
        return *options.maxSteps;
    }
    return std::max<std::int64_t>(10'000, 100 * model.steps);
}

bool agrees(const WordRun& model, const WordRun& machine, bool head) {
    Expectation expected;
    expected.mustNotHalt = neverHalted(model.run);
    expected.written = model.written;
    if (head) {
        expected.head = model.run.head;
    }
    return meets(expected, machine.run, machine.written);
}

std::vector<WordRun> modelRuns(const Machine& machine,
                               const std::vector<std::vector<std::string>>& words,
                               std::int64_t maxSteps, const std::atomic<bool>* cancelled) {
    std::vector<std::string> texts;
    for (const auto& word : words) {
        for (const std::string& cell : word) {
            if (std::find(texts.begin(), texts.end(), cell) == texts.end()) {
                texts.push_back(cell);
            }
        }
    }
    WordRuns model(machine, texts);
    std::vector<WordRun> runs;
    runs.reserve(words.size());
    for (const auto& word : words) {
        runs.push_back(wordRun(model, word, maxSteps, cancelled));
    }
    return runs;
}

std::string nothingComparedReason(const ModelComparison& comparison) {
    if (comparison.words > 0) {
        return {};
    }
    const std::string all = comparison.leftOut == 1
                                ? std::string("dem einen Wort")
                                : "allen " + std::to_string(comparison.leftOut) + " Wörtern";
    return "Kein Wort verglichen: Das Muster endet auf " + all + " bis Länge " +
           std::to_string(comparison.maxLength) +
           " mit einer Stop-Meldung oder am Bandende, es gibt nichts zu bewerten";
}

bool ModelComparison::allAgree() const {
    return withoutMachine.empty() &&
           std::all_of(machines.begin(), machines.end(), [](const MachineComparison& m) {
               return m.checked && m.readable && m.agreed == m.compared;
           });
}

std::size_t ModelComparison::notCheckedCount() const {
    return static_cast<std::size_t>(std::count_if(
        machines.begin(), machines.end(), [](const MachineComparison& m) { return !m.checked; }));
}

ModelComparison compareWithModel(const Machine& model, const std::vector<std::string>& paths,
                                 const CompareOptions& options, const CompareProgress& progress) {
    ModelComparison comparison;
    comparison.symbols = options.symbols.empty() ? inputSymbols(model) : options.symbols;
    comparison.maxLength = options.maxLength.value_or(defaultMaxLength(comparison.symbols.size()));
    const std::vector<std::vector<std::string>> words =
        shortlexWords(comparison.symbols, comparison.maxLength);

    std::vector<WordRun> expected;
    try {
        expected = modelRuns(model, words, options.modelMaxSteps, progress.cancelled);
    } catch (const RunCancelled&) {
        // Called off during the model's runs: no machine is compared.
        for (const std::string& path : paths) {
            comparison.machines.emplace_back().path = path;
        }
        return comparison;
    }
    for (const WordRun& run : expected) {
        if (halted(run.run) || neverHalted(run.run)) {
            ++comparison.words;
        } else {
            ++comparison.leftOut;
        }
    }

    if (progress.wordsKnown) {
        progress.wordsKnown(comparison);
    }
    comparison.machines.resize(paths.size());
    forEachInParallel(paths.size(), options.threads, [&](std::size_t i) {
        comparison.machines[i] =
            compareFile(words, expected, paths[i], comparison.symbols, options, progress.cancelled);
        if (progress.machineDone && !comparison.machines[i].path.empty() &&
            (comparison.machines[i].readable || !comparison.machines[i].error.empty())) {
            progress.machineDone(i, comparison.machines[i]);
        }
    });
    return comparison;
}

} // namespace bandomat::grading
