// The reports of check and compare and the filled grading sheet, written where the call asks.
#include "cli/class_report.h"

#include "cli/german_cli.h"
#include "cli/output.h"
#include "files/file_system.h"

#include <filesystem>
#include <iostream>

namespace bandomat::cli {

namespace {

// A grading sheet of a course is a few hundred kilobytes; this leaves room for any class.
constexpr std::size_t kMaxSheetBytes = 16u << 20;

bool sameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return a == b || std::filesystem::equivalent(a, b, error);
}

} // namespace

void addReportOptions(CLI::App* command, ReportCall& call, std::vector<std::string> formats,
                      const std::string& formatHelp) {
    std::string names;
    for (const std::string& f : formats) {
        names += (names.empty() ? "" : "|") + f;
    }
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
}

int prepareReport(const char* command, ReportCall& call) {
    if (call.format == "xlsx" && call.outputPath.empty()) {
        std::cerr << "bandomat-cli " << command << ": --format xlsx braucht -o DATEI.\n";
        return kExitUsage;
    }
    if (call.moodlePath.empty()) {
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
    if (sameFile(call.moodlePath, call.outputPath)) {
        std::cerr << "bandomat-cli " << command << ": -o " << call.outputPath
                  << " ist die heruntergeladene Bewertungstabelle; sie wird nicht überschrieben, "
                     "-o braucht einen neuen Namen.\n";
        return kExitUsage;
    }
    FileBytes file = readRegularFile(call.moodlePath, kMaxSheetBytes);
    if (!file.ok()) {
        std::cerr << "bandomat-cli " << command << ": "
                  << fileFaultReason(file.fault, call.moodlePath, /*reading=*/true) << ".\n";
        return kExitUsage;
    }
    grading::SheetReading reading = grading::readGradingSheet(std::move(file.bytes));
    if (!reading.sheet) {
        std::cerr << "bandomat-cli " << command << ": " << call.moodlePath << ": " << reading.error
                  << ".\n";
        return kExitUsage;
    }
    call.sheet = std::move(reading.sheet);
    return kExitSuccess;
}

bool deliverClassReport(const char* command, const ReportCall& call,
                        const std::function<std::optional<std::string>()>& make,
                        const std::function<std::vector<grading::PupilResult>()>& results) {
    const std::optional<std::string> report = make();
    if (!report) {
        std::cerr << "bandomat-cli " << command
                  << ": Die Arbeitsmappe lässt sich nicht anlegen: Ihre vorläufige Datei lässt "
                     "sich im Ordner für vorläufige Dateien (TMPDIR) nicht schreiben.\n";
        return false;
    }
    if (!call.sheet) {
        return deliverReport(command, *report, call.outputPath);
    }
    const grading::FilledSheet filled = grading::fillGradingSheet(*call.sheet, results());
    for (const std::string& warning : filled.warnings) {
        std::cerr << "bandomat-cli " << command << ": " << warning << ".\n";
    }
    return deliverReport(command, filled.bytes, call.outputPath) &&
           deliverReport(command, *report, "");
}

} // namespace bandomat::cli
