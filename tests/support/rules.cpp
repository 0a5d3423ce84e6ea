// Rules set straight into a machine.
#include "tests/support/rules.h"

namespace test_support {

using bandomat::Column;

// Writes one rule as three cells of a single row, which rowIndex finds from state and alphabet
// position; the read column stays untouched.
void setRule(bandomat::MachineAccess& machine, int state, int position, const std::string& print,
             const std::string& move, const std::string& next) {
    const int row = bandomat::rowIndex(state, position);
    machine.setCell(Column::Print, row, print);
    machine.setCell(Column::Move, row, move);
    machine.setCell(Column::NextState, row, next);
}

} // namespace test_support
