// Rules set straight into a machine.
#include "tests/support/rules.h"

namespace test_support {

using bandomat::Column;

// Fills and builds rule tables: one rule becomes three cells of the row that rowIndex gives, and
// the counter machine is nine such calls.
void setRule(bandomat::MachineAccess& machine, int state, int position, const std::string& print,
             const std::string& move, const std::string& next) {
    const int row = bandomat::rowIndex(state, position);
    machine.setCell(Column::Print, row, print);
    machine.setCell(Column::Move, row, move);
    machine.setCell(Column::NextState, row, next);
}

// Lowest digit next to the wall: behind it the tape goes "1", "01", "11", so one, two, three.
bandomat::Machine counterBehindTheWord() {
    bandomat::Machine m;
    m.symbols = 4;
    m.states = 3;
    setRule(m, 1, 1, "1", "R", "1");
    setRule(m, 1, 2, "0", "R", "1");
    setRule(m, 1, 0, "2", "R", "2"); // the wall
    // A carry turns 1 into 0 until a 0 or a blank takes it.
    setRule(m, 2, 1, "0", "R", "2"); // carry to the right
    setRule(m, 2, 2, "1", "L", "3");
    setRule(m, 2, 0, "1", "L", "3");
    setRule(m, 3, 1, "1", "L", "3"); // back to the wall
    setRule(m, 3, 2, "0", "L", "3");
    setRule(m, 3, 3, "2", "R", "2");
    return m;
}

} // namespace test_support
