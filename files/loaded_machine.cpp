#include "files/loaded_machine.h"

namespace bandomat {

Machine loadedMachine(const MachineFile& file) {
    Machine machine; // the start-up alphabet, read column filled, state 1, head on cell 50
    machine.symbols = file.symbolCount;
    machine.states = file.stateCount;
    for (int r = 0; r < kRuleRows; ++r) {
        for (const Column column : kFileColumnOrder) {
            machine.setCell(column, r, file.rows[r][static_cast<int>(column)]);
        }
    }
    machine.tapeCells = file.tape;
    machine.head = kStartHead;
    machine.state = 1;
    return machine;
}

} // namespace bandomat
