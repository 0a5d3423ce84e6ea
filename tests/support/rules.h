// A rule written straight into a machine, as the picker fills a rule row: the print symbol, the
// move and the next state of the row of `state` for alphabet position `position`. A halting
// rule leaves the next state empty.
#pragma once

#include "core/machine.h"

#include <string>

namespace test_support {

void setRule(bandomat::MachineAccess& machine, int state, int position, const std::string& print,
             const std::string& move, const std::string& next = "");

// A machine that never halts and never repeats itself, whatever word over 1 and 0 it is given:
// over the word to its end, a wall "2" there, then a binary counter right of the wall. Alphabet
// positions with N = 4: 0 the blank, 1 "1", 2 "0", 3 "2".
bandomat::Machine counterBehindTheWord();

} // namespace test_support
