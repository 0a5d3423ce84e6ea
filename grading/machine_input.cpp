// A machine file read into a machine, or the German reason why not.
#include "grading/machine_input.h"

#include "files/failure_reasons.h"
#include "files/machine_conversion.h"
#include "files/tur_reader.h"

namespace bandomat::grading {

MachineInput loadMachine(const std::string& path) {
    MachineInput input;
    const ReadResult read = readMachineFile(path);
    if (!read.machine) {
        input.error = "Die Datei lässt sich nicht lesen: " + loadFailureReason(read.problem, path);
        return input;
    }
    input.machine = loadedMachine(*read.machine);
    return input;
}

} // namespace bandomat::grading
