// The subcommand "check": its arguments, the class check and the table in the format asked for.
#include "cli/check_command.h"

#include "cli/class_report.h"
#include "cli/german_cli.h"
#include "cli/output.h"
#include "core/machine_run.h"
#include "files/cases_reader.h"
#include "grading/class_check.h"
#include "grading/csv_report.h"
#include "grading/json_report.h"
#include "grading/junit_report.h"
#include "grading/machine_files.h"
#include "grading/pupil_results.h"
#include "grading/terminal_text.h"
#include "grading/text_report.h"
#include "grading/xlsx_report.h"

#include <iostream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace bandomat::cli {

namespace {

using namespace grading;

// Registers a subcommand whose options are parsed into one shared struct, and runs the class check
// from that struct. A run keeps a fixed order: the report options are settled, the cases and
// machine files are read, the output path is compared with the inputs, and only then are the
// machines checked. A failure before that point ends the run with nothing checked. The report, the
// pupils' results for the grading sheet and the exit status are all taken from the one ClassCheck
// that comes out.
struct CheckArguments {
    std::string casesPath;
    std::vector<std::string> machinePaths;
    ReportCall report;
    std::int64_t maxSteps = kDefaultMaxSteps;
    unsigned jobs = 0; // 0: as many as the processor has
    bool details = false;
};

// args is not const because prepareReport stores the grading sheet in args.report, where
// deliverClassReport later finds it.
int checkCommand(CheckArguments& args) {
    if (const int status = prepareReport("check", args.report); status != kExitSuccess) {
        return status;
    }
    const CasesResult cases = readCasesFile(args.casesPath);
    if (!cases.ok()) {
        std::cerr << "bandomat-cli check: " << terminalText(args.casesPath);
        // Only a positive errorLine names a line of the file; otherwise the path and the message
        // stand alone.
        if (cases.errorLine > 0) {
            std::cerr << ", Zeile " << cases.errorLine;
        }
        std::cerr << ": " << terminalText(cases.error) << "\nEs wurde nichts geprüft.\n";
        return kExitUsage;
    }
    const MachineFiles files = machineFilesOf(args.machinePaths);
    if (!files.error.empty()) {
        std::cerr << "bandomat-cli check: " << terminalText(files.error)
                  << ".\nEs wurde nichts geprüft.\n";
        return kExitUsage;
    }
    // Has to come before deliverClassReport writes to this path, so that an -o naming the case
    // file or a machine file ends the call first.
    if (!outputIsNoInput("check", args.report.outputPath, {{args.casesPath, "die Falldatei"}},
                         files.paths)) {
        return kExitUsage;
    }
    // files lives until the end of this function, so the pointer got from files.unpacked stays
    // valid for the whole check.
    ClassCheck check =
        checkClass(cases.cases, files.paths, args.maxSteps, args.jobs, {}, files.unpacked.get());
    // checkClass sees only files.paths, so the submissions without a machine are added here,
    // before the reports, the pupils' results and allPassed() are taken from check.
    check.withoutMachine = files.withoutMachine;
    reportWithoutMachine("check", files.withoutMachine);
    const std::string& format = args.report.format;
    // Only the xlsx branch receives reason, so only that format can explain a missing report. A
    // format not named here falls through to the text.
    const auto make = [&](std::string* reason) -> std::optional<std::string> {
        return format == "csv"     ? checkCsv(check)
               : format == "json"  ? checkJson(check)
               : format == "junit" ? checkJunit(check)
               : format == "xlsx"  ? checkXlsx(check, args.report.outputPath, reason)
                                   : checkText(check, args.details);
    };
    // A report that could not be delivered outranks the result of the check: the status is then
    // kExitIncomplete even if cases failed.
    if (!deliverClassReport("check", args.report, make, [&] { return pupilResults(check); })) {
        return kExitIncomplete;
    }
    return check.allPassed() ? kExitSuccess : kExitFailure;
}

} // namespace

void addCheckCommand(CLI::App& app, int& exitStatus) {
    // The options write into *args during parsing, after this function has returned; the copy of
    // the pointer in the callback keeps the struct alive until then.
    auto args = std::make_shared<CheckArguments>();
    CLI::App* check =
        app.add_subcommand("check", "Prüft die Maschinen einer Klasse mit einer Falldatei");
    check
        ->add_option("FAELLE", args->casesPath,
                     "Die Fälle: WORT -> ERGEBNIS [kopf N] [max N] je Zeile")
        ->required()
        ->type_name("DATEI");
    check
        ->add_option("MASCHINEN", args->machinePaths,
                     "Die Maschinendateien (.tur), Ordner mit ihnen oder Moodles Zip-Archiv "
                     "der Abgaben")
        ->required()
        ->type_name("DATEI");
    addReportOptions(check, args->report, {"text", "csv", "json", "junit", "xlsx"},
                     "Text, CSV (Semikolon, UTF-8 mit BOM), JSON, JUnit-XML oder eine "
                     "Excel-Arbeitsmappe (nur mit -o) (text)");
    check->add_option("--max-steps", args->maxSteps, "Schrittgrenze der Fälle ohne max (1000000)")
        ->type_name("N")
        ->check(positiveNumber());
    check->add_flag("--details", args->details,
                    "Unter der Tabelle jeder nicht bestandene Fall mit erwartetem und erhaltenem "
                    "Band");
    // 0 is no positive number, so the default 0 is reached only by leaving the option out.
    check->add_option("-j,--jobs", args->jobs, "So viele Dateien zugleich (alle Kerne)")
        ->type_name("N")
        ->check(positiveNumber(std::numeric_limits<unsigned>::max()));
    check->footer(
        "Eine Zeile der Falldatei: WORT -> ERGEBNIS [kopf N] [max N] oder WORT -> "
        "hält nicht [max N]; „_“ ist das leere Wort oder Band, „#“ beginnt einen "
        "Kommentar.\nRückgabewert: 0 wenn jeder Fall jeder Datei bestanden ist, 1 wenn einer nicht "
        "bestanden, eine Datei nicht lesbar oder in einer Abgabe keine Maschine ist, 2 bei "
        "falschem Aufruf oder "
        "fehlerhafter Falldatei, 3 wenn sich die Ausgabe nicht schreiben lässt oder der "
        "Speicher nicht reicht.");
    check->callback([args, &exitStatus] { exitStatus = checkCommand(*args); });
}

} // namespace bandomat::cli
