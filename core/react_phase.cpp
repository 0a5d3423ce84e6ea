// The react phase as a decision over the kept action.
#include "core/react_phase.h"

#include "core/machine.h"
#include "core/numbers.h"

#include <algorithm>

namespace bandomat {

int nextStateWithin(double v, int stateCount) {
    const int highest = std::clamp(stateCount, kMinStates, kMaxStates);
    const double whole = roundHalfEven(v);
    if (!(whole >= kMinStates)) { // also catches NaN
        return kMinStates;
    }
    if (whole > highest) {
        return highest;
    }
    return static_cast<int>(whole);
}

ReactAction reactPhase(const KeptAction& kept, bool fehler, int stateCount) {
    ReactAction action;
    if (fehler) {
        return action;
    }
    action.switchButtons = true;
    if (!kept.Zugbefehl || !kept.NeuerZustand) {
        // Only reachable if "Reagieren" were offered before any read phase succeeded: nothing
        // is printed or moved on made-up values; the machine goes back to awaiting a read.
        return action;
    }
    action.perform = true;
    action.print = kept.Druckzeichen;
    action.newState = nextStateWithin(*kept.NeuerZustand, stateCount);
    action.move = *kept.Zugbefehl;
    return action;
}

} // namespace bandomat
