// How check and compare hand over their results: the report in the format asked for, on
// standard output or into the file of -o, and with --moodle the teacher's grading sheet filled
// in and written to -o, the report then on standard output.
#pragma once

#include "grading/moodle_sheet.h"
#include "grading/pupil_results.h"

#include <CLI/CLI.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bandomat::cli {

struct ReportCall {
    std::string format = "text";
    std::string outputPath; // -o: a file instead of standard output
    std::string moodlePath; // --moodle: the downloaded grading sheet
    bool overwrite = false; // --ueberschreiben: rows that hold a grade get the new one too
    std::optional<grading::GradingSheet> sheet;
};

// Adds --format (one of `formats`, the first the default), -o, --moodle and --ueberschreiben.
void addReportOptions(CLI::App* command, ReportCall& call, std::vector<std::string> formats,
                      const std::string& formatHelp);

// Names each submission in which no machine was found on standard error:
// "bandomat-cli check: keine Maschine gefunden: abgaben.zip/Carla_104_.../carla.zip."
void reportWithoutMachine(const char* command, const std::vector<std::string>& submissions);

// Checks the call before anything runs and reads the grading sheet: kExitSuccess, or
// kExitUsage with the reason on standard error.
int prepareReport(const char* command, ReportCall& call);

// Writes the report that `make` makes (nullopt: it could not be made, and the reason it gives)
// and, with a grading sheet, the sheet filled from `results`. True when everything is written;
// otherwise the German reason is on standard error.
bool deliverClassReport(const char* command, const ReportCall& call,
                        const std::function<std::optional<std::string>(std::string* reason)>& make,
                        const std::function<std::vector<grading::PupilResult>()>& results);

} // namespace bandomat::cli
