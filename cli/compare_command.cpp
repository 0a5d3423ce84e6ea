// The subcommands "compare" and "cases": their arguments, the model's runs and the reports.
#include "cli/compare_command.h"

#include "cli/class_report.h"
#include "cli/german_cli.h"
#include "cli/output.h"
#include "files/file_system.h"
#include "files/tape_word.h"
#include "grading/compare_report.h"
#include "grading/csv_report.h"
#include "grading/junit_report.h"
#include "grading/machine_files.h"
#include "grading/machine_input.h"
#include "grading/model_compare.h"
#include "grading/moodle_sheet.h"
#include "grading/pupil_results.h"
#include "grading/terminal_text.h"
#include "grading/xlsx_report.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bandomat::cli {

namespace {

using namespace grading;

// Runs a model solution on the words up to a length and uses what it gives in two ways: to compare
// other machines with it, or to print it as a case file. Both commands share the word options and
// loadModel, which yields the machine and the symbols the words are made of. compareCommand then
// leaves the runs to compareWithModel and takes the report, the grading sheet and the exit status
// from one ModelComparison, while casesCommand makes the words itself and prints the runs.
// Progress is kept in shownProgress, and that line must be wiped before further messages.
struct WordArguments {
    std::string modelPath;
    // Stays empty when the option is left out, because the default depends on the number of
    // symbols, which is known only after the model is loaded.
    std::optional<int> maxLength;
    std::optional<std::string> symbols;
    // Empty has a different meaning in each command: compare then derives the machines' limit from
    // the model's steps, while cases takes kDefaultMaxSteps.
    std::optional<std::int64_t> maxSteps;
};

// Derives from WordArguments so that addWordOptions and loadModel serve both commands.
struct CompareArguments : WordArguments {
    std::vector<std::string> machinePaths;
    // Counted after the shortest counterexample, so 2 allows up to three in all.
    int examples = 2;
    bool head = false;
    ReportCall report;
    unsigned jobs = 0; // 0: as many as the processor has
};

// The model and the words' symbols; the exit status of a faulty call when status is not
// kExitSuccess.
struct Model {
    // Set whenever status is kExitSuccess, so callers may dereference it once they have tested
    // status. It can also be set beside a failing status, so its presence alone proves nothing.
    std::optional<Machine> machine;
    std::vector<std::string> symbols;
    int status = kExitSuccess;
};

// Stops at the first fault with its message already printed; the callers only pass the status on.
Model loadModel(const WordArguments& args, const char* command) {
    Model model;
    const MachineInput input = loadMachine(args.modelPath);
    if (!input.machine) {
        std::cerr << "bandomat-cli " << command << ": " << terminalText(args.modelPath) << ": "
                  << terminalText(input.error) << "\n";
        model.status = kExitUsage;
        return model;
    }
    model.machine = *input.machine;
    if (args.symbols) {
        // No value comes back for a text that holds „_“ or repeats a symbol, such as 101.
        const auto symbols = symbolsOfText(*args.symbols);
        if (!symbols) {
            std::cerr << "bandomat-cli " << command << ": --symbols braucht Zeichen ohne „_“, "
                      << "jedes einmal, etwa 10.\n";
            model.status = kExitUsage;
            return model;
        }
        // The order given is kept, because it decides the order of words of equal length: with
        // --symbols 10 the word 1 comes before 0.
        model.symbols = *symbols;
        // A symbol that the model's alphabet lacks is refused, and the message lists the alphabet
        // so that the caller can correct the option.
        if (const auto outside = symbolOutsideAlphabet(*model.machine, model.symbols)) {
            std::cerr << "bandomat-cli " << command << ": --symbols: „" << terminalText(*outside)
                      << "“ gehört nicht zum Alphabet des Musters (";
            const std::vector<std::string> alphabet = inputSymbols(*model.machine);
            for (std::size_t i = 0; i < alphabet.size(); ++i) {
                std::cerr << (i > 0 ? ", " : "") << terminalText(alphabet[i]);
            }
            std::cerr << ").\n";
            model.status = kExitUsage;
            return model;
        }
    } else {
        model.symbols = inputSymbols(*model.machine);
    }
    // Tested after both branches have set the symbols. Without any symbol the empty word would be
    // the only word there is. Nothing follows but the return, so setting status is enough here.
    if (model.symbols.empty()) {
        std::cerr << "bandomat-cli " << command << ": Das Muster hat keine Eingabezeichen (nur "
                  << "das leere Feld); --symbols gibt sie an.\n";
        model.status = kExitUsage;
    }
    return model;
}

// `defaultWords`: the most words of the length taken without --max-length.
void addWordOptions(CLI::App* command, WordArguments& args, std::size_t defaultWords) {
    command->add_option("MUSTER", args.modelPath, "Die Musterlösung (.tur)")
        ->required()
        ->type_name("DATEI");
    // defaultWords only feeds this help text. The default length itself is chosen elsewhere, for
    // cases by defaultCasesLength, so the number passed in has to agree with that choice.
    command
        ->add_option("--max-length", args.maxLength,
                     "Alle Wörter bis zu dieser Länge, 0 bis " + std::to_string(kMaxWordCells) +
                         " (die größte mit höchstens " + std::to_string(defaultWords) + " Wörtern)")
        ->type_name("N")
        ->check(numberFrom(0, kMaxWordCells));
    command
        ->add_option("--symbols", args.symbols,
                     "Die Zeichen der Wörter in ihrer Reihenfolge (das Alphabet des Musters ohne "
                     "das leere Feld)")
        ->type_name("ZEICHEN");
}

// The length of the progress line on standard error, 0 when none is shown.
std::size_t shownProgress = 0;

// With standard error on a terminal, the words done of all on one line: after the first block,
// then written over at most twice a second; otherwise nothing.
CompareProgress progressOnATerminal() {
    CompareProgress progress;
    // When standard error goes into a file or a pipe, wordsDone is left unset, which keeps
    // carriage returns and half lines out of a log.
    if (!standardErrorIsTerminal()) {
        return progress;
    }
    using Clock = std::chrono::steady_clock;
    // last is kept inside the lambda, which is why it is mutable; a copy of the lambda would keep
    // its own time.
    progress.wordsDone = [last = Clock::time_point()](std::int64_t done, std::int64_t all) mutable {
        const Clock::time_point now = Clock::now();
        if (now - last < std::chrono::milliseconds(500)) {
            return;
        }
        // Moves only when a line is written, so skipped calls do not delay the next one: after a
        // line at 0 ms, calls at 200 and 400 ms are dropped and one at 600 ms writes again.
        last = now;
        // The percentage is rounded down: 250 of 2047 words give 25000 / 2047 = 12. The max keeps
        // the division defined when all is 0.
        const std::string line =
            "bandomat-cli compare: " + std::to_string(done) + " von " + std::to_string(all) +
            " Wörtern (" + std::to_string(done * 100 / std::max<std::int64_t>(all, 1)) + " %)";
        std::cerr << "\r" << line << std::flush;
        // Keeps the greatest width written so far, so that the wiping covers every column used,
        // even if a later line is shorter.
        shownProgress = std::max(shownProgress, line.size());
    };
    return progress;
}

// The progress line wiped out again.
void clearProgressLine() {
    if (shownProgress > 0) {
        // Spaces cover the widest line, and the second carriage return puts the next message at
        // the start of the line. Setting the width back to 0 makes a second call do nothing.
        std::cerr << "\r" << std::string(shownProgress, ' ') << "\r" << std::flush;
        shownProgress = 0;
    }
}

// What can be refused is refused before compareWithModel, so a wrong path or option does not cost
// a full comparison first.
int compareCommand(CompareArguments& args) {
    if (const int status = prepareReport("compare", args.report); status != kExitSuccess) {
        return status;
    }
    const Model model = loadModel(args, "compare");
    if (model.status != kExitSuccess) {
        return model.status;
    }
    CompareOptions options;
    options.symbols = model.symbols;
    options.maxLength = args.maxLength;
    options.maxSteps = args.maxSteps;
    // Without --max-steps the model keeps the default of CompareOptions and options.maxSteps stays
    // empty. By the rule in the help text, a word that takes the model 500 steps then allows a
    // machine 50000, and one that takes 20 allows 10000 rather than 2000.
    if (args.maxSteps) {
        options.modelMaxSteps = *args.maxSteps;
    }
    options.examples = args.examples;
    options.head = args.head;
    options.threads = args.jobs;
    const MachineFiles files = machineFilesOf(args.machinePaths);
    if (!files.error.empty()) {
        std::cerr << "bandomat-cli compare: " << terminalText(files.error) << ".\n";
        return kExitUsage;
    }
    // The model counts as an input like the machine files, so -o may name neither.
    if (!outputIsNoInput("compare", args.report.outputPath, {{args.modelPath, "das Muster"}},
                         files.paths)) {
        return kExitUsage;
    }
    ModelComparison comparison = compareWithModel(*model.machine, files.paths, options,
                                                  progressOnATerminal(), files.unpacked.get());
    // Must come before the messages below, which would otherwise run on behind the progress text.
    clearProgressLine();
    // compareWithModel is given only files.paths, so these submissions are added before the
    // comparison is judged or reported.
    comparison.withoutMachine = files.withoutMachine;
    // If the model set no expectation on any word, there is nothing to grade by. The run ends
    // here, before the report and the grading sheet, so a sheet is not filled from an empty
    // comparison.
    if (const std::string reason = nothingComparedReason(comparison); !reason.empty()) {
        std::cerr << "bandomat-cli compare: " << terminalText(reason)
                  << "; kein Bericht geschrieben.\n";
        return kExitUsage;
    }
    reportWithoutMachine("compare", files.withoutMachine);
    const std::string& format = args.report.format;
    // Captures by reference, which holds because deliverClassReport calls make before it returns.
    // Only the xlsx branch is given reason to fill in.
    const auto make = [&](std::string* reason) -> std::optional<std::string> {
        return format == "csv"     ? compareCsv(comparison)
               : format == "json"  ? compareJson(comparison, args.modelPath)
               : format == "junit" ? compareJunit(comparison)
               : format == "xlsx"
                   ? compareXlsx(comparison, args.modelPath, args.report.outputPath, reason)
                   : compareText(comparison, args.modelPath);
    };
    // As a report that was not written is worth nothing to the caller, its status goes before the
    // result of the comparison.
    if (!deliverClassReport("compare", args.report, make,
                            [&] { return pupilResults(comparison); })) {
        return kExitIncomplete;
    }
    return comparison.allAgree() ? kExitSuccess : kExitFailure;
}

// 0 when the model gave a case on at least one word; otherwise 1, and why on standard error.
int reportCasesWritten(const std::vector<WordRun>& runs) {
    // A halted run gives a line with a result and an endless one a line with „hält nicht“; one
    // such run is enough. For an empty list any_of is false, which leads to the message below.
    if (std::any_of(runs.begin(), runs.end(),
                    [](const WordRun& r) { return halted(r.run) || neverHalted(r.run); })) {
        return kExitSuccess;
    }
    std::cerr << "bandomat-cli cases: Es wurde kein Fall geschrieben: Das Muster endet auf keinem "
                 "Wort mit Halt oder „hält nicht“, sondern auf jedem mit „Stop: “ oder am "
                 "Bandende.\n";
    return kExitFailure;
}

int casesCommand(const WordArguments& args) {
    const Model model = loadModel(args, "cases");
    if (model.status != kExitSuccess) {
        return model.status;
    }
    // The default shrinks as the symbols grow in number, because the words multiply: up to length
    // 3, two symbols give 1 + 2 + 4 + 8 = 15 words, three give 40.
    const int maxLength = args.maxLength.value_or(defaultCasesLength(model.symbols.size()));
    // Shorter words come first, and words of equal length follow the order of the symbols: for 1
    // and 0 the list starts with the empty word, 1, 0, 11, 10, 01, 00.
    const auto words = shortlexWords(model.symbols, maxLength);
    // One fixed step limit holds for each word here, since there is no other run from which a
    // limit could be derived.
    const auto runs = modelRuns(*model.machine, words, args.maxSteps.value_or(kDefaultMaxSteps));
    // The last argument tells casesText whether the length was asked for or chosen here.
    standardOutput().write(casesText(words, runs, args.modelPath, maxLength, model.symbols.size(),
                                     args.maxLength.has_value()));
    standardOutput().finish();
    return reportCasesWritten(runs);
}

} // namespace

