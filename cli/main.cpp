// bandomat-cli: Bandomat's machines without the window. Every command is added here; each sets
// the exit status when it has run.
#include "cli/check_command.h"
#include "cli/compare_command.h"
#include "cli/diagram_command.h"
#include "cli/german_cli.h"
#include "cli/output.h"
#include "cli/run_command.h"
#include "grading/terminal_text.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <exception>
#include <iostream>
#include <new>
#include <string>

int main(int argc, char** argv) {
    CLI::App app("Bandomat ohne Fenster: Maschinen laufen lassen, die Maschinen einer Klasse "
                 "prüfen oder mit einer Musterlösung vergleichen und Zustandsdiagramme zeichnen.",
                 "bandomat-cli");
    bandomat::cli::useGermanHelp(app);
    app.require_subcommand(1);
    app.set_version_flag("--version", "bandomat-cli " BANDOMAT_VERSION,
                         "Zeigt die Version und endet");

    int exitStatus = bandomat::cli::kExitUsage;
    // The commands, in the order the help lists them. Each adds itself with its options and
    // sets exitStatus when it has run; a further command is one more call here.
    bandomat::cli::addRunCommand(app, exitStatus);
    bandomat::cli::addCheckCommand(app, exitStatus);
    bandomat::cli::addCompareCommand(app, exitStatus);
    bandomat::cli::addCasesCommand(app, exitStatus);
    bandomat::addDiagramCommand(app, exitStatus);
    bandomat::cli::groupCommands(app);

    // The command that ran, for the messages below.
    const auto command = [&app]() -> std::string {
        const auto commands = app.get_subcommands();
        return commands.empty() ? std::string() : commands.front()->get_name();
    };
    // A first word that is no command is named as such (CLI11 would only miss a command).
    const auto commands = app.get_subcommands({});
    if (argc > 1 && argv[1][0] != '-' &&
        std::none_of(commands.begin(), commands.end(),
                     [&](const CLI::App* c) { return c->check_name(argv[1]); })) {
        return bandomat::cli::reportUnknownCommand(app, argv[1]);
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return bandomat::cli::reportParseError(app, error);
    } catch (const bandomat::cli::OutputFailed& failure) {
        return bandomat::cli::reportOutputFailure(command(), failure);
    } catch (const std::bad_alloc&) {
        return bandomat::cli::reportOutOfMemory(command());
    } catch (const std::exception& error) {
        std::cerr << "bandomat-cli " << command()
                  << ": Interner Fehler: " << bandomat::grading::terminalText(error.what()) << "\n";
        return bandomat::cli::kExitIncomplete;
    }
    return exitStatus;
}
