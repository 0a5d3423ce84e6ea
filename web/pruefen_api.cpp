// The checking page's one way into the checking library. The page puts the files it was given
// into the in-memory file system and sends requests as JSON texts ({"op": ...}); each answer is
// a JSON text too. A check goes one file a request, so that the page's worker can take a
// "Abbrechen" between two files; the result is kept here, and the exports are the checking
// library's own writers, the same bytes as bandomat-cli's.
#include "cli/state_graph.h"
#include "cli/state_graph_dot.h"
#include "files/cases_reader.h"
#include "files/tape_word.h"
#include "files/tur_reader.h"
#include "grading/class_check.h"
#include "grading/compare_report.h"
#include "grading/csv_report.h"
#include "grading/grading_sheet_file.h"
#include "grading/json_report.h"
#include "grading/junit_report.h"
#include "grading/machine_files.h"
#include "grading/machine_input.h"
#include "grading/model_compare.h"
#include "grading/moodle_sheet.h"
#include "grading/pupil_results.h"
#include "grading/result_detail.h"
#include "grading/result_words.h"
#include "grading/run_report.h"
#include "grading/submission_names.h"
#include "grading/submission_search.h"
#include "grading/text_report.h"
#include "grading/xlsx_report.h"

#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace bandomat;
using namespace bandomat::grading;
using nlohmann::ordered_json;

// What the page checks now: the cases or the model, the files, and the results so far.
struct Session {
    std::vector<std::string> paths;
    std::size_t next = 0; // the next file to check
    std::int64_t maxSteps = kDefaultMaxSteps;
    std::optional<ClassCheck> check;
    std::optional<ModelComparison> comparison;
    std::string modelPath;
    std::shared_ptr<const UnpackedMachines> unpacked; // the machines read out of zips
};

Session session;
std::string exported; // the bytes of the last export, until the page has taken them

ordered_json failure(const std::string& error) {
    return {{"ok", false}, {"error", error}};
}

// The class the page colours a cell by.
std::string kindClass(std::string_view mark) {
    switch (markKind(mark)) {
    case MarkKind::Passed:
        return "pass";
    case MarkKind::WrongResult:
        return "fail";
    case MarkKind::NoResult:
        break;
    }
    return "other";
}

ordered_json fileRow(const ClassCheck& check, std::size_t index) {
    const FileOutcome& f = check.files[index];
    ordered_json row;
    row["index"] = index;
    row["file"] = utf8FileName(f.path);
    row["checked"] = f.checked;
    row["name"] = utf8FileName(shownSubmissionName(f.path));
    row["readable"] = f.readable;
    row["error"] = f.error;
    row["passed"] = f.readable ? f.passedCount() : 0;
    row["total"] = check.cases.size();
    row["score"] = f.checked
                       ? ofText(row["passed"].get<std::int64_t>(), row["total"].get<std::int64_t>())
                       : std::string(kNotChecked);
    ordered_json cells = ordered_json::array();
    for (std::size_t c = 0; f.readable && c < f.cases.size(); ++c) {
        const std::string_view mark = caseMark(check.cases[c], f.cases[c]);
        cells.push_back({{"mark", std::string(mark)},
                         {"kind", kindClass(mark)},
                         {"tip", f.cases[c].passed ? std::string("bestanden")
                                                   : failureReason(check.cases[c], f.cases[c])}});
    }
    row["cells"] = std::move(cells);
    row["summary"] = f.readable ? fileSummary(check, f) : f.error;
    return row;
}

// The files of a class as the grid lists them: the path, and the name it shows.
ordered_json shownFiles(const std::vector<std::string>& paths) {
    ordered_json files = ordered_json::array();
    for (const std::string& path : paths) {
        files.push_back(
            {{"file", utf8FileName(path)}, {"name", utf8FileName(shownSubmissionName(path))}});
    }
    return files;
}

// The submissions in which no machine was found, as the grid names them.
ordered_json withoutMachineRows(const std::vector<std::string>& submissions) {
    ordered_json rows = ordered_json::array();
    for (const std::string& submission : submissions) {
        rows.push_back(utf8FileName(withoutMachineText(submission)));
    }
    return rows;
}

