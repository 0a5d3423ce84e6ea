// How soon a check or a comparison called off comes back, also from inside one run that would
// go on for days: a case "max 1000000000000" on a binary counter that never repeats, a model
// that never halts (during the model's runs), and a machine that never halts (during its runs).
// Each is called off after 20 to 80 ms, a number of times; prints the largest and the median
// time from the flag set to the call's return:
//
//     taskset -c 0,1 build-tests/bench/cancel_latency 20
#include "files/cases_reader.h"
#include "files/machine_conversion.h"
#include "files/tur_writer.h"
#include "grading/class_check.h"
#include "grading/model_compare.h"
#include "grading/parallel_runs.h"
#include "tests/support/file_fixtures.h"
#include "tests/support/rules.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace bandomat;
using namespace bandomat::grading;
using test_support::setRule;
using Clock = std::chrono::steady_clock;

constexpr std::int64_t kDays = 1'000'000'000'000;

Machine identity() {
    Machine m;
    m.symbols = 4;
    setRule(m, 1, 0, "", "S");
    setRule(m, 1, 1, "1", "S");
    setRule(m, 1, 2, "0", "S");
    return m;
}

// The milliseconds from the flag set to the return of `work`, called off after 20 to 80 ms.
double latency(const std::function<void(const std::atomic<bool>&)>& work, int round) {
    std::atomic<bool> cancelled{false};
    Clock::time_point set;
    Clock::time_point back;
    forEachInParallel(2, 2, [&](std::size_t task) {
        if (task == 0) {
            work(cancelled);
            back = Clock::now();
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(20 + (round * 37) % 61));
            set = Clock::now();
            cancelled = true;
        }
    });
    return std::chrono::duration<double, std::milli>(back - set).count();
}

} // namespace

int main(int argc, char* argv[]) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const testing::TempFolder folder;
    const std::string counterPath = folder.file("zaehler.tur");
    const std::string identityPath = folder.file("richtig.tur");
    if (!writeMachineFile(counterPath, machineFileOf(test_support::counterBehindTheWord()),
                          nullptr) ||
        !writeMachineFile(identityPath, machineFileOf(identity()), nullptr)) {
        std::fprintf(stderr, "cannot write the machines\n");
        return 1;
    }
    const std::vector<TestCase> cases = parseCases("1 -> hält nicht max 1000000000000\n").cases;
    CompareOptions options;
    options.symbols = {"1", "0"};
    options.maxLength = 4;
    options.maxSteps = kDays;
    options.modelMaxSteps = kDays;
    options.threads = 2;

    const struct {
        const char* name;
        std::function<void(const std::atomic<bool>&)> work;
    } scenarios[] = {
        {"check, a case of 10^12 steps",
         [&](const std::atomic<bool>& cancelled) {
             CheckProgress progress;
             progress.cancelled = &cancelled;
             checkClass(cases, {counterPath, counterPath}, kDefaultMaxSteps, 2, progress);
         }},
        {"compare, the model never halts",
         [&](const std::atomic<bool>& cancelled) {
             CompareProgress progress;
             progress.cancelled = &cancelled;
             compareWithModel(test_support::counterBehindTheWord(), {identityPath}, options,
                              progress);
         }},
        {"compare, a machine never halts",
         [&](const std::atomic<bool>& cancelled) {
             CompareProgress progress;
             progress.cancelled = &cancelled;
             compareWithModel(identity(), {identityPath, counterPath}, options, progress);
         }},
    };
    for (const auto& scenario : scenarios) {
        std::vector<double> times;
        for (int r = 0; r < rounds; ++r) {
            times.push_back(latency(scenario.work, r));
        }
        std::sort(times.begin(), times.end());
        std::printf("%-34s %d rounds: largest %.2f ms, median %.2f ms\n", scenario.name, rounds,
                    times.back(), times[times.size() / 2]);
    }
    return 0;
}
