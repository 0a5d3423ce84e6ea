// The command line in German: the help's labels and help flag, the values the options take
// (with German messages), and the German report of a faulty call.
#pragma once

#include <CLI/CLI.hpp>

#include <initializer_list>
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

// A whole number of at least 1.
CLI::Validator positiveNumber();

// One of the given words.
CLI::Validator oneOf(const std::vector<std::string>& words);

// Handles what parsing threw: the help is printed to standard output (status 0), a faulty call
// is reported in German on standard error (status 2).
int reportParseError(const CLI::App& app, const CLI::ParseError& error);

// "bandomat-cli: Unbekannter Befehl „chek“ (erlaubt: run, check, diagram)." on standard error;
// returns kExitUsage.
int reportUnknownCommand(const CLI::App& app, const std::string& word);

} // namespace bandomat::cli
