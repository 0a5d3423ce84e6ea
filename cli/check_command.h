// "bandomat-cli check": a class's machine files checked against a teacher's case file.
#pragma once

#include <CLI/CLI.hpp>

namespace bandomat::cli {

// Adds the command; when it has run, exitStatus holds 0 when every case of every file passed,
// 1 when any failed (or a file could not be read) and 2 for a faulty case file.
void addCheckCommand(CLI::App& app, int& exitStatus);

} // namespace bandomat::cli
