// A machine file onto the window's controls and back, through its behaviour.
#include "ui/window/machine_file_io.h"

#include "behaviour/machine_files.h"
#include "ui/window/frm_turing.h"

#include <QLineEdit>

namespace bandomat {

MachineFile machineFileFromWindow(const frmTuring& window) {
    return window.behaviour().machineFile();
}

void applyMachineFile(frmTuring& window, const MachineFile& machine) {
    applyMachineFile(window.behaviour().surface(), machine);
}

bool fitsControls(const frmTuring& window, const MachineFile& machine) {
    return firstFieldTooLong(window, machine) < 0;
}

int firstFieldTooLong(const frmTuring& window, const MachineFile& machine) {
    // Every box of the window has the same limit; the tape cell 0 stands for all of them.
    return firstFieldTooLong(machine, window.txtBand[0]->maxLength());
}

} // namespace bandomat
