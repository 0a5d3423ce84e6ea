// The reports of check and compare and the filled grading sheet, written where the call asks.
#include "cli/class_report.h"

#include "cli/german_cli.h"
#include "cli/output.h"
#include "files/file_system.h"
#include "grading/grading_sheet_file.h"
#include "grading/submission_search.h"
#include "grading/terminal_text.h"

#include <iostream>

namespace bandomat::cli {

// Carries the report options of a command from their declaration to the written result.
// addReportOptions binds them to a ReportCall, prepareReport refuses combinations that do not fit
// and loads the grading sheet into the same struct, and deliverClassReport writes the output. The
// order matters, because a sheet present in the call is what makes deliverClassReport send the
// filled sheet to -o and the report to standard output. The messages written here go to standard
// error, apart from the report.
void addReportOptions(CLI::App* command, ReportCall& call, std::vector<std::string> formats,
                      const std::string& formatHelp) {
    std::string names;
    for (const std::string& f : formats) {
        // The separator is left out while names is empty, so text and csv become "text|csv".
        names += (names.empty() ? "" : "|") + f;
    }
    // formats must not be empty, as front() needs an element. call must outlive the parsing, since
    // the options write into its members.
    call.format = formats.front();
    command->add_option("--format", call.format, formatHelp)
        ->type_name(names)
        ->check(oneOf(formats));
    addOutputOption(command, call.outputPath);
    command
        ->add_option("--moodle", call.moodlePath,
                     "Füllt die aus Moodle heruntergeladene Bewertungstabelle (CSV) aus und "
                     "schreibt sie nach -o DATEI; der Bericht kommt dann auf die Standardausgabe")
        ->type_name("TABELLE");
    command->add_flag(
        "--ueberschreiben", call.overwrite,
        "Mit --moodle: Auch Zeilen, die schon eine Bewertung haben, bekommen die neue "
        "Bewertung und das neue Feedback (sonst bleiben sie); Zeilen, deren "
        "Bewertung nicht geändert werden kann, bleiben immer");
}

void reportWithoutMachine(const char* command, const std::vector<std::string>& submissions) {
    for (const std::string& submission : submissions) {
        std::cerr << "bandomat-cli " << command << ": "
                  << grading::terminalText(grading::withoutMachineText(submission)) << ".\n";
    }
}

// The option combinations are checked first, then the paths, and the sheet is read last, so a
// contradictory call ends before a file is touched.
int prepareReport(const char* command, ReportCall& call) {
    // Stands before the split on --moodle, so xlsx without -o gets this message in both cases.
    if (call.format == "xlsx" && call.outputPath.empty()) {
        std::cerr << "bandomat-cli " << command << ": --format xlsx braucht -o DATEI.\n";
        return kExitUsage;
    }
    // Without --moodle call.sheet stays empty, which later sends the report itself to -o.
    if (call.moodlePath.empty()) {
        if (call.overwrite) {
            std::cerr << "bandomat-cli " << command
                      << ": --ueberschreiben gilt nur mit --moodle.\n";
            return kExitUsage;
        }
        return kExitSuccess;
    }
    if (call.format == "xlsx") {
        std::cerr << "bandomat-cli " << command
                  << ": Mit --moodle geht die Tabelle nach -o; --format xlsx geht dann nicht.\n";
        return kExitUsage;
    }
    if (call.outputPath.empty()) {
        std::cerr << "bandomat-cli " << command
                  << ": --moodle braucht -o DATEI für die ausgefüllte Bewertungstabelle.\n";
        return kExitUsage;
    }
    // Equal strings settle the plain case; sameFile is asked only when the spellings differ, as
    // with noten.csv and ./noten.csv.
    if (call.moodlePath == call.outputPath || sameFile(call.moodlePath, call.outputPath)) {
        std::cerr << "bandomat-cli " << command << ": -o " << grading::terminalText(call.outputPath)
                  << " ist die heruntergeladene Bewertungstabelle; sie wird nicht überschrieben, "
                     "-o braucht einen neuen Namen.\n";
        return kExitUsage;
    }
    grading::SheetReading reading = grading::readGradingSheetFile(call.moodlePath);
    if (!reading.sheet) {
        std::cerr << "bandomat-cli " << command << ": " << grading::terminalText(reading.error)
                  << ".\n";
        return kExitUsage;
    }
    call.sheet = std::move(reading.sheet);
    return kExitSuccess;
}

bool deliverClassReport(const char* command, const ReportCall& call,
                        const std::function<std::optional<std::string>(std::string* reason)>& make,
                        const std::function<std::vector<grading::PupilResult>()>& results) {
    // The report is made before the first deliverReport, so if it fails no grading sheet is
    // written either.
    std::string reason;
    const std::optional<std::string> report = make(&reason);
    if (!report) {
        std::cerr << "bandomat-cli " << command << ": Die Arbeitsmappe lässt sich nicht anlegen: "
                  << grading::terminalText(reason) << ".\n";
        return false;
    }
    if (!call.sheet) {
        return deliverReport(command, *report, call.outputPath);
    }
    // results is called only on this path; without a sheet the pupils' results are not worked out.
    const grading::FilledSheet filled =
        grading::fillGradingSheet(*call.sheet, results(), {.overwrite = call.overwrite});
    for (const std::string& warning : filled.warnings) {
        std::cerr << "bandomat-cli " << command << ": " << grading::terminalText(warning) << ".\n";
    }
    // The sheet goes out before its summary and the report, so neither appears when the sheet
    // could not be written.
    if (!deliverReport(command, filled.bytes, call.outputPath)) {
        return false;
    }
    std::cerr << "bandomat-cli " << command << ": Bewertungstabelle "
              << grading::terminalText(call.outputPath) << ": " << grading::fillSummary(filled)
              << ".\n";
    // -o is taken by the sheet, and the empty path stands for standard output.
    return deliverReport(command, *report, "");
}

} // namespace bandomat::cli
