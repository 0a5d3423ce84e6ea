// A machine file read for the command line: the machine as "öffnen" leaves it in the window,
// or why not, in a German sentence. A path may lead into zip archives
// ("abgaben.zip/Anna Berg_101_assignsubmission_file_/anna.tur"); the machine is then read from
// the archive in memory.
#pragma once

#include "core/machine.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace bandomat::grading {

struct MachineInput {
    std::optional<Machine> machine;
    std::string error; // "Die Datei lässt sich nicht lesen: " and the reason, when machine is unset
};

// Machine files already read from inside zips, by the path that names them
// (MachineFiles::unpacked), so that a check unpacks none of them again.
using UnpackedMachines = std::unordered_map<std::string, std::string>;

// The machine at `path`; from `unpacked` when it is there.
MachineInput loadMachine(const std::string& path, const UnpackedMachines* unpacked = nullptr);

// The machine file's bytes, read from wherever `path` names (the reasons name it).
MachineInput loadMachineBytes(std::string_view bytes, const std::string& path);

// The bytes of the machine file at `path` as it was handed in, for "Im Bandomat öffnen": from
// `unpacked` when it is there, else from inside its zips, else from the file itself, at most
// `maxBytes`. Without bytes, `error` says why in German, without a full stop.
struct MachineBytes {
    std::optional<std::string> bytes;
    std::string error;
};
MachineBytes machineFileBytes(const std::string& path, const UnpackedMachines* unpacked,
                              std::size_t maxBytes);

} // namespace bandomat::grading