ordered_json checkStart(const ordered_json& request) {
    session = Session{};
    const CasesResult cases = readCasesFile(request.at("cases").get<std::string>());
    if (!cases.ok()) {
        std::string error = cases.error;
        if (cases.errorLine > 0) {
            error = "Zeile " + std::to_string(cases.errorLine) + ": " + error;
        }
        return failure(error);
    }
    const MachineFiles files =
        machineFilesOf(request.at("machines").get<std::vector<std::string>>());
    if (!files.error.empty()) {
        return failure(files.error);
    }
    if (request.contains("maxSteps")) {
        session.maxSteps = request.at("maxSteps").get<std::int64_t>();
    }
    session.paths = files.paths;
    session.unpacked = files.unpacked;
    session.check = ClassCheck{};
    session.check->cases = cases.cases;
    session.check->withoutMachine = files.withoutMachine;
    ordered_json out{{"ok", true}};
    ordered_json shownCases = ordered_json::array();
    for (const TestCase& c : cases.cases) {
        shownCases.push_back({{"text", c.text()}, {"word", c.word}});
    }
    out["cases"] = std::move(shownCases);
    out["files"] = shownFiles(files.paths);
    out["withoutMachine"] = withoutMachineRows(files.withoutMachine);
    return out;
}

// The next file checked, or with `skip` left not checked (a file a cancelled check did not
// finish, when the page puts the result together again in a new worker).
ordered_json checkNext(bool skip) {
    if (!session.check || session.next >= session.paths.size()) {
        return {{"ok", true}, {"done", true}};
    }
    const std::size_t index = session.next++;
    if (skip) {
        FileOutcome notChecked;
        notChecked.path = session.paths[index];
        session.check->files.push_back(std::move(notChecked));
        return {{"ok", true}, {"done", false}, {"row", fileRow(*session.check, index)}};
    }
    const ClassCheck one = checkClass(session.check->cases, {session.paths[index]},
                                      session.maxSteps, 1, {}, session.unpacked.get());
    session.check->files.push_back(one.files.front());
    return {{"ok", true}, {"done", false}, {"row", fileRow(*session.check, index)}};
}

// The files not reached when the check was called off, as a check leaves them.
void markRestNotChecked() {
    if (session.check) {
        for (std::size_t i = session.check->files.size(); i < session.paths.size(); ++i) {
            FileOutcome notChecked;
            notChecked.path = session.paths[i];
            session.check->files.push_back(std::move(notChecked));
        }
        session.next = session.paths.size();
    }
}

// The files of the result that were not checked (the check was called off before them).
std::size_t notCheckedCount() {
    std::size_t count = 0;
    if (session.check) {
        for (const FileOutcome& f : session.check->files) {
            count += f.checked ? 0 : 1;
        }
    } else if (session.comparison) {
        for (const MachineComparison& m : session.comparison->machines) {
            count += m.checked ? 0 : 1;
        }
    }
    return count;
}

// The teacher's grading sheet with the grades filled in, as bandomat-cli --moodle writes it;
// the downloaded sheet itself is only read.
ordered_json moodleSheet(const ordered_json& request) {
    const SheetReading reading = readGradingSheetFile(request.at("sheet").get<std::string>());
    if (!reading.sheet) {
        return failure(reading.error);
    }
    const FilledSheet filled = fillGradingSheet(*reading.sheet,
                                                session.check ? pupilResults(*session.check)
                                                              : pupilResults(*session.comparison),
                                                {.overwrite = request.value("overwrite", false)});
    exported = filled.bytes;
    return {{"ok", true},
            {"bytes", exported.size()},
            {"warnings", filled.warnings},
            {"summary", fillSummary(filled)},
            {"notChecked", notCheckedCount()}};
}

ordered_json exportResult(const ordered_json& request) {
    const std::string format = request.at("format").get<std::string>();
    markRestNotChecked();
    if (format == "moodle" && (session.check || session.comparison)) {
        return moodleSheet(request);
    }
    std::optional<std::string> bytes;
    std::string reason;
    if (session.check) {
        const ClassCheck& check = *session.check;
        bytes = format == "csv"     ? checkCsv(check)
                : format == "json"  ? checkJson(check)
                : format == "junit" ? checkJunit(check)
                : format == "xlsx"  ? checkXlsx(check, "/export.xlsx", &reason)
                                    : std::optional(checkText(check, format == "details"));
    } else if (session.comparison) {
        const ModelComparison& c = *session.comparison;
        bytes = format == "csv"     ? compareCsv(c)
                : format == "json"  ? compareJson(c, session.modelPath)
                : format == "junit" ? compareJunit(c)
                : format == "xlsx"  ? compareXlsx(c, session.modelPath, "/export.xlsx", &reason)
                                    : std::optional(compareText(c, session.modelPath));
    } else {
        return failure("Es gibt noch kein Ergebnis");
    }
    if (!bytes) {
        return failure("Die Arbeitsmappe lässt sich nicht anlegen: " + reason);
    }
    exported = std::move(*bytes);
    return {{"ok", true}, {"bytes", exported.size()}, {"notChecked", notCheckedCount()}};
}

