// Calling off: a run given a set cancel flag stops with RunCancelled, also one that would run for
// days; a check or a comparison called off during such a run ends, and what it did not finish
// stays "not checked" (unreadable, no error text, the path kept).
#include "core/machine_run.h"
#include "files/cases_reader.h"
#include "files/machine_conversion.h"
#include "files/tur_writer.h"
#include "grading/class_check.h"
#include "grading/machine_input.h"
#include "grading/model_compare.h"
#include "grading/parallel_runs.h"
#include "tests/support/file_fixtures.h"
#include "tests/support/rules.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace bandomat::grading {
namespace {

using test_support::setRule;

// BANDOMAT_CLI_TEST_DIR has to be a string literal set by the build, since it is joined to the
// path by literal concatenation. zaehler.tur is the machine whose run must still be going when the
// flag is set; richtig.tur is the one that finishes.
const std::string kCounter = BANDOMAT_CLI_TEST_DIR "/machines/zaehler.tur";
const std::string kRichtig = BANDOMAT_CLI_TEST_DIR "/class/richtig.tur";

// Beyond the range of 32 bits, hence std::int64_t. A run that overlooked its flag would show as a
// test that hangs, not as a quick failure.
constexpr std::int64_t kDays = 1'000'000'000'000; // steps: some 40 minutes of a counter

// ASSERT_TRUE cannot be used in a function that returns a value, so a failed load is recorded by
// EXPECT_TRUE and an empty Machine is returned, which keeps the missing one from being
// dereferenced.
Machine counter() {
    const MachineInput input = loadMachine(kCounter);
    EXPECT_TRUE(input.machine) << input.error;
    return input.machine ? *input.machine : Machine();
}

// `work` beside a second task that sets `flag` after 50 ms.
void cancelledAfterAWhile(std::atomic<bool>& flag, const std::function<void()>& work) {
    // The two tasks have to overlap. Run one after the other, `work` would sit in its endless run
    // with the flag still unset.
    forEachInParallel(2, 2, [&](std::size_t task) {
        if (task == 0) {
            work();
        } else {
            // Long enough for checkClass to finish richtig.tur, whose result CancelledCheck
            // expects to be complete, and far shorter than a run of kDays steps.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            flag = true;
        }
    });
}

// Takes the fields singly because the class check and the comparison keep them in different types.
void expectNotChecked(const std::string& path, bool readable, const std::string& error,
                      const std::string& expectedPath) {
    EXPECT_EQ(path, expectedPath);
    EXPECT_FALSE(readable);
    EXPECT_EQ(error, "");
}

TEST(RunCancelled, ASetFlagStopsEveryKindOfRun) {
    const Machine m = counter();
    std::atomic<bool> cancelled{true};
    // Each pass makes three runs: without a protocol callback, with one, and through WordRuns. The
    // options are built anew in each pass, so the callback of the first pass does not leak into
    // the plain run of the second.
    for (const bool detectCycles : {true, false}) {
        SCOPED_TRACE(detectCycles ? "with the cycle watch" : "without");
        RunOptions options;
        options.maxSteps = kDays;
        options.detectCycles = detectCycles;
        options.cancelled = &cancelled;
        EXPECT_THROW(runMachineToEnd(m, options), RunCancelled);
        options.protocolLine = [](std::string_view) {};
        EXPECT_THROW(runMachineToEnd(m, options), RunCancelled);
        // WordRuns gets the flag as an argument of run(), not through RunOptions, so this way
        // needs its own expectation.
        WordRuns runs(m, {});
        EXPECT_THROW(runs.run({}, kDays, detectCycles, &cancelled), RunCancelled);
    }
    // A flag that is not set changes nothing: the run goes on to its limit.
    std::atomic<bool> goOn{false};
    RunOptions options;
    // The counter does not halt by itself within this limit, so ending with StepLimit after
    // exactly 300,000 steps shows that an unset flag neither ends nor shortens a run.
    options.maxSteps = 300'000;
    options.cancelled = &goOn;
    const RunResult result = runMachineToEnd(m, options);
    EXPECT_EQ(result.end, EndOfRun::StepLimit);
    EXPECT_EQ(result.steps, 300'000);
}

TEST(CancelledCheck, ARunUnderWayStopsAndItsFileStaysNotChecked) {
    // The second case carries its own limit of 10^12 steps. A machine that halts settles it at
    // once by failing it; the counter stays busy with it until it is called off.
    const std::vector<TestCase> cases =
        parseCases("1 -> 10\n1 -> hält nicht max 1000000000000\n").cases;
    ASSERT_EQ(cases.size(), 2u);
    std::atomic<bool> cancelled{false};
    // fileDone may be called on a thread of the check, so `done` is filled under a lock. It is
    // read without one further down, after checkClass has returned.
    std::mutex guard;
    std::vector<std::size_t> done;
    CheckProgress progress;
    progress.cancelled = &cancelled;
    progress.fileDone = [&](std::size_t i, const FileOutcome&) {
        const std::lock_guard<std::mutex> lock(guard);
        done.push_back(i);
    };
    ClassCheck check;
    cancelledAfterAWhile(cancelled, [&] {
        // The order of the paths matters: richtig.tur comes first so that it is finished before
        // the counter takes up the time.
        check = checkClass(cases, {kRichtig, kCounter}, kDefaultMaxSteps, 1, progress);
    });
    ASSERT_EQ(check.files.size(), 2u);
    EXPECT_TRUE(check.files[0].readable);
    EXPECT_EQ(check.files[0].cases.size(), 2u);
    expectNotChecked(check.files[1].path, check.files[1].readable, check.files[1].error, kCounter);
    EXPECT_TRUE(check.files[0].checked);
    EXPECT_FALSE(check.files[1].checked);
    EXPECT_TRUE(check.files[1].cases.empty());
    // The callback reports finished files only. For the file called off it stays silent, so
    // whoever listens must take that file's state from the returned check.
    EXPECT_EQ(done, std::vector<std::size_t>{0});
}

// Prints back the symbol it reads, for the blank, "1" and "0", so it has a rule for each symbol of
// the compared words and never causes the endless run itself.
Machine identity() {
    Machine m;
    setRule(m, 1, 0, "", "S");
    setRule(m, 1, 1, "1", "S");
    setRule(m, 1, 2, "0", "S");
    return m;
}

// The words are compared in blocks, all machines side by side, so a comparison called off has
// finished none, and hands none over: not even an unreadable one is checked.
TEST(CancelledComparison, TheModelsOrAMachinesRunUnderWayStops) {
    const struct {
        const char* name;
        Machine model;
        Machine pupil;
    } cases[] = {
        {"the model never halts", test_support::counterBehindTheWord(), identity()},
        {"a machine never halts", identity(), test_support::counterBehindTheWord()},
    };
    const std::string unreadable = BANDOMAT_CLI_TEST_DIR "/class/kaputt.tur";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::TempFolder folder;
        const std::vector<std::string> paths = {folder.file("richtig.tur"),
                                                folder.file("schueler.tur"), unreadable};
        // ASSERT matters here: a file that was not written could not be read either, and the later
        // expectation of `readable` being false might then hold for the wrong reason.
        ASSERT_TRUE(writeMachineFile(paths[0], machineFileOf(identity()), nullptr));
        ASSERT_TRUE(writeMachineFile(paths[1], machineFileOf(c.pupil), nullptr));
        CompareOptions options;
        // Two symbols and length 2 give only 2 + 4 words besides the empty one, so the time goes
        // into a single endless run and not into the number of words.
        options.symbols = {"1", "0"};
        options.maxLength = 2;
        // Both limits have to be huge: the model's own bounds the first case, the machines' the
        // second. With a small one the run could reach its limit before the flag is set.
        options.maxSteps = kDays;
        options.modelMaxSteps = kDays;
        std::atomic<bool> cancelled{false};
        int calls = 0;
        CompareProgress progress;
        progress.cancelled = &cancelled;
        progress.wordsKnown = [&](const ModelComparison&) { ++calls; };
        progress.machineDone = [&](std::size_t, const MachineComparison&) { ++calls; };
        ModelComparison comparison;
        cancelledAfterAWhile(
            cancelled, [&] { comparison = compareWithModel(c.model, paths, options, progress); });
        ASSERT_EQ(comparison.machines.size(), paths.size());
        for (std::size_t i = 0; i < 2; ++i) {
            const MachineComparison& m = comparison.machines[i];
            expectNotChecked(m.path, m.readable, m.error, paths[i]);
        }
        expectNotChecked(comparison.machines[2].path, comparison.machines[2].readable,
                         comparison.machines[2].error, unreadable);
        for (const MachineComparison& m : comparison.machines) {
            EXPECT_FALSE(m.checked);
        }
        // Both callbacks share this counter, so 0 means that neither the words nor a single
        // machine was announced.
        EXPECT_EQ(calls, 0);
    }
}

} // namespace
} // namespace bandomat::grading
