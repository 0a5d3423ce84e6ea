// The machine a window holds after "öffnen" has loaded a machine file into a fresh window: the
// window's own alphabet (the file's alphabet lines are not taken), the file's counts, rule rows
// and tape, the head on cell 50 and state 1.
#pragma once

#include "core/machine.h"
#include "files/machine_file.h"

namespace bandomat {

Machine loadedMachine(const MachineFile& file);

} // namespace bandomat
