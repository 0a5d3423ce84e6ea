// A machine file into a machine and back.
#include "files/machine_conversion.h"

#include "core/numbers.h"

namespace bandomat {

// The column's own value picks the slot in a row, so the file's order decides only the sequence of
// the setCell calls, not which text lands in which cell.
void putRules(const MachineFile& file, MachineAccess& machine) {
    for (int r = 0; r < kRuleRows; ++r) {
        for (const Column column : kFileColumnOrder) {
            machine.setCell(column, r, file.rows[r][static_cast<int>(column)]);
        }
    }
}

void takeRules(const MachineAccess& machine, MachineFile& file) {
    for (int r = 0; r < kRuleRows; ++r) {
        for (const Column column : kFileColumnOrder) {
            file.rows[r][static_cast<int>(column)] = machine.cell(column, r);
        }
    }
}

MachineFile machineFileOf(const Machine& machine) {
    MachineFile file;
    file.symbolCountText = numberText(machine.symbols);
    file.symbolCount = machine.symbols;
    file.stateCountText = numberText(machine.states);
    file.stateCount = machine.states;
    file.alphabet = machine.alphabetTexts;
    takeRules(machine, file);
    file.tape = machine.tapeCells;
    return file;
}

// Alphabet, head and state keep the values a new Machine starts with; file.alphabet and the two
// count texts are left unread, so a machine saved and loaded again loses an alphabet of its own.
Machine loadedMachine(const MachineFile& file) {
    Machine machine;
    machine.symbols = file.symbolCount;
    machine.states = file.stateCount;
    putRules(file, machine);
    machine.tapeCells = file.tape;
    return machine;
}

} // namespace bandomat
