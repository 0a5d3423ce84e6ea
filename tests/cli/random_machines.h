// Machine files made up at random from a fixed seed, for the tests that compare two ways of
// running a machine: tables over the five symbols and eight states with invalid cells among
// them (print symbols outside the alphabet, bad moves, next states out of range or no number),
// and tapes with a few symbols around the head's start, sometimes one outside the alphabet.
#pragma once

#include "files/machine_file.h"

#include <cstdint>
#include <vector>

namespace bandomat::testing {

std::vector<MachineFile> randomMachines(int count, std::uint64_t seed);

} // namespace bandomat::testing
