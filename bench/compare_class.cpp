// A class compared with a model solution, beside its floor. The class: 30 machines, 10 that
// agree with the model, 10 that are wrong on every word with a "2", and 10 that never halt nor
// repeat (each counts in binary behind the word); the model: a 4-symbol machine (1, 0, 2, 3)
// that turns every 2 into a 3, over all 21,845 words up to length 7. The floor is the steps the
// comparison must make divided by the steps a second of a single run measured in the same run,
// shared by the threads:
//
//     taskset -c 0,1 build-tests/bench/compare_class 2
#include "files/machine_conversion.h"
#include "files/tur_writer.h"
#include "grading/model_compare.h"
#include "tests/support/file_fixtures.h"
#include "tests/support/rules.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace bandomat;
using test_support::setRule;

// Alphabet positions with N = 5: 0 the blank, 1 "1", 2 "0", 3 "2", 4 "3".
Machine model(bool wrong) {
    Machine m;
    m.symbols = 5;
    setRule(m, 1, 0, "", "S");
    setRule(m, 1, 1, "1", "R", "1");
    setRule(m, 1, 2, "0", "R", "1");
    setRule(m, 1, 3, wrong ? "2" : "3", "R", "1");
    setRule(m, 1, 4, "3", "R", "1");
    return m;
}

// Over the word to its end, a wall "3" there, then a binary counter to the right of the wall
// that counts for ever: it never halts and never repeats.
Machine counter() {
    Machine m;
    m.symbols = 5;
    m.states = 3;
    setRule(m, 1, 1, "1", "R", "1");
    setRule(m, 1, 2, "0", "R", "1");
    setRule(m, 1, 3, "2", "R", "1");
    setRule(m, 1, 4, "3", "R", "1");
    setRule(m, 1, 0, "3", "R", "2"); // the wall
    setRule(m, 2, 1, "0", "R", "2"); // carry to the right
    setRule(m, 2, 2, "1", "L", "3");
    setRule(m, 2, 0, "1", "L", "3");
    setRule(m, 3, 1, "1", "L", "3"); // back to the wall
    setRule(m, 3, 2, "0", "L", "3");
    setRule(m, 3, 4, "3", "R", "2");
    return m;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

// compare_class --write DIR: the class as machine files in DIR (muster.tur, schueler_N.tur), for
// timing the same comparison elsewhere (bench/web_figures.mjs).
int writeClass(const std::string& folder) {
    std::vector<std::pair<std::string, Machine>> files = {{"muster.tur", model(false)}};
    for (int i = 0; i < 30; ++i) {
        files.emplace_back("schueler_" + std::to_string(i) + ".tur", i < 10   ? model(false)
                                                                     : i < 20 ? model(true)
                                                                              : counter());
    }
    for (const auto& [name, machine] : files) {
        if (!writeMachineFile(folder + "/" + name, machineFileOf(machine), nullptr)) {
            std::fprintf(stderr, "cannot write %s/%s\n", folder.c_str(), name.c_str());
            return 1;
        }
    }
    return 0;
}

int main(int argc, char* argv[]) {
    if (argc > 2 && std::string(argv[1]) == "--write") {
        return writeClass(argv[2]);
    }
    const unsigned threads = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : 2;
    const testing::TempFolder folder;
    std::vector<std::string> paths;
    for (int i = 0; i < 30; ++i) {
        const Machine m = i < 10 ? model(false) : i < 20 ? model(true) : counter();
        paths.push_back(folder.file("schueler_" + std::to_string(i) + ".tur"));
        if (!writeMachineFile(paths.back(), machineFileOf(m), nullptr)) {
            std::fprintf(stderr, "cannot write %s\n", paths.back().c_str());
            return 1;
        }
    }

    // The floor's speed: one run of the counter, as long as the whole comparison's steps.
    RunOptions single;
    single.maxSteps = argc > 2 ? std::atoll(argv[2]) : 100000000;
    const auto singleStart = std::chrono::steady_clock::now();
    const RunResult run = runMachineToEnd(counter(), single);
    const double singleSeconds = secondsSince(singleStart);
    const double nsPerStep = singleSeconds * 1e9 / static_cast<double>(run.steps);

    grading::CompareOptions options;
    options.maxLength = 7;
    options.threads = threads;
    const auto compareStart = std::chrono::steady_clock::now();
    const grading::ModelComparison comparison =
        grading::compareWithModel(model(false), paths, options);
    const double compareSeconds = secondsSince(compareStart);

    std::int64_t steps = 0;
    for (const auto& m : comparison.machines) {
        steps += m.steps;
    }
    const double floorSeconds = static_cast<double>(steps) * nsPerStep / 1e9 / threads;
    std::printf("words %lld, machines %zu, threads %u, steps %lld\n",
                static_cast<long long>(comparison.words), comparison.machines.size(), threads,
                static_cast<long long>(steps));
    std::printf("single run: %.2f ns a step (%lld steps of the counter)\n", nsPerStep,
                static_cast<long long>(run.steps));
    std::printf("compare: %.2f s, floor %.2f s, ratio %.2f\n", compareSeconds, floorSeconds,
                compareSeconds / floorSeconds);
    return 0;
}
