// One check's choice and results, filled as the files arrive.
#include "ui/pruefen/check_snapshot.h"

#include <utility>

namespace bandomat::pruefen {

grading::CompareOptions compareOptions(const CompareSettings& settings) {
    grading::CompareOptions options;
    if (!settings.symbols.empty()) {
        // Symbols for which symbolsOfText() gives no value leave the library's default in place,
        // just as empty text does.
        options.symbols = grading::symbolsOfText(settings.symbols).value_or(options.symbols);
    }
    options.maxLength = settings.maxLength;
    options.maxSteps = settings.maxSteps;
    if (settings.maxSteps) {
        options.modelMaxSteps = *settings.maxSteps;
    }
    options.head = settings.head;
    options.threads = 0;
    return options;
}

CheckSnapshot::CheckSnapshot(CheckChoice choice) : choice_(std::move(choice)) {
    // Each file gets its slot and path up front, at its index in machinePaths, so results may come
    // in any order and a file never reached still carries its path.
    const std::size_t files = choice_.machinePaths.size();
    arrived_.assign(files, false);
    check_.withoutMachine = choice_.withoutMachine;
    comparison_.withoutMachine = choice_.withoutMachine;
    if (comparing()) {
        comparison_.machines.assign(files, grading::MachineComparison{});
        for (std::size_t i = 0; i < files; ++i) {
            comparison_.machines[i].path = choice_.machinePaths[i];
        }
    } else {
        check_.cases = choice_.cases;
        check_.files.assign(files, grading::FileOutcome{});
        for (std::size_t i = 0; i < files; ++i) {
            check_.files[i].path = choice_.machinePaths[i];
        }
    }
}

bool CheckSnapshot::arrive(std::size_t file) {
    if (ended() || file >= arrived_.size()) {
        return false;
    }
    // A second result for a file replaces the first but is not counted again: of three files,
    // index 1 arriving twice gives a count of 1, and index 3 is refused above.
    if (!arrived_[file]) {
        arrived_[file] = true;
        ++arrivedCount_;
    }
    return true;
}

bool CheckSnapshot::take(std::size_t file, grading::FileOutcome outcome) {
    // The kind of check is tested before arrive(), so a result of the wrong kind never marks its
    // file as arrived.
    if (comparing() || !arrive(file)) {
        return false;
    }
    check_.files[file] = std::move(outcome);
    return true;
}

bool CheckSnapshot::take(std::size_t file, grading::MachineComparison outcome) {
    if (!comparing() || !arrive(file)) {
        return false;
    }
    comparison_.machines[file] = std::move(outcome);
    return true;
}

void CheckSnapshot::takeWords(const grading::ModelComparison& words) {
    if (!comparing() || ended()) {
        return;
    }
    // Copied field by field: assigning `words` whole would wipe the machines already taken and
    // withoutMachine.
    comparison_.symbols = words.symbols;
    comparison_.maxLength = words.maxLength;
    comparison_.words = words.words;
    comparison_.leftOut = words.leftOut;
}

void CheckSnapshot::end(State state) {
    // The first end stands; a later call cannot turn Cancelled into Finished.
    if (ended()) {
        return;
    }
    state_ = state;
}

} // namespace bandomat::pruefen
