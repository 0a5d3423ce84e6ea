// The subcommand "run": its arguments, the run and its report.
#include "cli/run_command.h"

#include "cli/german_cli.h"
#include "cli/output.h"
#include "core/machine_run.h"
#include "files/tape_word.h"
#include "grading/machine_input.h"
#include "grading/run_report.h"
#include "grading/submission_names.h"
#include "grading/terminal_text.h"

#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace bandomat::cli {

namespace {

using namespace grading;

// Holds the values CLI11 parses into. The initial values are the defaults of options left out;
// without a tape value, runCommand keeps the tape that came with the machine.
struct RunArguments {
    std::string machinePath;
    std::optional<std::string> tape;
    std::int64_t maxSteps = kDefaultMaxSteps;
    bool protocol = false;
    std::string format = "text";
};

// Goes through Output::write, so a refused write leaves as OutputFailed and the callers here have
// no result to check.
void writeOut(std::string_view text) {
    standardOutput().write(text);
}

// The JSON object of a run with its protocol, written as the run goes: "file", then
// "protocol", an array of the lines, each written when the step makes it (a JSON string made by
// the library), then the run's result. So a reader sees the lines at once, and a protocol of
// millions of lines needs no memory.
class JsonProtocol {
public:
    // Constructing it already writes and leaves the array open, so the calls of line() and then
    // one finish() must follow for the JSON to be complete.
    explicit JsonProtocol(const std::string& file) {
        writeOut("{\n  \"file\": " + jsonText(file) + ",\n  \"protocol\": [");
    }

    // The separator comes before a line, not after it, because nobody knows yet whether another
    // follows: the first line gets a bare line break, the later ones a comma too.
    void line(std::string_view line) {
        writeOut(lines_ == 0 ? "\n    " : ",\n    ");
        writeOut(jsonText(std::string(line)));
        ++lines_;
    }

    // The result's members after the protocol, and the end of the object.
    void finish(const nlohmann::ordered_json& result) {
        // Without any line the bracket closes at once, giving [] instead of an array broken over
        // two lines.
        writeOut(lines_ == 0 ? "]" : "\n  ]");
        std::string members = result.dump(2, ' ', false, kReplaceBadUtf8);
        // A result {"a": 1} dumps as a brace, a line break, the indented member and the closing
        // brace. Cutting up to the first line break leaves the member and that brace, which then
        // closes the object opened in the constructor. An empty object dumps as {} without a line
        // break, so everything is erased and the brace is written separately below.
        members.erase(0, members.find('\n')); // without its "{"
        writeOut(members.size() > 2 ? "," + members + "\n" : "\n}\n");
    }

private:
    static std::string jsonText(const std::string& text) {
        // Indent -1 keeps the string on one line. The last argument sets how invalid UTF-8 is
        // handled; the library's default would throw.
        return nlohmann::ordered_json(text).dump(-1, ' ', false, kReplaceBadUtf8);
    }

    std::int64_t lines_ = 0;
};

// Both usage errors return before anything reaches standard output. OutputFailed is not caught
// here but passes to the caller.
int runCommand(const RunArguments& args) {
    MachineInput input = loadMachine(args.machinePath);
    if (!input.machine) {
        std::cerr << "bandomat-cli run: " << terminalText(args.machinePath) << ": "
                  << terminalText(input.error) << "\n";
        return kExitUsage;
    }
    Machine& machine = *input.machine;
    if (args.tape) {
        // The word is split and checked as a whole first, so a faulty one never touches the
        // machine.
        const std::optional<std::vector<std::string>> cells = tapeWordCells(*args.tape);
        if (!cells) {
            std::cerr << "bandomat-cli run: Das Wort für --tape ist kein UTF-8-Text oder länger "
                      << "als " << kMaxWordCells << " Zeichen (Felder 50 bis 400).\n";
            return kExitUsage;
        }
        putTapeWord(machine, *cells);
    }

    RunOptions options;
    options.maxSteps = args.maxSteps;
    const bool json = args.format == "json";
    // The callback below keeps a reference to this variable, so it must outlive the run.
    std::optional<JsonProtocol> jsonProtocol;
    if (args.protocol) {
        if (json) {
            jsonProtocol.emplace(args.machinePath);
            options.protocolLine = [&jsonProtocol](std::string_view line) {
                jsonProtocol->line(line);
            };
        } else {
            options.protocolLine = [](std::string_view line) {
                if (terminalSafe(line)) {
                    writeOut(line);
                } else {
                    writeOut(terminalText(line));
                }
                writeOut("\n");
            };
        }
    }
    // The protocol lines are written during this call; the result is known only after the last of
    // them, which is why it follows the protocol in both formats.
    const RunResult result = runMachineToEnd(machine, options);

    if (jsonProtocol) {
        jsonProtocol->finish(runJson(result, args.maxSteps));
    } else if (json) {
        // ordered_json keeps the order of insertion, so "file" stays ahead of the result's
        // members.
        nlohmann::ordered_json out;
        out["file"] = utf8FileName(args.machinePath);
        out.update(runJson(result, args.maxSteps));
        writeOut(out.dump(2, ' ', false, kReplaceBadUtf8));
        writeOut("\n");
    } else {
        if (args.protocol) {
            writeOut("\n");
        }
        writeOut(terminalLines(runSummary(result, args.maxSteps)));
    }
    // Buffered text may be refused only at the flush or close, so this comes before the exit
    // status: a failure throws and no success is returned.
    standardOutput().finish();
    return result.end == EndOfRun::Halt ? kExitSuccess : kExitFailure;
}

} // namespace

void addRunCommand(CLI::App& app, int& exitStatus) {
    // The options keep references to these fields and are parsed after this function has returned.
    // The callback's copy of the pointer keeps them alive until then.
    auto args = std::make_shared<RunArguments>();
    CLI::App* run = app.add_subcommand(
        "run", "Lässt eine Maschine laufen wie „öffnen“ und dann „Start“ im Fenster");
    run->add_option("MASCHINE", args->machinePath, "Die Maschinendatei (.tur)")
        ->required()
        ->type_name("DATEI");
    run->add_option("--tape", args->tape,
                    "Leert das Band, schreibt WORT ab Feld 50 (ein Zeichen je Feld, „_“ leer)")
        ->type_name("WORT");
    run->add_option("--max-steps", args->maxSteps, "Höchstens so viele Schritte (1000000)")
        ->type_name("N")
        ->check(positiveNumber());
    run->add_flag("--protocol", args->protocol, "Gibt das Protokoll aus, wie es das Fenster zeigt");
    // runCommand takes everything but "json" as text, so a format added here needs a branch there
    // too.
    run->add_option("--format", args->format, "Ausgabe als Text oder JSON-Objekt (text)")
        ->type_name("text|json")
        ->check(oneOf({"text", "json"}));
    run->footer("Die Maschine läuft, bis sie hält, mit „Stop: “ anhält, an ein Bandende stößt, "
                "sich wiederholt (dann hält sie nie) oder die Schrittgrenze erreicht.\n"
                "Rückgabewert: 0 wenn die Maschine hält, 1 bei jedem anderen Ende, 2 bei "
                "falschem Aufruf oder unlesbarer Datei, 3 wenn sich die Ausgabe nicht schreiben "
                "lässt oder der Speicher nicht reicht.");
    // exitStatus is held by reference and must live until parsing is over; it is left untouched
    // when runCommand throws.
    run->callback([args, &exitStatus] { exitStatus = runCommand(*args); });
}

} // namespace bandomat::cli
