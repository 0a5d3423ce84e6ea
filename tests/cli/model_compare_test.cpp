// A class compared with a model solution: the words in shortlex order, what counts as agreeing,
// the budget of a pupil's machine, and the shortest counterexample of machines whose fault is
// known by construction.
#include "grading/model_compare.h"

#include "files/machine_conversion.h"
#include "files/tape_word.h"
#include "files/tur_writer.h"
#include "grading/moodle_sheet.h"
#include "grading/pupil_results.h"
#include "tests/support/file_fixtures.h"
#include "tests/support/rules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace bandomat::grading {
namespace {

using test_support::setRule;

// Alphabet positions with N = 3: 0 the blank, 1 "1", 2 "0".
constexpr int kBlank = 0;
constexpr int kOne = 1;
constexpr int kZero = 2;

TEST(ModelCompare, WordsInShortlexOrder) {
    const auto words = shortlexWords({"1", "0"}, 2);
    std::vector<std::string> texts;
    for (const auto& w : words) {
        texts.push_back(wordText(w));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"_", "1", "0", "11", "10", "01", "00"}));
    EXPECT_EQ(shortlexWords({"1", "0", "2", "3"}, 7).size(), 21845u);
    // The largest length with at most 50,000 words.
    EXPECT_EQ(defaultMaxLength(2), 14);  // 32,767 words
    EXPECT_EQ(defaultMaxLength(3), 9);   // 29,524
    EXPECT_EQ(defaultMaxLength(4), 7);   // 21,845
    EXPECT_EQ(defaultMaxLength(1), 351); // as long as the tape allows
}

TEST(ModelCompare, SymbolsOfTheModelOrOfATextAsGiven) {
    Machine m;
    m.symbols = 5;
    EXPECT_EQ(inputSymbols(m), (std::vector<std::string>{"1", "0", "2", "3"}));
    EXPECT_EQ(symbolsOfText("01"), (std::vector<std::string>{"0", "1"}));
    for (const char* bad : {"", "1_", "11"}) {
        EXPECT_FALSE(symbolsOfText(bad)) << bad;
    }
}

