// CLI11's messages and help in German.
#include "cli/german_cli.h"

#include <charconv>
#include <iostream>
#include <string_view>

namespace bandomat::cli {

void useGermanHelp(CLI::App& app) {
    const auto formatter = app.get_formatter();
    formatter->label("Usage", "Aufruf");
    formatter->label("OPTIONS", "OPTIONEN");
    formatter->label("Options", "Optionen");
    formatter->label("Positionals", "Angaben");
    formatter->label("Subcommands", "Befehle");
    formatter->label("SUBCOMMAND", "BEFEHL");
    formatter->label("SUBCOMMANDS", "BEFEHLE");
    formatter->label("REQUIRED", "(nötig)");
    formatter->label("TEXT", "TEXT");
    formatter->label("Needs", "Braucht");
    formatter->label("Excludes", "Schließt aus");
    formatter->column_width(28);
    // The group names of the help; the commands take them over from the program.
    app.option_defaults()->group("Optionen");
    app.set_help_flag("-h,--help", "Zeigt diese Hilfe und endet");
}

void groupCommands(CLI::App& app) {
    for (CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; })) {
        command->group("Befehle");
        if (CLI::Option* help = command->get_help_ptr()) {
            help->group("Optionen");
        }
    }
}

void addOutputOption(CLI::App* command, std::string& path) {
    command
        ->add_option("-o,--output", path,
                     "Schreibt in DATEI statt auf die Standardausgabe (erst daneben, dann an "
                     "ihre Stelle)")
        ->type_name("DATEI");
}

CLI::Validator positiveNumber() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            long long value = 0;
            const char* end = text.data() + text.size();
            const auto [stop, fault] = std::from_chars(text.data(), end, value);
            if (text.empty() || fault != std::errc() || stop != end || value < 1) {
                return "„" + text + "“ ist keine ganze Zahl von mindestens 1";
            }
            return std::string();
        },
        std::string());
}

CLI::Validator oneOf(const std::vector<std::string>& words) {
    std::string list;
    for (const std::string& word : words) {
        list += (list.empty() ? "" : "|") + word;
    }
    return CLI::Validator(
        [words, list](std::string& text) -> std::string {
            for (const std::string& word : words) {
                if (text == word) {
                    return std::string();
                }
            }
            return "„" + text + "“ ist nicht erlaubt, möglich sind: " + list;
        },
        std::string());
}

namespace {

// The kind of error (its name is not reliable: CLI11 puts a command's name there for some).
template <typename Kind> bool is(const CLI::ParseError& error) {
    return dynamic_cast<const Kind*>(&error) != nullptr;
}

// The part of CLI11's English message that names the argument, where its form is known.
std::string detailOf(const CLI::ParseError& error) {
    std::string what = error.what();
    const std::string_view required = " is required";
    if (what.size() > required.size() &&
        what.compare(what.size() - required.size(), required.size(), required) == 0) {
        return what.substr(0, what.size() - required.size());
    }
    if (is<CLI::ExtrasError>(error) || is<CLI::ConversionError>(error)) {
        if (const std::size_t colon = what.find(": "); colon != std::string::npos) {
            return what.substr(colon + 2);
        }
    }
    if (is<CLI::ArgumentMismatch>(error)) {
        if (const std::size_t colon = what.find(':'); colon != std::string::npos) {
            return what.substr(0, colon);
        }
    }
    return what;
}

std::string leadOf(const CLI::ParseError& error) {
    if (is<CLI::RequiredError>(error)) {
        return "Es fehlt eine nötige Angabe";
    }
    if (is<CLI::ExtrasError>(error)) {
        return "Unerwartete Angabe";
    }
    if (is<CLI::ConversionError>(error)) {
        return "Kein gültiger Wert";
    }
    if (is<CLI::ValidationError>(error)) {
        return "Der Wert ist nicht erlaubt";
    }
    if (is<CLI::ArgumentMismatch>(error)) {
        // "--max-steps: At Most 1 required but received 2": the option stands twice.
        if (std::string_view(error.what()).find(": At Most ") != std::string_view::npos) {
            return "Die Option steht mehr als einmal da";
        }
        return "Der Option fehlt ihr Wert";
    }
    if (is<CLI::ExcludesError>(error) || is<CLI::RequiresError>(error)) {
        return "Diese Angaben passen nicht zusammen";
    }
    return "Der Aufruf ist fehlerhaft";
}

} // namespace

namespace {

// The program's commands, in the order the help lists them: "run, check, diagram".
std::string commandList(const CLI::App& app) {
    std::string commands;
    for (const CLI::App* command : app.get_subcommands({})) {
        commands += (commands.empty() ? "" : ", ") + command->get_name();
    }
    return commands;
}

} // namespace

int reportUnknownCommand(const CLI::App& app, const std::string& word) {
    std::cerr << app.get_name() << ": Unbekannter Befehl „" << word
              << "“ (erlaubt: " << commandList(app) << ").\n";
    std::cerr << "Hilfe: " << app.get_name() << " --help\n";
    return kExitUsage;
}

int reportParseError(const CLI::App& app, const CLI::ParseError& error) {
    if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
        // --help of the program or of a command: CLI11 prints the help of the right one.
        return app.exit(error, std::cout, std::cerr);
    }
    if (app.get_subcommands().empty() && is<CLI::RequiredError>(error)) {
        // No known command came first (CLI11 says "A subcommand is required").
        std::cerr << app.get_name() << ": Es fehlt ein Befehl (" << commandList(app) << ").\n";
    } else {
        std::cerr << app.get_name() << ": " << leadOf(error) << ": " << detailOf(error) << "\n";
    }
    std::cerr << "Hilfe: " << app.get_name() << " --help, " << app.get_name() << " BEFEHL --help\n";
    return kExitUsage;
}

} // namespace bandomat::cli
