// Between a machine file and the window's controls: what saving takes from the controls and
// what loading puts back into them, in the order loading prescribes. The file itself is read
// and written by files/ (tur_reader, tur_writer); this unit only maps its fields onto the
// controls, so tests and tools can build or check a window from a MachineFile.
#pragma once

#include "files/machine_file.h"
#include "ui/common/local_path.h"

#include <QString>

#include <string>

class frmTuring;

namespace bandomat {

// The machine the window shows: the texts of the count displays txtAlphaAnz and txtAnzZu, the
// values of the spinners vscAlphaAnz and vscAnzZu, the twelve alphabet texts, the four cells
// of rule rows 0 to 95 and the texts of the 401 tape cells.
MachineFile machineFileFromWindow(const frmTuring& window);

// Puts a completely read machine into the window, in this order: the text of txtAlphaAnz,
// the value of vscAlphaAnz (its change handler runs only if the value changes), the text of
// txtAnzZu, the value of vscAnzZu (likewise), then for each rule row its read symbol, move,
// print symbol and next state, then the tape cells. The alphabet in the file is not taken.
// Head, view, current state, colours and title are not touched.
void applyMachineFile(frmTuring& window, const MachineFile& machine);

// Whether every text that loading puts into a control fits it whole (a text box holds at most
// 32767 characters). A machine that does not fit is refused like a broken file, instead of
// being loaded cut short and saved so later.
bool fitsControls(const frmTuring& window, const MachineFile& machine);
// The field (0 to 800, in file order) of the first text that does not fit, or -1.
int firstFieldTooLong(const frmTuring& window, const MachineFile& machine);

} // namespace bandomat
