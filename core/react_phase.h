// The react phase of a step ("Reagieren", Ausfuehren) as a decision over the kept action: what
// is printed under the head, which state the machine enters and which way the head moves.
// The window applies it in that order: print, set the state, move the head, switch the buttons.
#pragma once

#include "core/kept_action.h"

#include <string>

namespace bandomat {

struct ReactAction {
    // Print, set the state and move the head. False when Fehler is set, and when no read phase
    // has yet kept a complete action (move and next state).
    bool perform = false;
    // Afterwards enable Command3 and disable Command4. False only when Fehler is set: the
    // buttons then stay as they are.
    bool switchButtons = false;
    std::string print;   // Druckzeichen, into the tape cell at Kopf
    int newState = 1;    // through vscStartZu: NeuerZustand rounded, halves to even, kept in 1..M
    Move move = Move::S; // L: cmdLinks_Click; R: cmdRechts_Click; S: the head stays
};

// The state the machine enters for a kept next state v and state count M: v rounded to a whole
// number (halves to even), then kept within 1 to M, also when M was lowered after the read.
int nextStateWithin(double v, int stateCount);

ReactAction reactPhase(const KeptAction& kept, bool fehler, int stateCount);

} // namespace bandomat