TEST(ModelCompare, AgreementAndTheBudget) {
    const auto runOf = [](EndOfRun end, std::string written, int head = 50) {
        WordRun r;
        r.run.end = end;
        r.run.head = head;
        r.written = std::move(written);
        return r;
    };
    const WordRun halts = runOf(EndOfRun::Halt, "11");
    EXPECT_TRUE(agrees(halts, runOf(EndOfRun::Halt, "11", 52), false));
    EXPECT_FALSE(agrees(halts, runOf(EndOfRun::Halt, "11", 52), true));
    EXPECT_FALSE(agrees(halts, runOf(EndOfRun::Halt, "1"), false));
    for (EndOfRun other :
         {EndOfRun::Stop, EndOfRun::TapeEnd, EndOfRun::Cycle, EndOfRun::StepLimit}) {
        EXPECT_FALSE(agrees(halts, runOf(other, "11"), false));
    }
    const WordRun never = runOf(EndOfRun::Cycle, "1");
    EXPECT_TRUE(agrees(never, runOf(EndOfRun::StepLimit, "0"), false));
    EXPECT_TRUE(agrees(never, runOf(EndOfRun::Cycle, "0"), false));
    for (EndOfRun other : {EndOfRun::Halt, EndOfRun::Stop, EndOfRun::TapeEnd}) {
        EXPECT_FALSE(agrees(never, runOf(other, "1"), false));
    }

    CompareOptions options;
    RunEnding model;
    model.steps = 3;
    EXPECT_EQ(machineBudget(model, options), 10'000);
    model.steps = 250;
    EXPECT_EQ(machineBudget(model, options), 25'000);
    options.maxSteps = 7;
    EXPECT_EQ(machineBudget(model, options), 7);
}

// The model: a machine that halts at once and leaves the word as it is.
void identity(Machine& m) {
    setRule(m, 1, kBlank, "", "S");
    setRule(m, 1, kOne, "1", "S");
    setRule(m, 1, kZero, "0", "S");
}

struct PupilCase {
    const char* name;
    std::function<void(Machine&)> rules;
    std::string shortest; // "" when it agrees everywhere
    const char* machineEnd;
};

TEST(ModelCompare, TheShortestCounterexampleOfEachKindOfFault) {
    const PupilCase cases[] = {
        {"agrees everywhere", identity, "", ""},
        {"wrong on the empty word",
         [](Machine& m) {
             identity(m);
             setRule(m, 1, kBlank, "1", "S");
         },
         "_", "halt"},
        {"wrong on a one-letter word",
         [](Machine& m) {
             identity(m);
             setRule(m, 1, kZero, "1", "S");
         },
         "0", "halt"},
        {"wrong only from length 3: the third symbol becomes 1",
         [](Machine& m) {
             m.states = 3;
             for (int s : {1, 2}) {
                 setRule(m, s, kBlank, "", "S");
                 setRule(m, s, kOne, "1", "R", std::to_string(s + 1));
                 setRule(m, s, kZero, "0", "R", std::to_string(s + 1));
             }
             setRule(m, 3, kBlank, "", "S");
             setRule(m, 3, kOne, "1", "S");
             setRule(m, 3, kZero, "1", "S");
         },
         "110", "halt"},
        {"never halting",
         [](Machine& m) {
             m.states = 2;
             setRule(m, 1, kBlank, "", "L", "2");
             setRule(m, 1, kOne, "1", "R", "1");
             setRule(m, 1, kZero, "0", "R", "1");
             setRule(m, 2, kBlank, "", "R", "1");
         },
         "_", "cycle"},
        {"running off the tape",
         [](Machine& m) {
             setRule(m, 1, kBlank, "", "L", "1");
             setRule(m, 1, kOne, "1", "L", "1");
             setRule(m, 1, kZero, "0", "L", "1");
         },
         "_", "tape_end"},
    };
    Machine model;
    identity(model);
    const testing::TempFolder folder;
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Machine pupil;
        cases[i].rules(pupil);
        paths.push_back(folder.file("schueler" + std::to_string(i) + ".tur"));
        ASSERT_TRUE(writeMachineFile(paths.back(), machineFileOf(pupil), nullptr));
    }
    CompareOptions options;
    options.maxLength = 4;
    options.threads = 2;
    const ModelComparison comparison = compareWithModel(model, paths, options);
    EXPECT_EQ(comparison.words, 31);
    EXPECT_EQ(comparison.leftOut, 0);
    EXPECT_FALSE(comparison.allAgree());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const MachineComparison& m = comparison.machines[i];
        ASSERT_TRUE(m.readable) << m.error;
        EXPECT_EQ(m.compared, 31);
        if (cases[i].shortest.empty()) {
            EXPECT_EQ(m.agreed, 31);
            EXPECT_TRUE(m.counterexamples.empty());
            continue;
        }
        ASSERT_FALSE(m.counterexamples.empty());
        EXPECT_LE(m.counterexamples.size(), 3u); // the shortest and two more
        EXPECT_EQ(m.counterexamples.front().word, cases[i].shortest);
        EXPECT_EQ(endOfRunName(m.counterexamples.front().machine.run.end), cases[i].machineEnd);
        EXPECT_EQ(m.counterexamples.front().model.run.end, EndOfRun::Halt);
        EXPECT_EQ(m.agreed + static_cast<std::int64_t>(m.counterexamples.size()) <= 31, true);
    }
    // Only the words with a third symbol 0 fail the length-3 machine: 11 0 _, 1 0 0, ... of
    // length 3 (4) and 4 (8).
    EXPECT_EQ(comparison.machines[3].agreed, 31 - 12);
}

