// A machine file read for the command line: the machine as "öffnen" leaves it in the window,
// or why not, in a German sentence.
#pragma once

#include "core/machine.h"

#include <optional>
#include <string>

namespace bandomat::grading {

struct MachineInput {
    std::optional<Machine> machine;
    std::string error; // "Die Datei lässt sich nicht lesen: " and the reason, when machine is unset
};

MachineInput loadMachine(const std::string& path);

} // namespace bandomat::grading
