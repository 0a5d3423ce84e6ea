// The read phase of a step ("Lesen") as a decision: from the machine, the current state, the
// head and the step number it works out the protocol lines, the rule row to highlight, the flags,
// whether the stop picture appears and which parts of the kept action it sets. The only change
// it makes to the machine is the upper-casing of the move cell ("r" becomes "R"), written
// through MachineAccess::setCell. The window applies the rest.
#pragma once

#include "core/kept_action.h"
#include "core/machine.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bandomat {

struct ReadOutcome {
    // The lines this read phase appends to the protocol, in order, each without its CR LF.
    std::vector<std::string> lines;
    // The rule row to highlight after repainting the table; none when the symbol under the head
    // is outside the alphabet (the table is then not repainted, the old highlight stays).
    std::optional<int> highlightRow;
    bool fehler = false;   // the phase stopped with a "Stop: " line; Fehler takes this value
    bool abbruch = false;  // sets Abbruch (a halting rule or a bad move); never clears it
    bool showStop = false; // show picStop beside the head marker (a halting rule)
    // The parts of the kept action this phase sets; the others keep their values.
    std::optional<std::string> print;
    std::optional<Move> move;
    std::optional<double> newState;

    // Copies the parts this phase set into `kept`.
    void keepInto(KeptAction& kept) const;
    // "Reagieren" is offered (Command3 disabled, Command4 enabled) after a phase without a stop.
    bool offersReact() const { return !fehler; }
};

// The four lines every read phase starts with: the empty line, "Schritt Nr. 7",
// "Aktueller Zustand:  1" and "Gelesenes Zeichen: " with the tape text.
std::array<std::string, 4> stepOpeningLines(std::int64_t step, int state,
                                            const std::string& symbolRead);

// The checks of the read phase for state `state` (1 to 8) and head cell `head` (0 to 400): the
// lines after the opening lines, the highlight, the flags and the kept action.
ReadOutcome readPhase(MachineAccess& machine, int state, int head);

// The whole read phase of step number `step`: the opening lines followed by the lines of the
// checks.
ReadOutcome readPhase(MachineAccess& machine, int state, int head, std::int64_t step);

} // namespace bandomat
