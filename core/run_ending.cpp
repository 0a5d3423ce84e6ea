// The names of the ends of a run.
#include "core/run_ending.h"

namespace bandomat {

std::string_view endOfRunName(EndOfRun end) {
    switch (end) {
    case EndOfRun::Halt:
        return "halt";
    case EndOfRun::Stop:
        return "stop";
    case EndOfRun::TapeEnd:
        return "tape_end";
    case EndOfRun::Cycle:
        return "cycle";
    case EndOfRun::StepLimit:
        break;
    }
    return "step_limit";
}

const char* RunCancelled::what() const noexcept {
    return "the run was called off";
}

} // namespace bandomat