// A model that never halts on some words expects "hält nicht" there; one that ends with a
// "Stop: " line leaves the word out, and that is counted.
TEST(ModelCompare, WhatTheModelGivesIsExpectedAndItsStopsAreLeftOut) {
    Machine model;
    model.states = 2;
    identity(model);
    setRule(model, 1, kZero, "0", "R", "2"); // a word that starts with 0: on into state 2
    setRule(model, 2, kBlank, "", "L", "2"); // state 2 swings between two cells for ever
    setRule(model, 2, kZero, "0", "R", "2");
    setRule(model, 2, kOne, "O", "S"); // "O" is no symbol: a Stop line
    const testing::TempFolder folder;
    Machine pupil;
    identity(pupil);
    const std::string path = folder.file("schueler.tur");
    ASSERT_TRUE(writeMachineFile(path, machineFileOf(pupil), nullptr));
    CompareOptions options;
    options.maxLength = 2;
    const ModelComparison comparison = compareWithModel(model, {path}, options);
    // _, 1, 0, 11, 10, 01, 00: "01" meets the Stop line, 0 and 00 never halt.
    EXPECT_EQ(comparison.leftOut, 1);
    EXPECT_EQ(comparison.words, 6);
    const MachineComparison& m = comparison.machines[0];
    EXPECT_EQ(m.agreed, 4);
    ASSERT_EQ(m.counterexamples.size(), 2u);
    EXPECT_EQ(m.counterexamples[0].word, "0");
    EXPECT_TRUE(neverHalted(m.counterexamples[0].model.run));
    EXPECT_EQ(m.counterexamples[1].word, "00");
}

// The words made a block at a time are the words of shortlexWords, whatever the block's size.
TEST(ModelCompare, WordsMadeInBlocksAreTheWordsInShortlexOrder) {
    const struct {
        std::vector<std::string> symbols;
        int maxLength;
    } sets[] = {{{"1", "0"}, 5}, {{"a"}, 4}, {{"1", "0", "2"}, 3}, {{"1", "0"}, 0}, {{}, 3}};
    for (const auto& set : sets) {
        const auto all = shortlexWords(set.symbols, set.maxLength);
        EXPECT_EQ(shortlexWordCount(set.symbols.size(), set.maxLength),
                  static_cast<std::int64_t>(all.size()));
        for (const std::size_t blockSize : {1u, 3u, 7u, 1000u}) {
            SCOPED_TRACE(std::to_string(set.symbols.size()) + " symbols, blocks of " +
                         std::to_string(blockSize));
            ShortlexBlocks blocks(set.symbols, set.maxLength);
            std::vector<std::vector<std::string>> block;
            std::vector<std::vector<std::string>> made;
            while (blocks.next(block, blockSize)) {
                EXPECT_LE(block.size(), blockSize);
                made.insert(made.end(), block.begin(), block.end());
            }
            EXPECT_EQ(made, all);
        }
    }
    // Counts beyond any memory saturate.
    EXPECT_EQ(shortlexWordCount(2, kMaxWordCells), std::numeric_limits<std::int64_t>::max());
}

// Leaves the word as it is, but turns a last "0" into "1": wrong on half the words of every
// length from 1 on.
void lastZeroBecomesOne(Machine& m) {
    m.states = 2;
    setRule(m, 1, kOne, "1", "R", "1");
    setRule(m, 1, kZero, "0", "R", "1");
    setRule(m, 1, kBlank, "", "L", "2");
    setRule(m, 2, kOne, "1", "S");
    setRule(m, 2, kZero, "1", "S");
    setRule(m, 2, kBlank, "", "S");
}

