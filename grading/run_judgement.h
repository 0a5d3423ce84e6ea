// One judgement of a run against what is expected of it, for the cases of a check and the words
// of a comparison alike: a result is met only by a halt with that written part (and, when
// demanded, that head cell); "hält nicht" only by a run that did not halt (a cycle or the step
// limit). A "Stop: " line or a tape end meets neither.
#pragma once

#include "core/run_ending.h"

#include <optional>
#include <string_view>

namespace bandomat::grading {

// Whether a run halted: a halting rule.
bool halted(const RunEnding& run);
// Whether a run never halted: a cycle or the step limit.
bool neverHalted(const RunEnding& run);

// What a run must give.
struct Expectation {
    bool mustNotHalt = false; // "hält nicht"
    std::string_view written; // otherwise: the written part at the halt
    std::optional<int> head;  // and, when set, the head's cell
};

// Whether a run that ended as `run` with the written part `written` meets `expected`.
bool meets(const Expectation& expected, const RunEnding& run, std::string_view written);

} // namespace bandomat::grading