// Tells the page how far a comparison is, while it goes on: the words done of all.
EM_JS(void, bandomat_words_done, (double done, double all),
      { postMessage({type : "progress", done : done, all : all}); });

ordered_json machineRow(const ModelComparison& comparison, std::size_t index) {
    const MachineComparison& m = comparison.machines[index];
    ordered_json row;
    row["index"] = index;
    row["file"] = utf8FileName(m.path);
    row["checked"] = m.checked;
    row["name"] = utf8FileName(shownSubmissionName(m.path));
    row["readable"] = m.readable;
    row["error"] = m.error;
    row["passed"] = m.agreed;
    row["total"] = m.readable ? m.compared : comparison.words;
    row["score"] =
        m.checked ? ofText(m.agreed, row["total"].get<std::int64_t>()) : std::string(kNotChecked);
    row["counterexample"] = m.counterexamples.empty() ? "" : m.counterexamples.front().word;
    row["summary"] = m.readable ? comparisonSummary(m) : m.error;
    return row;
}

ordered_json compareRun(const ordered_json& request) {
    session = Session{};
    session.modelPath = request.at("model").get<std::string>();
    const MachineInput model = loadMachine(session.modelPath);
    if (!model.machine) {
        return failure(model.error);
    }
    const MachineFiles files =
        machineFilesOf(request.at("machines").get<std::vector<std::string>>());
    if (!files.error.empty()) {
        return failure(files.error);
    }
    CompareOptions options;
    options.threads = 1;
    if (const std::string text = request.value("symbols", std::string()); !text.empty()) {
        if (const std::string problem = symbolsProblem(*model.machine, text); !problem.empty()) {
            return failure(problem);
        }
        options.symbols = *symbolsOfText(text);
    }
    if (request.contains("maxLength") && !request.at("maxLength").is_null()) {
        const double length = request.at("maxLength").get<double>();
        if (!(length >= 0 && length <= kMaxWordCells) || length != static_cast<int>(length)) {
            return failure("Die Wortlänge ist eine ganze Zahl von 0 bis " +
                           std::to_string(kMaxWordCells));
        }
        options.maxLength = static_cast<int>(length);
    }
    if (request.contains("maxSteps") && !request.at("maxSteps").is_null()) {
        const double steps = request.at("maxSteps").get<double>();
        if (!(steps >= 1 && steps <= 1e15) ||
            steps != static_cast<double>(static_cast<std::int64_t>(steps))) {
            return failure("Die Schrittgrenze ist eine ganze Zahl ab 1");
        }
        options.maxSteps = static_cast<std::int64_t>(steps);
    }
    options.head = request.value("head", false);
    session.paths = files.paths;
    session.unpacked = files.unpacked;
    CompareProgress progress;
    progress.wordsDone = [](std::int64_t done, std::int64_t all) {
        bandomat_words_done(static_cast<double>(done), static_cast<double>(all));
    };
    session.comparison =
        compareWithModel(*model.machine, files.paths, options, progress, files.unpacked.get());
    session.comparison->withoutMachine = files.withoutMachine;
    if (const std::string reason = nothingComparedReason(*session.comparison); !reason.empty()) {
        session.comparison.reset(); // nothing to show or export
        return failure(reason);
    }
    ordered_json out{{"ok", true}};
    ordered_json rows = ordered_json::array();
    for (std::size_t i = 0; i < session.comparison->machines.size(); ++i) {
        rows.push_back(machineRow(*session.comparison, i));
    }
    out["rows"] = std::move(rows);
    out["files"] = shownFiles(files.paths);
    out["words"] = session.comparison->words;
    return out;
}

