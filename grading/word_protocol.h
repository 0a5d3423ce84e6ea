// The protocol of one machine on one word, as the Bandomat window writes it, for a checking
// report that shows how a case went: the word from cell 50, head on 50, state 1, at most a
// given number of steps.
#pragma once

#include "core/machine.h"
#include "core/machine_run.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bandomat::grading {

struct WordProtocol {
    std::vector<std::string> lines; // as the window's protocol pane shows them
    RunEnding run;                  // how this run ended (StepLimit when it was cut short)
};

WordProtocol wordProtocol(const Machine& machine, const std::vector<std::string>& cells,
                          std::int64_t maxSteps);

} // namespace bandomat::grading
