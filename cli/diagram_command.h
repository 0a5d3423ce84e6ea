// The subcommand "diagram" of bandomat-cli: draws a machine file's state diagram into a file.
#pragma once

#include <CLI/CLI.hpp>

namespace bandomat {

// Registers `diagram MACHINE.tur -o FILE [--format svg|pdf|png|dot|tikz]` on `app`. When the
// subcommand runs it sets exitStatus: 0 when the diagram was written, 1 when it could not be
// drawn or written, 2 for an unknown format or extension and for a machine file that cannot be
// read (its message goes to standard error).
void addDiagramCommand(CLI::App& app, int& exitStatus);

} // namespace bandomat
