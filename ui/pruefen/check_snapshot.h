// One check as the checking window keeps it: what was chosen when "Prüfen" was pressed (the
// cases or the model with the comparison's settings, the machine files) and what has come back
// so far. The grid, the detail, "Im Bandomat öffnen" and every export read only this; a later
// choice in the window never reaches it.
#pragma once

#include "core/machine.h"
#include "files/cases_reader.h"
#include "grading/class_check.h"
#include "grading/machine_input.h"
#include "grading/model_compare.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bandomat::pruefen {

// How a model comparison runs, as the window sets it.
struct CompareSettings {
    std::optional<int> maxLength;         // every word up to this length; none: the library's
    std::string symbols;                  // the words' symbols in order; empty: the model's own
    bool head = false;                    // the head's cell must agree too
    std::optional<std::int64_t> maxSteps; // the step limit of a run; none: the library's budget
};

// The library's options for these settings.
grading::CompareOptions compareOptions(const CompareSettings& settings);

struct CheckChoice {
    QString sourcePath;                      // the case file or the model, as chosen
    std::optional<Machine> model;            // set for a model solution
    std::vector<TestCase> cases;             // otherwise the cases
    std::vector<std::string> machinePaths;   // in the file system's encoding
    std::vector<std::string> withoutMachine; // the submissions in which no machine was found
    // The machines read from inside zips while they were found, so that nothing is unpacked
    // twice; may be null.
    std::shared_ptr<const grading::UnpackedMachines> unpacked;
    CompareSettings settings; // for a model solution
};

class CheckSnapshot {
public:
    enum class State { Running, Finished, Cancelled };

    explicit CheckSnapshot(CheckChoice choice);

    const CheckChoice& choice() const { return choice_; }
    bool comparing() const { return choice_.model.has_value(); }
    std::size_t fileCount() const { return choice_.machinePaths.size(); }
    State state() const { return state_; }
    bool ended() const { return state_ != State::Running; }

    // The results, complete once the check has ended; a file the check did not reach (it was
    // called off) is not checked, as the library marks it. The submissions without a machine
    // are named in both.
    const grading::ClassCheck& check() const { return check_; }
    const grading::ModelComparison& comparison() const { return comparison_; }
    bool arrived(std::size_t file) const { return arrived_[file]; }
    std::size_t arrivedCount() const { return arrivedCount_; }

    // What the check's threads hand over (on the window's thread). A file outside the check,
    // or one that arrives after the check has ended, is not taken; false then.
    bool take(std::size_t file, grading::FileOutcome outcome);
    bool take(std::size_t file, grading::MachineComparison outcome);
    void takeWords(const grading::ModelComparison& words);
    // The check has ended: every file arrived, or called off and the rest not checked.
    // Nothing arrives after it.
    void end(State state);

private:
    bool arrive(std::size_t file);

    CheckChoice choice_;
    State state_ = State::Running;
    grading::ClassCheck check_;
    grading::ModelComparison comparison_;
    std::vector<bool> arrived_;
    std::size_t arrivedCount_ = 0;
};

} // namespace bandomat::pruefen