ordered_json detail(const ordered_json& request) {
    const std::size_t file = request.at("file").get<std::size_t>();
    const int column = request.value("case", -1);
    if (session.check && file < session.check->files.size()) {
        return {
            {"ok", true},
            {"text", checkDetail(*session.check, file, column, session.check->files[file].path)},
            {"bandomat", bandomatWord(*session.check, file, column).has_value()}};
    }
    if (session.comparison && file < session.comparison->machines.size()) {
        return {{"ok", true},
                {"text", compareDetail(*session.comparison, file, column == 1,
                                       session.comparison->machines[file].path)},
                {"bandomat", bandomatWord(*session.comparison, file).has_value()}};
    }
    return {{"ok", true}, {"text", ""}};
}

// "Im Bandomat öffnen": the word for the tape and the machine file as it was handed in, its
// bytes kept for the page like an export's.
ordered_json bandomat(const ordered_json& request) {
    const std::size_t file = request.at("file").get<std::size_t>();
    const int column = request.value("case", -1);
    const std::optional<std::string> word =
        session.check        ? bandomatWord(*session.check, file, column)
        : session.comparison ? bandomatWord(*session.comparison, file)
                             : std::nullopt;
    if (!word || file >= session.paths.size()) {
        return failure("Diese Zelle hat keine Maschine, die sich im Bandomat öffnen lässt");
    }
    const std::string& path = session.paths[file];
    MachineBytes machine = machineFileBytes(path, session.unpacked.get(), kMaxMachineFileBytes);
    if (!machine.bytes) {
        return failure(machine.error);
    }
    exported = std::move(*machine.bytes);
    const std::string submitted = submittedName(path);
    return {{"ok", true},
            {"word", *word},
            {"name", utf8FileName(submitted.substr(submitted.find_last_of('/') + 1))},
            {"bytes", exported.size()}};
}

// The state diagram of a file of the result, as DOT for the page's Graphviz: the drawing
// bandomat-cli diagram makes of it.
ordered_json diagram(const ordered_json& request) {
    const std::size_t file = request.at("file").get<std::size_t>();
    if (file >= session.paths.size()) {
        return failure("Keine solche Datei");
    }
    const std::string& path = session.paths[file];
    const MachineInput input = loadMachine(path);
    if (!input.machine) {
        return failure(input.error);
    }
    return {{"ok", true},
            {"dot", stateGraphDot(stateGraph(*input.machine), {.title = diagramTitle(path)})}};
}

// The files' order by name, as a German file manager shows them.
ordered_json nameOrder(const ordered_json& request) {
    std::vector<std::string> names = request.at("names").get<std::vector<std::string>>();
    std::vector<std::size_t> order(names.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return germanNameBefore(names[a], names[b]);
    });
    return {{"ok", true}, {"order", order}};
}

ordered_json answer(const std::string& text) {
    const ordered_json request = ordered_json::parse(text);
    const std::string op = request.at("op").get<std::string>();
    if (op == "check-start") {
        return checkStart(request);
    }
    if (op == "check-next") {
        return checkNext(request.value("skip", false));
    }
    if (op == "export") {
        return exportResult(request);
    }
    if (op == "compare") {
        return compareRun(request);
    }
    if (op == "detail") {
        return detail(request);
    }
    if (op == "bandomat") {
        return bandomat(request);
    }
    if (op == "diagram") {
        return diagram(request);
    }
    if (op == "name-order") {
        return nameOrder(request);
    }
    if (op == "files") {
        const MachineFiles files =
            machineFilesOf(request.at("machines").get<std::vector<std::string>>());
        if (!files.error.empty()) {
            return failure(files.error);
        }
        return {{"ok", true},
                {"files", shownFiles(files.paths)},
                {"withoutMachine", withoutMachineRows(files.withoutMachine)}};
    }
    if (op == "legend") {
        return {{"ok", true}, {"text", std::string(caseMarkLegend())}};
    }
    return failure("Unbekannte Anfrage: " + op);
}

} // namespace

extern "C" {

// The bytes of the last export: where they are and how many.
EMSCRIPTEN_KEEPALIVE const char* bandomat_export_data() {
    return exported.data();
}
EMSCRIPTEN_KEEPALIVE std::size_t bandomat_export_size() {
    return exported.size();
}

// Answers one request; the answer lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* bandomat_request(const char* request) {
    static std::string last;
    try {
        last = answer(request).dump(-1, ' ', false, kReplaceBadUtf8);
    } catch (const std::bad_alloc&) {
        last = failure("Der Arbeitsspeicher reicht nicht").dump();
    } catch (const std::exception& e) {
        last = failure(std::string("Interner Fehler: ") + e.what()).dump();
    }
    return last.c_str();
}
}
