// The example machines that come with Bandomat (examples/*.tur), each built here as a machine
// file together with what a learner should see when it runs: tools/make_examples writes the
// files from this list, and the tests load the committed files and check every documented
// result against a real run. Every example keeps its input word on the tape from cell 50 (the
// head's start) and runs from state 1, as a loaded machine does.
#pragma once

#include "files/machine_file.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bandomat {

struct ExampleMachine {
    std::string fileName; // "binaer_plus_eins.tur", the name in examples/
    std::string title;    // German name, "Binärzahl um 1 erhöhen"
    std::string summary;  // one German line: what the machine does
    MachineFile machine;  // what the file holds

    // How a run of the loaded machine ends: at a halting rule, at a "Stop: " line, or not at
    // all, until the stop button is pressed.
    enum class Ending { Halts, Stops, NeverHalts };
    Ending ending = Ending::Halts;

    // What "Start" leaves behind on the loaded machine (head on cell 50, state 1); for a
    // machine that never halts, what it shows after `resultSteps` steps. The tape holds
    // `resultCells` from cell `resultFirstCell` on, one character a cell with '_' for the
    // blank, and the blank everywhere else.
    int resultFirstCell = 50;
    std::string resultCells;
    int resultHead = 50;
    int resultState = 1;
    std::int64_t resultSteps = 0;       // read phases of the run (Schrittzahl at its end)
    std::vector<std::string> lastLines; // the protocol's last lines, without line ends
};

// Every example, in the order of examples/README.md.
std::vector<ExampleMachine> exampleMachines();

} // namespace bandomat
