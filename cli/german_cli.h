// The command line in German: the help's labels and help flag, the values the options take
// (with German messages), and the German report of a faulty call.
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>

namespace bandomat::cli {

// Exit statuses of every command.
constexpr int kExitSuccess = 0; // halted / every case passed
constexpr int kExitFailure = 1; // any other end / a case failed
constexpr int kExitUsage = 2;   // a faulty call, a file that cannot be read
// The work could not be finished: the output could not be written (a full disk, a closed
// pipe) or the memory ran out. What was written is incomplete.
constexpr int kExitIncomplete = 3;

// The German labels, group name and "-h,--help" of the program; call before adding the
// commands, which take them over.
void useGermanHelp(CLI::App& app);

// Every command of the program as the help lists it: in the group "Befehle", its help flag
// among "Optionen". Call after adding the commands.
void groupCommands(CLI::App& app);

// -o,--output DATEI: the report into a file instead of standard output.
void addOutputOption(CLI::App* command, std::string& path);

// A whole number from 1 to `max`: "--max-steps erwartet eine ganze Zahl von mindestens 1, nicht
// „0“", or for a larger one "… ist zu groß (höchstens 9223372036854775807)".
CLI::Validator positiveNumber(std::int64_t max = std::numeric_limits<std::int64_t>::max());

// A whole number from `min` to `max`: "--max-length erwartet eine Zahl von 0 bis 351, nicht
// „352“". The help shows only the option's type name; its text says the range.
CLI::Validator numberFrom(std::int64_t min, std::int64_t max);

// One of the given words.
CLI::Validator oneOf(const std::vector<std::string>& words);

// Handles what parsing threw: the help or the version is printed to standard output (status 0,
// or kExitIncomplete when it cannot be written), a faulty call is reported in German on
// standard error (status 2).
int reportParseError(const CLI::App& app, const CLI::ParseError& error);

// "bandomat-cli: Unbekannter Befehl „chek“ (erlaubt: run, check, diagram)." on standard error;
// returns kExitUsage.
int reportUnknownCommand(const CLI::App& app, const std::string& word);

} // namespace bandomat::cli
