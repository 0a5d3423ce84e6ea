// The run to the end: each way a run ends with its step count, state, head and tape, the
// cycles checked against the configurations themselves, the written part of a tape and the
// input word.
#include "core/machine_run.h"
#include "files/machine_conversion.h"
#include "files/tape_word.h"
#include "grading/machine_input.h"
#include "grading/model_compare.h"
#include "grading/written_part.h"
#include "random_machines.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace bandomat {
namespace {

// Runs machines to their end and compares the results with fixed values or with a second, slower
// way of getting them. A machine comes from load or the random generator, may get a new tape
// through putTapeWord, and goes with its RunOptions into runMachineToEnd, whose RunResult is then
// checked. Cycles are checked against configurations rebuilt without the cycle check, and WordRuns
// against a single run of each word. The last tests check the texts made from tapes and the cells
// made from words against literals.
const std::string kMachines = BANDOMAT_CLI_TEST_DIR "/machines/";
const std::string kExamples = BANDOMAT_EXAMPLES_DIR "/";

// A file that can't be read marks the test as failed but does not stop it: the caller goes on with
// a default Machine. ASSERT_TRUE can't stand here, because it returns without a value and this
// function returns one.
Machine load(const std::string& path) {
    grading::MachineInput input = grading::loadMachine(path);
    EXPECT_TRUE(input.machine) << input.error;
    return input.machine ? *input.machine : Machine();
}

// One row of the table below: the input of a run, then what it must give. Rows are filled by
// position, so a new field in the middle shifts the values of every row; the two cycle fields come
// last with defaults so that rows without a cycle can leave them out.
struct EndCase {
    std::string file;
    // Without a value the run starts on the tape stored in the file.
    std::optional<std::string> word; // --tape
    std::int64_t maxSteps;
    bool detectCycles;
    EndOfRun end;
    // Counts the step in which the run ends, also when its move meets the end of the tape.
    std::int64_t steps;
    int state;
    int head;
    // In the notation of writtenPart: an empty cell is _, and so is a wholly empty tape.
    std::string written;
    // The number of the first step of the cycle, counted from 1. In a Cycle row, steps is
    // cycleStart + cycleLength - 1: for hin_und_her.tur 2 + 10 - 1 = 11.
    std::int64_t cycleStart = 0;
    std::int64_t cycleLength = 0;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EndCase. The limit is printed because several rows share a file and differ in it.
void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.file << " " << c.word.value_or("(tape of the file)") << " max " << c.maxSteps;
}

class RunEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(RunEnds, EndStepsStateHeadAndTape) {
    const EndCase& c = GetParam();
    Machine machine = load(c.file);
    if (c.word) {
        // The result is dereferenced unchecked, so a word in the table must be valid UTF-8 and
        // have at most kMaxWordCells characters.
        putTapeWord(machine, *tapeWordCells(*c.word));
    }
    RunOptions options;
    options.maxSteps = c.maxSteps;
    options.detectCycles = c.detectCycles;
    const RunResult result = runMachineToEnd(machine, options);
    // Compared by name so that a failure prints the ends as words.
    EXPECT_EQ(endOfRunName(result.end), endOfRunName(c.end));
    EXPECT_EQ(result.steps, c.steps);
    EXPECT_EQ(result.state, c.state);
    EXPECT_EQ(result.head, c.head);
    EXPECT_EQ(writtenPart(result.tape), c.written);
    // Checked for every row: a run that ends in another way must leave both cycle fields at 0.
    EXPECT_EQ(result.cycleStart, c.cycleStart);
    EXPECT_EQ(result.cycleLength, c.cycleLength);
    // The move that met the end: left at cell 1, right at cell 400.
    if (c.end == EndOfRun::TapeEnd) {
        EXPECT_EQ(moveText(result.tapeEndMove), c.head == kFirstHeadCell ? "L" : "R");
    }
}

// Some numbers worked out: immer_links.tur needs 49 moves from cell 50 to cell 1, and the 50th
// meets the end. A sweep of hin_und_her.tur over n ones and back takes 2 * (n + 1) steps, 10 for
// 1111 and 14 for 111111. Its limits 10 and 1000 both stop 9 steps into a round that began after
// step 1 (999 leaves 9 when divided by 10), so both rows end on cell 50.
INSTANTIATE_TEST_SUITE_P(
    EveryEnd, RunEnds,
    ::testing::Values(
        EndCase{kExamples + "binaer_plus_eins.tur",
                {},
                kDefaultMaxSteps,
                true,
                EndOfRun::Halt,
                8,
                2,
                51,
                "1100"},
        EndCase{kExamples + "binaer_plus_eins.tur", "111", kDefaultMaxSteps, true, EndOfRun::Halt,
                8, 2, 49, "1000"},
        EndCase{kExamples + "biber_3.tur",
                {},
                kDefaultMaxSteps,
                false,
                EndOfRun::Halt,
                14,
                1,
                51,
                "111111"},
        // The halting step itself is the last one counted; its react phase still prints.
        EndCase{kExamples + "stop_zugbefehl.tur",
                {},
                kDefaultMaxSteps,
                true,
                EndOfRun::Stop,
                4,
                1,
                53,
                "110"},
        EndCase{kExamples + "stop_zielzustand.tur",
                {},
                kDefaultMaxSteps,
                true,
                EndOfRun::Stop,
                2,
                2,
                51,
                "111"},
        // From cell 50, 350 moves reach cell 400 and the 351st meets the end.
        EndCase{kMachines + "immer_rechts.tur",
                {},
                kDefaultMaxSteps,
                true,
                EndOfRun::TapeEnd,
                351,
                1,
                400,
                "_"},
        EndCase{kMachines + "immer_links.tur",
                {},
                kDefaultMaxSteps,
                true,
                EndOfRun::TapeEnd,
                50,
                1,
                1,
                "_"},
        // An oscillator between cells 50 and 51: back where it started after two steps.
        EndCase{kMachines + "pendel.tur",
                {},
                kDefaultMaxSteps,
                true,
                EndOfRun::Cycle,
                2,
                1,
                50,
                "_",
                1,
                2},
        // Step 1 turns the 0 into a 1; then the head sweeps over 1111 and back for ever.
        EndCase{kMachines + "hin_und_her.tur",
                {},
                kDefaultMaxSteps,
                true,
                EndOfRun::Cycle,
                11,
                1,
                51,
                "1111",
                2,
                10},
        EndCase{kMachines + "hin_und_her.tur", "011111", kDefaultMaxSteps, true, EndOfRun::Cycle,
                15, 1, 51, "111111", 2, 14},
        EndCase{kMachines + "hin_und_her.tur",
                {},
                1000,
                false,
                EndOfRun::StepLimit,
                1000,
                1,
                50,
                "1111"},
        // A binary counter never repeats a configuration and stays far from the tape's ends:
        // after 200000 steps it has counted to 50004 (binary 1100001101010100).
        EndCase{kMachines + "zaehler.tur",
                {},
                200000,
                true,
                EndOfRun::StepLimit,
                200000,
                2,
                50,
                "1100001101010100"},
        EndCase{kMachines + "zaehler.tur",
                {},
                200000,
                false,
                EndOfRun::StepLimit,
                200000,
                2,
                50,
                "1100001101010100"},
        // A limit below the first repetition: the limit ends the run.
        EndCase{
            kMachines + "hin_und_her.tur", {}, 10, true, EndOfRun::StepLimit, 10, 1, 50, "1111"}));

// The configuration (state, head, tape) after each of the first `count` steps, step by step
// through runs that stop at the limit.
struct Configuration {
    int state;
    int head;
    std::array<std::string, kTapeCells> tape;
    // Compares the whole tape too: only with state, head and each cell alike must the run go on in
    // the same way.
    bool operator==(const Configuration&) const = default;
};

// Entry k is the configuration after k steps and entry 0 the start, so count + 1 entries come
// back. Each k runs again from the start, 820 steps in all for a count of 40. The machine has to
// run for at least count steps: one that ended earlier would give its last configuration again and
// again, which would look like a cycle.
std::vector<Configuration> configurations(const Machine& machine, int count) {
    std::vector<Configuration> out = {{machine.state, machine.head, machine.tapeCells}};
    for (int k = 1; k <= count; ++k) {
        RunOptions options;
        options.maxSteps = k;
        // With the check on, a run would stop at the first repetition instead of at step k, and
        // the reference would rest on the code it is meant to test.
        options.detectCycles = false;
        const RunResult r = runMachineToEnd(machine, options);
        out.push_back({r.state, r.head, r.tape});
    }
    return out;
}

// The first repetition found by comparing every pair of configurations is the one reported.
TEST(Cycles, AreTheFirstRepetitionOfTheConfigurations) {
    for (const std::string& file : {kMachines + "pendel.tur", kMachines + "hin_und_her.tur",
                                    std::string(BANDOMAT_CLI_TEST_DIR "/class/endlos.tur")}) {
        SCOPED_TRACE(file);
        const Machine machine = load(file);
        const std::vector<Configuration> seen = configurations(machine, 40);
        std::int64_t first = -1;
        std::int64_t again = -1;
        // The outer loop goes up through the later index and ends once again is set, since the
        // break leaves only the inner loop. That gives the earliest repetition; the entries before
        // it all differ, so just one a can match.
        for (std::size_t b = 1; b < seen.size() && again < 0; ++b) {
            for (std::size_t a = 0; a < b; ++a) {
                if (seen[a] == seen[b]) {
                    first = static_cast<std::int64_t>(a);
                    again = static_cast<std::int64_t>(b);
                    break;
                }
            }
        }
        // Has to stop the test here: without a repetition within 40 steps first is still -1 and
        // would be used as an index below.
        ASSERT_GE(again, 0);
        const RunResult r = runMachineToEnd(machine);
        EXPECT_EQ(r.end, EndOfRun::Cycle);
        EXPECT_EQ(r.steps, again);
        // first counts the steps done before the cycle, cycleStart names its first step. For
        // hin_und_her.tur entries 1 and 11 are alike, which gives start 2 and length 10.
        EXPECT_EQ(r.cycleStart, first + 1);
        EXPECT_EQ(r.cycleLength, again - first);
        EXPECT_EQ(Configuration({r.state, r.head, r.tape}), seen[static_cast<std::size_t>(first)]);
    }
}

// The protocol comes line by line, as the window's pane shows it.
TEST(Protocol, IsTheWindowsLinesOfEveryStep) {
    std::vector<std::string> lines;
    RunOptions options;
    // Each line is copied into a string, as the view need not stay valid after the call.
    options.protocolLine = [&lines](std::string_view line) { lines.emplace_back(line); };
    const RunResult r = runMachineToEnd(load(kExamples + "stop_zielzustand.tur"), options);
    EXPECT_EQ(r.end, EndOfRun::Stop);
    const std::vector<std::string> expected = {"",
                                               "Schritt Nr. 1",
                                               "Aktueller Zustand:  1",
                                               "Gelesenes Zeichen: 1",
                                               "Druckbefehl: 1",
                                               "Zugbefehl: rechts. ",
                                               "Neuer Zustand: 2",
                                               "",
                                               "Schritt Nr. 2",
                                               "Aktueller Zustand:  2",
                                               "Gelesenes Zeichen: 1",
                                               "Druckbefehl: 1",
                                               "Zugbefehl: rechts. ",
                                               "Stop: Der Zielzustand existiert nicht! "};
    EXPECT_EQ(lines, expected);
    // The stop line takes the place of the new state in the last step and must be the same text in
    // the result, trailing space included.
    EXPECT_EQ(r.stopLine, expected.back());
}

// Many words on one table with the decisions kept from word to word end as the single run of
// each word ends: the random machines and every word up to length 3, with and without the
// cycle check, and a word holding a text outside the alphabet.
TEST(WordRuns, EndAsTheRunOfEachWordOnItsOwn) {
    const std::vector<std::string> texts = {"1", "0", "2", "3", "x"};
    // Four symbols up to length 3 make 1 + 4 + 16 + 64 = 85 words, the empty one included.
    auto words = grading::shortlexWords({"1", "0", "2", "3"}, 3);
    words.push_back({"1", "x", "0"});
    // How often each way to end came up, indexed by the value of EndOfRun.
    std::array<int, 5> ends{};
    const std::vector<MachineFile> files = testing::randomMachines(120, 20270102);
    for (std::size_t index = 0; index < files.size(); ++index) {
        const Machine machine = loadedMachine(files[index]);
        // Made once per machine, outside the loop over the words: only then do later words meet
        // the decisions kept from earlier ones. The two settings of the cycle check also take
        // turns on this one object.
        WordRuns runs(machine, texts);
        for (const auto& word : words) {
            for (const bool cycles : {true, false}) {
                // A fresh copy for each run, so that the single run has nothing left over from the
                // word before.
                Machine start = machine;
                putTapeWord(start, word);
                RunOptions options;
                options.maxSteps = 400;
                options.detectCycles = cycles;
                const RunResult single = runMachineToEnd(start, options);
                // The limit must be the one in options.maxSteps above, or the two runs could end
                // differently for that reason alone.
                const WordRunResult many = runs.run(word, 400, cycles);
                const std::string what = "machine " + std::to_string(index) + ", word " +
                                         grading::wordText(word) + (cycles ? "" : " no cycles");
                ASSERT_EQ(many.end, single.end) << what;
                ASSERT_EQ(many.steps, single.steps) << what;
                ASSERT_EQ(many.state, single.state) << what;
                ASSERT_EQ(many.head, single.head) << what;
                ASSERT_EQ(many.stopLine, single.stopLine) << what;
                ASSERT_EQ(many.tapeEndMove, single.tapeEndMove) << what;
                ASSERT_EQ(many.cycleStart, single.cycleStart) << what;
                ASSERT_EQ(many.cycleLength, single.cycleLength) << what;
                ASSERT_EQ(many.firstWrittenCell, single.firstWrittenCell) << what;
                // An empty tape has a first written cell below 0 and gives an empty vector, as
                // both iterators are then the end. Otherwise the + 1 takes in the last written
                // cell: cells 50 to 52 give three texts.
                const std::vector<std::string> written(
                    single.firstWrittenCell < 0 ? single.tape.end()
                                                : single.tape.begin() + single.firstWrittenCell,
                    single.firstWrittenCell < 0 ? single.tape.end()
                                                : single.tape.begin() + single.lastWrittenCell + 1);
                ASSERT_EQ(many.written, written) << what;
                ++ends[static_cast<int>(single.end)];
            }
        }
    }
    // Guards the comparison itself: if the random machines no longer reached one of the five ends,
    // the test would pass without having tried it.
    for (int end = 0; end < 5; ++end) {
        EXPECT_GT(ends[end], 0) << endOfRunName(static_cast<EndOfRun>(end));
    }
}

TEST(WrittenPart, RunsFromTheFirstToTheLastWrittenCellWithTheHeadMarked) {
    std::array<std::string, kTapeCells> tape;
    EXPECT_EQ(writtenPart(tape), "_");
    EXPECT_EQ(writtenPartWithHead(tape, 50), "[_]");
    tape[50] = "1";
    tape[52] = "0";
    EXPECT_EQ(writtenPart(tape), "1_0");
    EXPECT_EQ(writtenPartWithHead(tape, 51), "1[_]0");
    // The part shown grows to take in a head outside the written cells, here cells 48 to 52.
    EXPECT_EQ(writtenPartWithHead(tape, 48), "[_]_1_0");
    EXPECT_EQ(writtenPartWithHead(tape, 54), "1_0_[_]");
    EXPECT_EQ(firstWrittenCell(tape), 50);
    // Long runs of empty cells stand as their length; up to five stay as they are.
    EXPECT_EQ(writtenPartWithHead(tape, 1), "[_]…48 leere Felder…1_0");
    // The edge of the shortening: with the head on 58 the cells 53 to 57 are five empty ones and
    // stay, with the head on 59 they are six and become a number.
    EXPECT_EQ(writtenPartWithHead(tape, 58), "1_0_____[_]");
    EXPECT_EQ(writtenPartWithHead(tape, 59), "1_0…6 leere Felder…[_]");
    tape[300] = "1";
    // Each gap is counted by itself and without the head's cell: 53 to 99 are 47 cells, 101 to 299
    // are 199.
    EXPECT_EQ(writtenPartWithHead(tape, 100), "1_0…47 leere Felder…[_]…199 leere Felder…1");
}

TEST(TapeWord, OneCharacterACellFromCell50) {
    EXPECT_EQ(tapeWordCells("1_0"), (std::vector<std::string>{"1", "", "0"}));
    EXPECT_EQ(tapeWordCells("_"), (std::vector<std::string>{""}));
    // An empty word is valid and has no cells, unlike the texts below that give no value at all.
    EXPECT_EQ(tapeWordCells(""), (std::vector<std::string>{}));
    EXPECT_EQ(tapeWordCells("ä€1"), (std::vector<std::string>{"ä", "€", "1"}));
    // The byte ff does not occur in UTF-8, and c3 opens a character of two bytes whose second is
    // missing.
    EXPECT_FALSE(tapeWordCells("1\xff"));
    EXPECT_FALSE(tapeWordCells("\xc3"));
    EXPECT_TRUE(tapeWordCells(std::string(kMaxWordCells, '1')));
    EXPECT_FALSE(tapeWordCells(std::string(kMaxWordCells + 1, '1')));

    Machine machine;
    // A leftover outside the word, to show that putTapeWord empties the rest of the tape.
    machine.tapeCells[10] = "1";
    putTapeWord(machine, {"1", "", "0"});
    EXPECT_EQ(machine.tapeCells[10], "");
    EXPECT_EQ(machine.tapeCells[50], "1");
    EXPECT_EQ(machine.tapeCells[51], "");
    EXPECT_EQ(machine.tapeCells[52], "0");
    putTapeWord(machine, *tapeWordCells(std::string(kMaxWordCells, '1')));
    // The longest word still fits: from cell 50 to cell 400 there are 351 cells.
    EXPECT_EQ(machine.tapeCells[400], "1");
}

} // namespace
} // namespace bandomat
