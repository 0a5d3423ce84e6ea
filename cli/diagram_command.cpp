// The subcommand "diagram": its arguments, the drawing and the output file.
#include "cli/diagram_command.h"

#include "cli/diagram.h"
#include "cli/output.h"
#include "cli/state_graph.h"
#include "files/file_system.h"
#include "grading/machine_input.h"
#include "grading/terminal_text.h"

#include <iostream>
#include <memory>
#include <string>

namespace bandomat {

namespace {

// CLI11 fills these strings through references while it parses, and runDiagram reads them
// afterwards. An empty format means that --format was not given.
struct DiagramOptions {
    std::string machinePath;
    std::string outputPath;
    std::string format;
};

// The numbers match the kExit statuses of cli/german_cli.h and are spelled out in the help's
// footer below, so a change here has to be made in those places too.
constexpr int kDone = 0;
constexpr int kNotDrawn = 1;
constexpr int kUsageError = 2;
constexpr int kNotWritten = 3; // as every command whose output cannot be written

// Goes from the cheap checks to the costly steps: format, machine, output path, drawing, file.
// Each failure prints its message to standard error and returns at once, so nothing is written to
// the output path before the whole diagram exists in memory.
int runDiagram(const DiagramOptions& options) {
    std::optional<DiagramFormat> format;
    // --format wins over the extension: "-o bild.txt --format svg" writes an SVG into bild.txt.
    // Its value is compared exactly, so "--format PDF" is unknown, while the extension of bild.PDF
    // is lower-cased first and accepted.
    if (!options.format.empty()) {
        format = diagramFormatNamed(options.format);
        if (!format) {
            std::cerr << "bandomat-cli diagram: Unbekanntes Format \""
                      << grading::terminalText(options.format)
                      << "\" (erlaubt: svg, pdf, png, dot, tikz).\n";
            return kUsageError;
        }
    } else {
        format = diagramFormatOfPath(options.outputPath);
        if (!format) {
            std::cerr << "bandomat-cli diagram: Das Format von \""
                      << grading::terminalText(options.outputPath)
                      << "\" ist unbekannt. Erlaubte Endungen: .svg, .pdf, .png, .dot, .tex "
                         "(TikZ); oder --format angeben.\n";
            return kUsageError;
        }
    }

    const grading::MachineInput input = grading::loadMachine(options.machinePath);
    if (!input.machine) {
        std::cerr << "bandomat-cli diagram: " << grading::terminalText(input.error) << "\n";
        return kUsageError;
    }
    // With --format given, the extension no longer rules this out: "a.tur -o a.tur --format svg"
    // gets this far and would replace the machine with its own picture. When this returns false,
    // the reason has already been printed.
    if (!cli::outputIsNoInput("diagram", options.outputPath,
                              {{options.machinePath, "die Maschine"}})) {
        return kUsageError;
    }
    const RenderedDiagram diagram =
        renderDiagram(stateGraph(*input.machine), *format, diagramTitle(options.machinePath));
    if (!diagram.ok) {
        std::cerr << "bandomat-cli diagram: " << grading::terminalText(diagram.error) << "\n";
        return kNotDrawn;
    }
    // Written as the window saves: the file there stays until the new one is complete.
    FileFault fault;
    if (!writeFileAtomically(options.outputPath, diagram.bytes, &fault)) {
        std::cerr << "bandomat-cli diagram: Das Diagramm lässt sich nicht schreiben: "
                  << grading::terminalText(
                         fileFaultReason(fault, options.outputPath, /*reading=*/false))
                  << ".\n";
        return kNotWritten;
    }
    return kDone;
}

} // namespace

void addDiagramCommand(CLI::App& app, int& exitStatus) {
    // The callback runs inside app.parse, after this function has returned. Its copy of the shared
    // pointer keeps alive the strings that add_option binds by reference; exitStatus is held by
    // reference too, so the caller's variable must outlive the parse.
    auto options = std::make_shared<DiagramOptions>();
    CLI::App* diagram = app.add_subcommand(
        "diagram", "Zeichnet das Zustandsdiagramm einer Maschine (Layout von Graphviz).");
    diagram->set_help_flag("-h,--help", "Zeigt diese Hilfe und endet");
    diagram->footer(
        "Jeder Zustand ist ein Kreis, Zustand 1 ist mit \"Start\" markiert. An jedem Pfeil\n"
        "stehen seine Regeln als Gelesen/Druckzeichen,Zug (_ ist das leere Feld). Regeln mit\n"
        "dem Zug S führen zu \"Halt\". Regeln, bei denen die Maschine mit \"Stop: \" anhalten\n"
        "würde (falsches Druckzeichen, falscher Zug, fehlender Zielzustand), sind rot\n"
        "gestrichelt und führen zur Meldung des Protokolls. Über dem Diagramm steht der\n"
        "Name der Maschinendatei; ein PDF ist eine A4-Seite, hoch oder quer.\n"
        "Exit-Status: 0 geschrieben, 1 nicht gezeichnet, 2 falscher Aufruf oder Maschine\n"
        "nicht lesbar, 3 wenn sich die Datei nicht schreiben lässt.");
    diagram->add_option("maschine", options->machinePath, "Die Maschinendatei (.tur)")
        ->required()
        ->type_name("MASCHINE.tur");
    diagram->add_option("-o,--output", options->outputPath, "Die Datei für das Diagramm")
        ->required()
        ->type_name("DATEI");
    diagram
        ->add_option("--format", options->format,
                     "svg, pdf, png, dot oder tikz; sonst nach der Endung von DATEI: .svg, "
                     ".pdf, .png, .dot, .tex (TikZ)")
        ->type_name("FORMAT");
    diagram->callback([options, &exitStatus] { exitStatus = runDiagram(*options); });
}

} // namespace bandomat
