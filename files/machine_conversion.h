// Between a machine file and a machine: the rule rows a file gives a machine and takes from it
// (in the file's order of a row's cells), the file a machine without a window is saved as, and
// the machine that loading a file leaves behind. The window's loading and saving
// (ui/window/machine_file_io) go through the same rule rows.
#pragma once

#include "core/machine.h"
#include "files/machine_file.h"

namespace bandomat {

// Sets the four cells of rule rows 0 to 95 from the file, row by row, each row's cells in the
// file's order: read symbol, move, print symbol, next state.
void putRules(const MachineFile& file, MachineAccess& machine);

// The four cells of rule rows 0 to 95 of the machine into the file.
void takeRules(const MachineAccess& machine, MachineFile& file);

// What saving the machine gives, as the window saves one whose count displays show its counts:
// the counts in the number form (" 3") and as numbers, the alphabet, the rule rows and the tape.
MachineFile machineFileOf(const Machine& machine);

// What loading the file gives, as a machine without a window: the file's counts, rule rows and
// tape, the start-up alphabet (the file's alphabet is not taken), the head on the home cell
// and state 1.
Machine loadedMachine(const MachineFile& file);

} // namespace bandomat
