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

const std::string kCounter = BANDOMAT_CLI_TEST_DIR "/machines/zaehler.tur";
const std::string kRichtig = BANDOMAT_CLI_TEST_DIR "/class/richtig.tur";

constexpr std::int64_t kDays = 1'000'000'000'000; // steps: some 40 minutes of a counter

Machine counter() {
    const MachineInput input = loadMachine(kCounter);
    EXPECT_TRUE(input.machine) << input.error;
    return input.machine ? *input.machine : Machine();
}

// `work` beside a second task that sets `flag` after 50 ms.
void cancelledAfterAWhile(std::atomic<bool>& flag, const std::function<void()>& work) {
    forEachInParallel(2, 2, [&](std::size_t task) {
        if (task == 0) {
            work();
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            flag = true;
        }
    });
}

void expectNotChecked(const std::string& path, bool readable, const std::string& error,
                      const std::string& expectedPath) {
    EXPECT_EQ(path, expectedPath);
    EXPECT_FALSE(readable);
    EXPECT_EQ(error, "");
}

TEST(RunCancelled, ASetFlagStopsEveryKindOfRun) {
    const Machine m = counter();
    std::atomic<bool> cancelled{true};
    for (const bool detectCycles : {true, false}) {
        SCOPED_TRACE(detectCycles ? "with the cycle watch" : "without");
        RunOptions options;
        options.maxSteps = kDays;
        options.detectCycles = detectCycles;
        options.cancelled = &cancelled;
        EXPECT_THROW(runMachineToEnd(m, options), RunCancelled);
        options.protocolLine = [](std::string_view) {};
        EXPECT_THROW(runMachineToEnd(m, options), RunCancelled);
        WordRuns runs(m, {});
        EXPECT_THROW(runs.run({}, kDays, detectCycles, &cancelled), RunCancelled);
    }
    // A flag that is not set changes nothing: the run goes on to its limit.
    std::atomic<bool> goOn{false};
    RunOptions options;
    options.maxSteps = 300'000;
    options.cancelled = &goOn;
    const RunResult result = runMachineToEnd(m, options);
    EXPECT_EQ(result.end, EndOfRun::StepLimit);
    EXPECT_EQ(result.steps, 300'000);
}

TEST(CancelledCheck, ARunUnderWayStopsAndItsFileStaysNotChecked) {
    const std::vector<TestCase> cases =
        parseCases("1 -> 10\n1 -> hält nicht max 1000000000000\n").cases;
    ASSERT_EQ(cases.size(), 2u);
    std::atomic<bool> cancelled{false};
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
        check = checkClass(cases, {kRichtig, kCounter}, kDefaultMaxSteps, 1, progress);
    });
    ASSERT_EQ(check.files.size(), 2u);
    EXPECT_TRUE(check.files[0].readable);
    EXPECT_EQ(check.files[0].cases.size(), 2u);
    expectNotChecked(check.files[1].path, check.files[1].readable, check.files[1].error, kCounter);
    EXPECT_TRUE(check.files[1].cases.empty());
    EXPECT_EQ(done, std::vector<std::size_t>{0});
}

// Alphabet positions with N = 4: 0 the blank, 1 "1", 2 "0", 3 "2". Over the word to its end, a
// wall "2" there, then a binary counter right of the wall: it never halts and never repeats.
Machine counterBehindTheWord() {
    Machine m;
    m.symbols = 4;
    m.states = 3;
    setRule(m, 1, 1, "1", "R", "1");
    setRule(m, 1, 2, "0", "R", "1");
    setRule(m, 1, 0, "2", "R", "2"); // the wall
    setRule(m, 2, 1, "0", "R", "2"); // carry to the right
    setRule(m, 2, 2, "1", "L", "3");
    setRule(m, 2, 0, "1", "L", "3");
    setRule(m, 3, 1, "1", "L", "3"); // back to the wall
    setRule(m, 3, 2, "0", "L", "3");
    setRule(m, 3, 3, "2", "R", "2");
    return m;
}

Machine identity() {
    Machine m;
    setRule(m, 1, 0, "", "S");
    setRule(m, 1, 1, "1", "S");
    setRule(m, 1, 2, "0", "S");
    return m;
}

struct CancelledComparison {
    const char* name;
    Machine model;
    std::vector<Machine> pupils;
    std::vector<bool> compared; // each pupil's comparison finished
};

TEST(CancelledComparison, TheModelsOrAMachinesRunUnderWayStops) {
    const CancelledComparison cases[] = {
        {"the model never halts", counterBehindTheWord(), {identity()}, {false}},
        {"a machine never halts", identity(), {identity(), counterBehindTheWord()}, {true, false}},
    };
    for (const CancelledComparison& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::TempFolder folder;
        std::vector<std::string> paths;
        for (std::size_t i = 0; i < c.pupils.size(); ++i) {
            paths.push_back(folder.file("schueler" + std::to_string(i) + ".tur"));
            ASSERT_TRUE(writeMachineFile(paths.back(), machineFileOf(c.pupils[i]), nullptr));
        }
        CompareOptions options;
        options.symbols = {"1", "0"};
        options.maxLength = 2;
        options.maxSteps = kDays;
        options.modelMaxSteps = kDays;
        std::atomic<bool> cancelled{false};
        CompareProgress progress;
        progress.cancelled = &cancelled;
        ModelComparison comparison;
        cancelledAfterAWhile(
            cancelled, [&] { comparison = compareWithModel(c.model, paths, options, progress); });
        ASSERT_EQ(comparison.machines.size(), paths.size());
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const MachineComparison& m = comparison.machines[i];
            if (c.compared[i]) {
                EXPECT_TRUE(m.readable) << m.error;
                EXPECT_EQ(m.compared, 7);
            } else {
                expectNotChecked(m.path, m.readable, m.error, paths[i]);
            }
        }
    }
}

} // namespace
} // namespace bandomat::grading
