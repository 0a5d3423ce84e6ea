// A rule written straight into a machine, as the picker fills a rule row: the print symbol, the
// move and the next state of the row of `state` for alphabet position `position`. A halting
// rule leaves the next state empty.
#pragma once

#include "core/machine.h"

#include <string>

namespace test_support {

void setRule(bandomat::MachineAccess& machine, int state, int position, const std::string& print,
             const std::string& move, const std::string& next = "");

} // namespace test_support
