// A run judged against what is expected of it.
#include "grading/run_judgement.h"

namespace bandomat::grading {

bool halted(const RunEnding& run) {
    return run.end == EndOfRun::Halt;
}

bool neverHalted(const RunEnding& run) {
    return run.end == EndOfRun::Cycle || run.end == EndOfRun::StepLimit;
}

bool meets(const Expectation& expected, const RunEnding& run, std::string_view written) {
    if (expected.mustNotHalt) {
        return neverHalted(run);
    }
    return halted(run) && written == expected.written &&
           (!expected.head || *expected.head == run.head);
}

} // namespace bandomat::grading
