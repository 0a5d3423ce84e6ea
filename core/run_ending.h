// How a run to its end ended and where the machine stood then, without its tape; and the
// exception of a run called off before its end.
#pragma once

#include "core/kept_action.h"
#include "core/machine.h"

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace bandomat {

// How a run ended.
enum class EndOfRun {
    Halt,    // a halting rule ("S"); its react phase has printed
    Stop,    // a read phase wrote a "Stop: " line
    TapeEnd, // a head move met an end of the tape; the step printed and set the state
    // The configuration after some step came back: the machine never halts. The run looks for
    // this at every step (Brent's method, confirmed by comparing the configurations themselves)
    // and finds it at the latest after about three times the step of the first repetition; a
    // step limit reached before then ends the run as StepLimit.
    Cycle,
    StepLimit, // the step limit was reached first
};

// "halt", "stop", "tape_end", "cycle", "step_limit": the names the JSON output uses.
std::string_view endOfRunName(EndOfRun end);

struct RunEnding {
    EndOfRun end = EndOfRun::StepLimit;
    std::int64_t steps = 0;     // Schrittzahl at the end: the read phases of the run
    int state = 1;              // Zustand
    int head = kStartHead;      // Kopf
    std::string stopLine;       // Stop: the line as the protocol shows it
    Move tapeEndMove = Move::S; // TapeEnd: the move that met the end (L at cell 1, R at 400)
    // Cycle: the configuration after step cycleStart - 1 comes back after step
    // cycleStart - 1 + cycleLength, and steps is that step: the run reports the first repetition.
    std::int64_t cycleStart = 0;
    std::int64_t cycleLength = 0;
};

// Thrown by a run whose cancel flag was set before the run ended: it says nothing about the
// machine. The run looks at the flag every few thousand steps.
class RunCancelled : public std::exception {
public:
    const char* what() const noexcept override;
};

} // namespace bandomat
