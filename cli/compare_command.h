// "bandomat-cli compare": a class's machine files compared with a model solution on every word
// up to a length; "bandomat-cli cases": the model solution's results as a case file.
#pragma once

#include <CLI/CLI.hpp>

namespace bandomat::cli {

// Adds "compare"; when it has run, exitStatus holds 0 when every machine agrees with the model
// on every word, 1 otherwise (or when a machine file cannot be read) and 2 for a faulty call, a
// model that cannot be read or a comparison of no word (then nothing is written).
void addCompareCommand(CLI::App& app, int& exitStatus);

// Adds "cases"; exitStatus 0 once the case file is written, 2 for a faulty call or a model that
// cannot be read.
void addCasesCommand(CLI::App& app, int& exitStatus);

} // namespace bandomat::cli
