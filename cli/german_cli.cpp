// CLI11's messages and help in German.
#include "cli/german_cli.h"

#include "cli/output.h"
#include "grading/terminal_text.h"

#include <charconv>
#include <iostream>
#include <optional>
#include <sstream>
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
    // Comes after the group default, because an option takes its group when it is created. The
    // call replaces the English help flag that the App made for itself.
    app.set_help_flag("-h,--help", "Zeigt diese Hilfe und endet");
}

void groupCommands(CLI::App& app) {
    // Without a filter get_subcommands gives only the commands already parsed, which is none
    // before parsing, so this filter accepts every command.
    for (CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; })) {
        command->group("Befehle");
        if (CLI::Option* help = command->get_help_ptr()) {
            help->group("Optionen");
        }
    }
}

// CLI11 writes into `path` during parsing, so the string has to outlive the parse. If the option
// is not given, an empty path stays empty, which deliverReport takes as standard output.
void addOutputOption(CLI::App* command, std::string& path) {
    command
        ->add_option("-o,--output", path,
                     "Schreibt in DATEI statt auf die Standardausgabe (erst daneben, dann an "
                     "ihre Stelle)")
        ->type_name("DATEI");
}

namespace {

// The whole number `text` stands for, when it is one that fits.
std::optional<std::int64_t> wholeNumber(const std::string& text, bool* tooLarge) {
    *tooLarge = false;
    if (text.empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, fault] = std::from_chars(text.data(), end, value);
    *tooLarge = fault == std::errc::result_out_of_range && stop == end && text[0] != '-';
    // The whole text must be used up: "12a" stops at the a and "1.5" at the point, and both give
    // no value. from_chars accepts no leading blank or plus sign either. Digits beyond 64 bits
    // give no value but set tooLarge, unless a minus leads them.
    if (fault != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// Quotes the text raw; reportParseError passes the finished message through terminalText before
// printing it.
std::string quotedValue(const std::string& text) {
    return "„" + text + "“";
}

} // namespace

// CLI11 takes an empty string as "valid" and any other as the error text, which it puts after the
// option's name. With a max of 100, "101" is reported as too large, and "0", "-5" and "abc" as not
// the number expected.
CLI::Validator positiveNumber(std::int64_t max) {
    return CLI::Validator(
        [max](std::string& text) -> std::string {
            // Both messages must keep starting with "erwartet ": reportParseError looks for that
            // word to print them as one sentence after the option's name.
            const std::string expected = "erwartet eine ganze Zahl von mindestens 1";
            bool tooLarge = false;
            const std::optional<std::int64_t> value = wholeNumber(text, &tooLarge);
            // Tested first, because a number beyond 64 bits has no value and would otherwise get
            // the message below, which does not name the limit.
            if (tooLarge || (value && *value > max)) {
                return expected + "; " + quotedValue(text) + " ist zu groß (höchstens " +
                       std::to_string(max) + ")";
            }
            if (!value || *value < 1) {
                return expected + ", nicht " + quotedValue(text);
            }
            return std::string();
        },
        std::string());
}

CLI::Validator numberFrom(std::int64_t min, std::int64_t max) {
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            bool tooLarge = false;
            const std::optional<std::int64_t> value = wholeNumber(text, &tooLarge);
            // tooLarge is not needed here: a number beyond 64 bits has no value and gets the same
            // message, which names both bounds. The bounds themselves pass: from 0 to 351, 351 is
            // accepted and 352 refused.
            if (!value || *value < min || *value > max) {
                return "erwartet eine Zahl von " + std::to_string(min) + " bis " +
                       std::to_string(max) + ", nicht " + quotedValue(text);
            }
            return std::string();
        },
        std::string());
}

// The words and their joined list are copied into the validator, which is used after this call has
// returned. The comparison is exact, including case; for the words a and b the message ends in
// "a|b". As it does not start with "erwartet ", reportParseError prints it behind leadOf's
// sentence.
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
    // The pointer form of dynamic_cast gives null on a mismatch instead of throwing; it also
    // matches classes derived from Kind.
    return dynamic_cast<const Kind*>(&error) != nullptr;
}

// The part of CLI11's English message that names the argument, where its form is known.
std::string detailOf(const CLI::ParseError& error) {
    std::string what = error.what();
    const std::string_view required = " is required";
    // "--output is required" becomes "--output". A message that is nothing but the suffix is kept,
    // since no name would be left.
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
    // A message of any other form is passed on whole, in CLI11's wording, so the user still learns
    // which argument is meant.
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
    // The empty filter selects every command, not only the parsed ones.
    for (const CLI::App* command : app.get_subcommands({})) {
        commands += (commands.empty() ? "" : ", ") + command->get_name();
    }
    return commands;
}

} // namespace

int reportUnknownCommand(const CLI::App& app, const std::string& word) {
    std::cerr << app.get_name() << ": Unbekannter Befehl „" << grading::terminalText(word)
              << "“ (erlaubt: " << commandList(app) << ").\n";
    std::cerr << "Hilfe: " << app.get_name() << " --help\n";
    return kExitUsage;
}

int reportParseError(const CLI::App& app, const CLI::ParseError& error) {
    // CLI11 throws for help and version as well; exit code 0 tells them apart from a faulty call.
    if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
        // --help of the program or of a command, or --version: CLI11 makes the text of the
        // right one, which goes out through the checked standard output.
        std::ostringstream out;
        std::ostringstream err;
        const int status = app.exit(error, out, err);
        try {
            standardOutput().write(out.str());
            standardOutput().finish();
        } catch (const OutputFailed& failure) {
            // Here only parsed commands count: after "bandomat-cli run --help" the failure names
            // run, after the program's own --help it names no command.
            const auto commands = app.get_subcommands();
            return reportOutputFailure(commands.empty() ? "" : commands.front()->get_name(),
                                       failure);
        }
        std::cerr << err.str();
        return status;
    }
    const std::string what = error.what();
    const std::size_t colon = what.find(": ");
    // Both tests are needed: once a command has been parsed, a RequiredError means that one of its
    // arguments is missing, such as -o, and the last branch reports that.
    if (app.get_subcommands().empty() && is<CLI::RequiredError>(error)) {
        // No known command came first (CLI11 says "A subcommand is required").
        std::cerr << app.get_name() << ": Es fehlt ein Befehl (" << commandList(app) << ").\n";
    } else if (is<CLI::ValidationError>(error) && colon != std::string::npos &&
               what.compare(colon + 2, 9, "erwartet ") == 0) {
        // "--max-length: erwartet eine Zahl …" from the number validators above.
        std::cerr << app.get_name() << ": " << grading::terminalText(what.substr(0, colon)) << " "
                  << grading::terminalText(what.substr(colon + 2)) << "\n";
    } else {
        std::cerr << app.get_name() << ": " << grading::terminalText(leadOf(error)) << ": "
                  << grading::terminalText(detailOf(error)) << "\n";
    }
    std::cerr << "Hilfe: " << app.get_name() << " --help, " << app.get_name() << " BEFEHL --help\n";
    return kExitUsage;
}

} // namespace bandomat::cli