// Over 32,767 words, compared in several blocks: the counts of every length, the shortest
// counterexamples and the share in which every length counts the same, on one thread or two.
TEST(ModelCompare, EveryLengthCountsTheSameAlsoOverManyBlocks) {
    Machine model;
    identity(model);
    const testing::TempFolder folder;
    Machine pupil;
    lastZeroBecomesOne(pupil);
    const std::string path = folder.file("schueler.tur");
    ASSERT_TRUE(writeMachineFile(path, machineFileOf(pupil), nullptr));
    for (const unsigned threads : {1u, 2u}) {
        SCOPED_TRACE(threads);
        CompareOptions options;
        options.maxLength = 14;
        options.threads = threads;
        const ModelComparison comparison = compareWithModel(model, {path}, options);
        EXPECT_EQ(comparison.words, 32767);
        ASSERT_EQ(comparison.wordsOfLength.size(), 15u);
        const MachineComparison& m = comparison.machines[0];
        ASSERT_EQ(m.comparedOfLength.size(), 15u);
        for (std::size_t l = 0; l <= 14; ++l) {
            EXPECT_EQ(comparison.wordsOfLength[l], std::int64_t{1} << l);
            EXPECT_EQ(m.comparedOfLength[l], std::int64_t{1} << l);
            EXPECT_EQ(m.agreedOfLength[l], l == 0 ? 1 : std::int64_t{1} << (l - 1));
        }
        EXPECT_EQ(m.agreed, 16384);
        EXPECT_EQ(m.compared, 32767);
        ASSERT_EQ(m.counterexamples.size(), 3u);
        EXPECT_EQ(m.counterexamples[0].word, "0");
        EXPECT_EQ(m.counterexamples[1].word, "10");
        EXPECT_EQ(m.counterexamples[2].word, "00");
        // (1 + 14 x 1/2) / 15 lengths, where the words' share would be 16384 / 32767.
        EXPECT_DOUBLE_EQ(m.share(), 8.0 / 15.0);
        const ShareFraction share = shareFraction(m);
        EXPECT_EQ(share.numerator * 15, share.denominator * 8);
    }
}

// The share: lengths without a compared word are left out of the mean; a denominator that
// would grow too large gives the nearest billionth.
TEST(ModelCompare, TheShareOfAMachineAndItsFraction) {
    const struct {
        std::vector<std::int64_t> agreed;
        std::vector<std::int64_t> compared;
        double share;
    } machines[] = {
        {{1, 2, 3}, {1, 2, 4}, (1 + 1 + 0.75) / 3},
        {{0, 1, 0}, {0, 3, 0}, 1.0 / 3}, // only length 1 was compared
        {{0, 0}, {0, 0}, 0},             // nothing was compared
        {{1, 2}, {999'983, 999'979}, (1.0 / 999'983 + 2.0 / 999'979) / 2}, // primes
    };
    for (const auto& c : machines) {
        MachineComparison m;
        m.agreedOfLength = c.agreed;
        m.comparedOfLength = c.compared;
        EXPECT_DOUBLE_EQ(m.share(), c.share);
        const ShareFraction f = shareFraction(m);
        EXPECT_NEAR(static_cast<double>(f.numerator) / static_cast<double>(f.denominator), c.share,
                    1e-9);
        EXPECT_LE(f.denominator, 1'000'000'000);
    }
}

// The Moodle grade of a comparison is the share in which every length counts the same, and the
// feedback names what was compared.
TEST(ModelCompare, TheGradeInTheSheetIsTheShareOfTheLengths) {
    Machine model;
    identity(model);
    Machine pupil;
    lastZeroBecomesOne(pupil);
    const testing::TempFolder folder;
    const std::string submission = folder.file("Anna Berg_7_assignsubmission_file_");
    std::filesystem::create_directory(submission);
    const std::string path = submission + "/anna.tur";
    ASSERT_TRUE(writeMachineFile(path, machineFileOf(pupil), nullptr));
    CompareOptions options;
    options.maxLength = 2;
    const ModelComparison comparison = compareWithModel(model, {path}, options);
    ASSERT_EQ(comparison.machines[0].agreed, 4); // of 7 words: 5.71 by words
    const SheetReading reading =
        readGradingSheet("Identifier,Full name,Status,Grade,Maximum Grade,Feedback comments\n"
                         "Participant 7,Anna Berg,Submitted,,10.00,\n");
    ASSERT_TRUE(reading.sheet) << reading.error;
    const FilledSheet filled = fillGradingSheet(*reading.sheet, pupilResults(comparison));
    // (1 + 1/2 + 2/4) / 3 of 10.
    EXPECT_NE(filled.bytes.find("Participant 7,Anna Berg,Submitted,\"6.67\",10.00,"),
              std::string::npos)
        << filled.bytes;
    EXPECT_NE(filled.bytes.find("Verglichen: Wörter bis Länge 2 über 1, 0; Kopf nicht "
                                "verglichen; Schrittgrenze je Wort 100-mal die Schritte des "
                                "Musters, mindestens 10000"),
              std::string::npos)
        << filled.bytes;
}

} // namespace
} // namespace bandomat::grading
