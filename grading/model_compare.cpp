// A class compared with a model solution on every word up to a length, in shortlex order.
#include "grading/model_compare.h"

#include "files/tape_word.h"
#include "grading/machine_input.h"
#include "grading/parallel_runs.h"
#include "grading/written_part.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <numeric>

namespace bandomat::grading {

namespace {

// Runs a model machine and a class's machine files on the same words and tallies, length by
// length, where their results agree. compareWithModel drives it: the files are read first, then
// ShortlexBlocks hands out blocks of words, ModelRuns fills in what the model gives, and the
// pupils are compared with that in parallel. While pupils are compared the block is just read and
// each task writes to its own Pupil, so no lock is needed there; the pool inside ModelRuns has one
// because its parts share it. RunCancelled, thrown out of a run, leaves every machine not checked.
// The share and text functions work on the finished tallies.
WordRun wordRun(WordRuns& runs, const std::vector<std::string>& word, std::int64_t maxSteps,
                const std::atomic<bool>* cancelled) {
    WordRunResult result = runs.run(word, maxSteps, true, cancelled);
    // Taken before the next line moves the ending out of `result`. The cast there keeps just the
    // RunEnding part, so the rest of the result does not pile up for thousands of words.
    std::string written = writtenPart(result);
    return {std::move(static_cast<RunEnding&>(result)), std::move(written)};
}

} // namespace

std::vector<std::string> inputSymbols(const MachineAccess& model) {
    std::vector<std::string> symbols;
    for (int p = 1; p < model.symbolCount(); ++p) {
        const std::string symbol = model.alphabet(p);
        // The first occurrence fixes a symbol's place, and this order becomes the symbol order of
        // the shortlex words.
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

// The form is checked before the alphabet, because the second check needs the split symbols. For a
// model with 1 and 0, the text "11" fails the first check and "1x" the second, which names x.
std::string symbolsProblem(const MachineAccess& model, const std::string& text) {
    const auto symbols = symbolsOfText(text);
    if (!symbols) {
        return "Zeichen: jedes Zeichen einmal, ohne „_“, etwa 10.";
    }
    const auto outside = symbolOutsideAlphabet(model, *symbols);
    if (!outside) {
        return {};
    }
    std::string alphabet;
    for (const std::string& symbol : inputSymbols(model)) {
        alphabet += (alphabet.empty() ? "" : ", ") + symbol;
    }
    return "Zeichen: „" + *outside + "“ gehört nicht zum Alphabet des Musters (" + alphabet + ").";
}

int defaultMaxLength(std::size_t symbolCount, std::size_t maxWords) {
    // Without this exit `ofLength` would become 0, the total would stay at 1, and the length would
    // climb to kMaxWordCells although the empty word is the one word there is.
    if (symbolCount == 0) {
        return 0;
    }
    std::size_t total = 1; // the empty word
    std::size_t ofLength = 1;
    int length = 0;
    // The bound matters for a single symbol, where a length adds one word and the word limit is
    // reached very late.
    while (length < kMaxWordCells) {
        ofLength *= symbolCount;
        // Tested before the length is accepted, so a length is taken whole or not at all. With 2
        // symbols and 50,000 words, length 14 brings the total to 32,767; length 15 would make it
        // 65,535, so the result is 14.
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
        // Fixed before the inner loops append, so that just the words of the previous length are
        // extended. Extending them in order keeps shortlex order: for 1, 0 the list grows as
        // empty, 1, 0, 11, 10, 01, 00.
        const std::size_t to = words.size();
        for (std::size_t w = from; w < to; ++w) {
            for (const std::string& symbol : symbols) {
                // A copy, not a reference: the push_back below can reallocate `words`.
                std::vector<std::string> longer = words[w];
                longer.push_back(symbol);
                words.push_back(std::move(longer));
            }
        }
        from = to;
    }
    return words;
}

std::int64_t shortlexWordCount(std::size_t count, int maxLength) {
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    const auto k = static_cast<std::int64_t>(count);
    std::int64_t total = 1; // the empty word
    std::int64_t ofLength = 1;
    for (int length = 1; length <= maxLength && k > 0; ++length) {
        // Tested by division before multiplying, since signed overflow is undefined. The loop
        // condition k > 0 also keeps this division from dividing by zero. A count that does not
        // fit is reported as the largest value; 3 symbols up to length 2 give 1 + 3 + 9 = 13.
        if (ofLength > kMost / k) {
            return kMost;
        }
        ofLength *= k;
        if (total > kMost - ofLength) {
            return kMost;
        }
        total += ofLength;
    }
    return total;
}

// Keeps a reference to `symbols`, so the caller's vector must outlive this object and stay
// unchanged. The digits start empty, which stands for the empty word.
ShortlexBlocks::ShortlexBlocks(const std::vector<std::string>& symbols, int maxLength)
    : symbols_(symbols), maxLength_(maxLength) {}

// Writes the pending word first and then steps on, so `done_` speaks of the word after the one
// just written. With no symbols, the first call still yields the empty word and the second returns
// false.
bool ShortlexBlocks::next(std::vector<std::vector<std::string>>& block, std::size_t count) {
    std::size_t made = 0;
    for (; made < count && !done_; ++made) {
        // The block grows just where it is too short; the resize at the end cuts what a shorter
        // last block leaves over.
        if (made == block.size()) {
            block.emplace_back();
        }
        std::vector<std::string>& cells = block[made];
        cells.resize(digits_.size());
        for (std::size_t c = 0; c < digits_.size(); ++c) {
            cells[c] = symbols_[digits_[c]];
        }
        // The next word: the last symbol one on, with a carry to the left; past the last word
        // of a length comes the first of the next.
        std::size_t c = digits_.size();
        // With symbols 1, 0 the word 10 has digits {0, 1}: the last digit reaches 2 and becomes 0,
        // the carry raises the first to 1, and {1, 0} is the word 01. The loop stops at the first
        // digit that does not overflow.
        while (c > 0 && ++digits_[c - 1] == symbols_.size()) {
            digits_[--c] = 0;
        }
        // Reached when the carry runs off the left end, as from {1, 1}, and also right after the
        // empty word, which has no digit to raise. With no symbols the new digit 0 would index
        // nothing; `done_` keeps it from being read.
        if (c == 0) {
            digits_.assign(digits_.size() + 1, 0);
            done_ = symbols_.empty() || static_cast<int>(digits_.size()) > maxLength_;
        }
    }
    block.resize(made);
    return made > 0;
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
    // A model that took 30 steps gives 3,000, so the floor of 10,000 applies; one that took 250
    // steps gives 25,000.
    return std::max<std::int64_t>(10'000, 100 * model.steps);
}

// Puts the model's run into an Expectation and lets `meets` judge the machine's run by it. The
// head's place is filled in just when it is to be compared.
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
    // WordRuns takes its symbols at construction, so the distinct cells of the words are collected
    // first. One WordRuns then serves the whole list, one word after the other.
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

double MachineComparison::share() const {
    double sum = 0;
    int lengths = 0;
    for (std::size_t l = 0; l < comparedOfLength.size(); ++l) {
        // Skipping a length without compared words avoids a division by zero and keeps it out of
        // the mean. Agreement on 1 of 1, 1 of 2 and 1 of 4 words gives (1 + 0.5 + 0.25) / 3, about
        // 0.583, whereas 3 of 7 words taken together would be about 0.429.
        if (comparedOfLength[l] > 0) {
            sum +=
                static_cast<double>(agreedOfLength[l]) / static_cast<double>(comparedOfLength[l]);
            ++lengths;
        }
    }
    return lengths == 0 ? 0.0 : sum / lengths;
}

ShareFraction shareFraction(const MachineComparison& machine) {
    constexpr std::int64_t kLargest = 1'000'000'000;
    // The mean of a_l / c_l over n lengths is (sum of a_l x (L / c_l)) / (n x L), L the least
    // common multiple of the c_l.
    std::int64_t common = 1;
    std::int64_t lengths = 0;
    bool exact = true;
    for (const std::int64_t c : machine.comparedOfLength) {
        if (c > 0) {
            ++lengths;
            // Dividing by the common divisor first keeps the intermediate value no larger than the
            // result. After a break `lengths` is incomplete, but then it serves just the zero test
            // below.
            common = common / std::gcd(common, c) * c;
            if (common > kLargest) {
                exact = false;
                break;
            }
        }
    }
    if (lengths == 0) {
        return {0, 1};
    }
    // Says that common x lengths is at most kLargest without forming the product. For 1 of 1, 1 of
    // 2 and 1 of 4 words, `common` is 4 and the denominator 12; the numerator is 4 + 2 + 1 = 7.
    // The fraction is not reduced, so full agreement there reads 12/12.
    if (exact && common <= kLargest / lengths) {
        ShareFraction share{0, common * lengths};
        for (std::size_t l = 0; l < machine.comparedOfLength.size(); ++l) {
            if (machine.comparedOfLength[l] > 0) {
                share.numerator +=
                    machine.agreedOfLength[l] * (common / machine.comparedOfLength[l]);
            }
        }
        return share;
    }
    return {static_cast<std::int64_t>(std::llround(machine.share() * kLargest)), kLargest};
}

std::string comparedText(const ModelComparison& comparison) {
    std::string symbols;
    for (const std::string& symbol : comparison.symbols) {
        symbols += (symbols.empty() ? "" : ", ") + symbol;
    }
    return "Wörter bis Länge " + std::to_string(comparison.maxLength) + " über " + symbols +
           (comparison.head ? "; Kopf verglichen" : "; Kopf nicht verglichen") +
           (comparison.maxSteps ? "; Schrittgrenze " + std::to_string(*comparison.maxSteps)
                                : std::string("; Schrittgrenze je Wort 100-mal die Schritte des "
                                              "Musters, mindestens 10000"));
}

std::string nothingComparedReason(const ModelComparison& comparison) {
    if (comparison.words > 0) {
        return {};
    }
    // With no word compared, `leftOut` counts the words run. It is 1 when the empty word was the
    // only one, as with a maximum length of 0, and German then needs the singular.
    const std::string all = comparison.leftOut == 1
                                ? std::string("dem einen Wort")
                                : "allen " + std::to_string(comparison.leftOut) + " Wörtern";
    return "Kein Wort verglichen: Das Muster endet auf " + all + " bis Länge " +
           std::to_string(comparison.maxLength) +
           " mit einer Stop-Meldung oder am Bandende, es gibt nichts zu bewerten";
}

// An unreadable or unchecked machine prevents agreement, as does a submission without a machine. A
// readable machine with no compared word passes, as 0 equals 0; nothingComparedReason tells that
// case apart.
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

namespace {

// A block's words at a time: about a megabyte of words and runs, and long enough that the
// threads seldom wait for each other at its end.
constexpr std::size_t kBlockWords = 8192;
// The model's runs of a block are shared out in parts of this many words.
constexpr std::size_t kModelPart = 512;

// A machine file being compared: its result so far and its runs with the decisions kept from
// word to word and from block to block.
struct Pupil {
    MachineComparison result;
    std::unique_ptr<WordRuns> runs; // none before the file is read, or for an unreadable file
};

// The words of one block and the model's run of each.
struct Block {
    std::vector<std::vector<std::string>> words;
    std::vector<WordRun> expected;
    std::int64_t first = 0; // the index of its first word
};

// The model's runs of a block, shared out in parts; each part takes a WordRuns of the model
// from the pool (the decisions kept from part to part) and gives it back.
class ModelRuns {
public:
    ModelRuns(const Machine& model, const std::vector<std::string>& symbols, std::int64_t maxSteps)
        : model_(model), symbols_(symbols), maxSteps_(maxSteps) {}

    void run(Block& block, unsigned threads, const std::atomic<bool>* cancelled) {
        // Sized before the parts start: they write to separate elements, and nothing may
        // reallocate the vector meanwhile.
        block.expected.resize(block.words.size());
        // Rounded up, so a short rest gets its own part: 8,192 words make 16 parts, 513 words make
        // two, the second with one word.
        const std::size_t parts = (block.words.size() + kModelPart - 1) / kModelPart;
        forEachInParallel(parts, threads, [&](std::size_t part) {
            std::unique_ptr<WordRuns> runs = take();
            const std::size_t end = std::min(block.words.size(), (part + 1) * kModelPart);
            for (std::size_t w = part * kModelPart; w < end; ++w) {
                block.expected[w] = wordRun(*runs, block.words[w], maxSteps_, cancelled);
            }
            // A cancelled run throws past this line; its WordRuns is then destroyed instead of
            // returned to the pool.
            give(std::move(runs));
        });
    }

private:
    // Makes a new WordRuns just when the pool is empty, so without a thrown run there are no more
    // of them than parts that were under way at once. Taking it out of the pool leaves a part as
    // its sole user until `give`.
    std::unique_ptr<WordRuns> take() {
        const std::lock_guard<std::mutex> lock(guard_);
        if (pool_.empty()) {
            return std::make_unique<WordRuns>(model_, symbols_);
        }
        std::unique_ptr<WordRuns> runs = std::move(pool_.back());
        pool_.pop_back();
        return runs;
    }
    void give(std::unique_ptr<WordRuns> runs) {
        const std::lock_guard<std::mutex> lock(guard_);
        pool_.push_back(std::move(runs));
    }

    // The model and the symbols are held by reference and must outlive this object, since `take`
    // may still need them in a later block.
    const Machine& model_;
    const std::vector<std::string>& symbols_;
    std::int64_t maxSteps_;
    std::mutex guard_;
    std::vector<std::unique_ptr<WordRuns>> pool_;
};

bool isCancelled(const std::atomic<bool>* cancelled) {
    // A null pointer means that the work cannot be called off. Relaxed order is enough, as the
    // flag announces no other data.
    return cancelled != nullptr && cancelled->load(std::memory_order_relaxed);
}

// A machine file read, or its reason.
void readPupil(Pupil& pupil, const ModelComparison& comparison, const UnpackedMachines* unpacked) {
    MachineComparison& m = pupil.result;
    const MachineInput input = loadMachine(m.path, unpacked);
    if (!input.machine) {
        m.error = input.error;
        // An unreadable file is settled here: it counts as checked, keeps its reason, and gets no
        // runs, which makes compareBlock pass over it.
        m.checked = true;
        return;
    }
    m.readable = true;
    // Sized after `wordsOfLength`, so the caller must have set that up before files are read.
    // compareBlock indexes both vectors by word length.
    m.agreedOfLength.assign(comparison.wordsOfLength.size(), 0);
    m.comparedOfLength.assign(comparison.wordsOfLength.size(), 0);
    pupil.runs = std::make_unique<WordRuns>(*input.machine, comparison.symbols);
}

// A machine's runs on a block's words. Throws RunCancelled once `cancelled` is set.
void compareBlock(Pupil& pupil, const Block& block, const CompareOptions& options,
                  const std::atomic<bool>* cancelled) {
    MachineComparison& m = pupil.result;
    if (!pupil.runs) {
        return;
    }
    // A negative number of examples counts as 0, so the shortest counterexample is still kept; 2
    // examples keep 3.
    const std::size_t kept = 1 + static_cast<std::size_t>(std::max(options.examples, 0));
    for (std::size_t w = 0; w < block.words.size(); ++w) {
        const WordRun& model = block.expected[w];
        // compareWithModel counts `words` by this same test. The two must stay alike, or a
        // machine's `compared` would no longer match the comparison's word count.
        if (!halted(model.run) && !neverHalted(model.run)) {
            continue; // left out: the model itself ends with a Stop line or a tape end
        }
        if (isCancelled(cancelled)) {
            throw RunCancelled();
        }
        const std::vector<std::string>& word = block.words[w];
        const WordRun got =
            wordRun(*pupil.runs, word, machineBudget(model.run, options), cancelled);
        // Counted after the run, so a word whose run throws adds nothing.
        ++m.compared;
        ++m.comparedOfLength[word.size()];
        m.steps += got.run.steps;
        if (agrees(model, got, options.head)) {
            ++m.agreed;
            ++m.agreedOfLength[word.size()];
        } else if (m.counterexamples.size() < kept) {
            m.counterexamples.push_back({wordText(word), model, got});
        }
    }
}

} // namespace

ModelComparison compareWithModel(const Machine& model, const std::vector<std::string>& paths,
                                 const CompareOptions& options, const CompareProgress& progress,
                                 const UnpackedMachines* unpacked) {
    ModelComparison comparison;
    comparison.symbols = options.symbols.empty() ? inputSymbols(model) : options.symbols;
    comparison.maxLength = options.maxLength.value_or(defaultMaxLength(comparison.symbols.size()));
    // One place more than the maximum length, for the empty word. It has to stand before
    // readPupil, which takes its sizes from here.
    comparison.wordsOfLength.assign(static_cast<std::size_t>(comparison.maxLength) + 1, 0);
    comparison.head = options.head;
    comparison.maxSteps = options.maxSteps;
    const std::int64_t all = shortlexWordCount(comparison.symbols.size(), comparison.maxLength);

    // Given its full size now, so that the parallel tasks each work on an element that does not
    // move.
    std::vector<Pupil> pupils(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        pupils[i].result.path = paths[i];
    }
    const auto calledOff = [&] {
        // No machine was handed over: every one stays not checked.
        comparison.machines.clear();
        for (const std::string& path : paths) {
            comparison.machines.emplace_back().path = path;
        }
        return comparison;
    };

    forEachInParallel(pupils.size(), options.threads,
                      [&](std::size_t i) { readPupil(pupils[i], comparison, unpacked); });

    ModelRuns modelRuns(model, comparison.symbols, options.modelMaxSteps);
    ShortlexBlocks words(comparison.symbols, comparison.maxLength);
    Block block;
    // Several pupils' tasks may set this at once, hence atomic. Their exceptions are caught inside
    // the task and turned into this flag.
    std::atomic<bool> cancelledInARun{false};
    while (words.next(block.words, kBlockWords)) {
        try {
            modelRuns.run(block, options.threads, progress.cancelled);
        } catch (const RunCancelled&) {
            return calledOff();
        }
        for (std::size_t w = 0; w < block.words.size(); ++w) {
            if (halted(block.expected[w].run) || neverHalted(block.expected[w].run)) {
                ++comparison.words;
                ++comparison.wordsOfLength[block.words[w].size()];
            } else {
                ++comparison.leftOut;
            }
        }
        forEachInParallel(pupils.size(), options.threads, [&](std::size_t i) {
            try {
                compareBlock(pupils[i], block, options, progress.cancelled);
            } catch (const RunCancelled&) {
                cancelledInARun = true;
            }
        });
        // The flag itself is asked too: it may have been set after the last run ended, or in a
        // block where no machine had anything to run.
        if (cancelledInARun || isCancelled(progress.cancelled)) {
            return calledOff();
        }
        // The index of the next block's first word is also the number of words done, which is what
        // the progress call reports.
        block.first += static_cast<std::int64_t>(block.words.size());
        if (progress.wordsDone) {
            progress.wordsDone(block.first, all);
        }
    }

    if (progress.wordsKnown) {
        // The machines list is still empty here; the receiver gets the settings and the word
        // counts.
        progress.wordsKnown(comparison);
    }
    comparison.machines.reserve(pupils.size());
    // Handed over one by one; once called off, the machines not yet handed over stay not
    // checked, so that the result says what a caller was shown.
    for (Pupil& pupil : pupils) {
        if (isCancelled(progress.cancelled)) {
            pupil.result = MachineComparison();
            // One machine is appended per pass, so the current size is this pupil's index. The
            // replaced result keeps just its path.
            pupil.result.path = paths[comparison.machines.size()];
        } else {
            pupil.result.checked = true;
        }
        comparison.machines.push_back(std::move(pupil.result));
        if (progress.machineDone && comparison.machines.back().checked) {
            progress.machineDone(comparison.machines.size() - 1, comparison.machines.back());
        }
    }
    return comparison;
}

} // namespace bandomat::grading