void addCompareCommand(CLI::App& app, int& exitStatus) {
    // Shared with the callback, because the options fill the struct only after this function has
    // returned.
    auto args = std::make_shared<CompareArguments>();
    CLI::App* compare = app.add_subcommand(
        "compare", "Vergleicht die Maschinen einer Klasse mit einer Musterlösung auf allen "
                   "Wörtern bis zu einer Länge");
    // Adds MUSTER first. Positional arguments are filled in the order they were added, so the
    // first file is the model and the rest go to MASCHINEN; swapping the two calls would change
    // that.
    addWordOptions(compare, *args, kDefaultMaxWords);
    compare
        ->add_option("MASCHINEN", args->machinePaths,
                     "Die Maschinendateien (.tur), Ordner mit ihnen oder Moodles Zip-Archiv "
                     "der Abgaben")
        ->required()
        ->type_name("DATEI");
    compare
        ->add_option("--max-steps", args->maxSteps,
                     "Schrittgrenze des Musters und der Maschinen (sonst je Wort höchstens "
                     "100-mal die Schritte des Musters, mindestens 10000)")
        ->type_name("N")
        ->check(positiveNumber());
    compare
        ->add_option("--examples", args->examples,
                     "So viele Gegenbeispiele nach dem kürzesten, 0 bis 1000 (2)")
        ->type_name("K")
        ->check(numberFrom(0, 1000));
    compare->add_flag("--head", args->head, "Auch der Kopf muss auf demselben Feld enden");
    addReportOptions(compare, args->report, {"text", "csv", "json", "junit", "xlsx"},
                     "Text, CSV (Semikolon, UTF-8 mit BOM), JSON, JUnit-XML oder eine "
                     "Excel-Arbeitsmappe (nur mit -o) (text)");
    // The upper bound keeps the number within unsigned, the type of jobs.
    compare->add_option("-j,--jobs", args->jobs, "So viele Dateien zugleich (alle Kerne)")
        ->type_name("N")
        ->check(positiveNumber(std::numeric_limits<unsigned>::max()));
    compare->footer(
        "Jedes Wort steht ab Feld 50 auf dem Band, wie bei run --tape; was das Muster ergibt, "
        "wird erwartet: ein Ergebnis, wenn es hält, sonst „hält nicht“. Ein Wort, auf dem das "
        "Muster mit „Stop: “ oder am Bandende endet, zählt nicht mit. Jede Wortlänge zählt gleich: "
        "Die Bewertung (--moodle) ist der Mittelwert über die Längen 0 bis N des Anteils der "
        "Wörter dieser Länge, auf denen die Maschine mit dem Muster übereinstimmt.\nRückgabewert: "
        "0 wenn jede "
        "Maschine auf jedem Wort mit dem Muster übereinstimmt, 1 sonst (auch bei einer "
        "unlesbaren Datei oder einer Abgabe ohne Maschine), 2 bei falschem Aufruf, unlesbarem "
        "Muster oder wenn kein Wort "
        "verglichen "
        "wurde (das Muster endet auf jedem mit „Stop: “ oder am Bandende), 3 wenn sich die "
        "Ausgabe nicht schreiben lässt oder der Speicher nicht reicht.");
    // args is captured by value and exitStatus by reference, so the caller's variable must still
    // exist when the command line is parsed.
    compare->callback([args, &exitStatus] { exitStatus = compareCommand(*args); });
}

void addCasesCommand(CLI::App& app, int& exitStatus) {
    // The base struct is enough, as this command takes no machine files and no report options and
    // prints to standard output.
    auto args = std::make_shared<WordArguments>();
    CLI::App* cases = app.add_subcommand(
        "cases", "Schreibt die Ergebnisse einer Musterlösung als Falldatei für check");
    // Passes its own word count, so the help of this command names a different constant from that
    // of compare.
    addWordOptions(cases, *args, kDefaultCaseWords);
    cases->add_option("--max-steps", args->maxSteps, "Schrittgrenze des Musters (1000000)")
        ->type_name("N")
        ->check(positiveNumber());
    cases->footer("Eine Zeile „WORT -> ERGEBNIS“ oder „WORT -> hält nicht“ je Wort, kürzere "
                  "Wörter zuerst.\nRückgabewert: 0 geschrieben, 1 wenn kein Fall entsteht (das "
                  "Muster endet auf keinem Wort mit Halt oder „hält nicht“), 2 bei falschem "
                  "Aufruf oder unlesbarem Muster, 3 wenn sich die Ausgabe nicht schreiben lässt.");
    cases->callback([args, &exitStatus] { exitStatus = casesCommand(*args); });
}

} // namespace bandomat::cli
