// "bandomat-cli run": one machine run to its end, with its protocol if asked for.
#pragma once

#include <CLI/CLI.hpp>

namespace bandomat::cli {

// Adds the command; when it has run, exitStatus holds 0 for a halt, 1 for any other end and 2
// for a file that cannot be read or a faulty word.
void addRunCommand(CLI::App& app, int& exitStatus);

} // namespace bandomat::cli
