// The class check as one JSON object, its files written one after another into the text, so
// that only one file's results are held as a JSON tree at a time.
#include "grading/json_report.h"

#include "grading/run_report.h"
#include "grading/submission_names.h"

#include <nlohmann/json.hpp>

namespace bandomat::grading {

namespace {

// A value's text as it stands `depth` levels deep in a document indented by two spaces.
std::string nestedDump(const nlohmann::ordered_json& value, int depth) {
    const std::string text = value.dump(2, ' ', false, kReplaceBadUtf8);
    const std::string indent(static_cast<std::size_t>(2 * depth), ' ');
    std::string out = indent;
    out.reserve(text.size() + text.size() / 8);
    for (const char c : text) {
        out += c;
        if (c == '\n') { // never inside a string, where a line end is written as \n
            out += indent;
        }
    }
    return out;
}

} // namespace

std::string checkJson(const ClassCheck& check) {
    using nlohmann::ordered_json;
    ordered_json out;
    ordered_json cases = ordered_json::array();
    for (std::size_t i = 0; i < check.cases.size(); ++i) {
        const TestCase& c = check.cases[i];
        ordered_json one;
        one["number"] = i + 1;
        one["line"] = c.line;
        one["text"] = c.text();
        one["word"] = c.word;
        one["must_not_halt"] = c.mustNotHalt;
        one["expected"] = c.mustNotHalt ? ordered_json() : ordered_json(c.expected);
        one["head"] = c.head ? ordered_json(*c.head) : ordered_json();
        one["max_steps"] = c.maxSteps ? ordered_json(*c.maxSteps) : ordered_json();
        one["passed"] = check.passedCount(i);
        cases.push_back(std::move(one));
    }
    out["cases"] = std::move(cases);
    out["files"] = ordered_json::array(); // its place; the files follow one by one below
    ordered_json withoutMachine = ordered_json::array();
    for (const std::string& submission : check.withoutMachine) {
        withoutMachine.push_back(utf8FileName(submission));
    }
    out["without_machine"] = std::move(withoutMachine);
    out["not_checked"] = check.notCheckedCount();
    out["all_passed"] = check.allPassed();
    const std::string whole = out.dump(2, ' ', false, kReplaceBadUtf8) + "\n";
    out = ordered_json();
    // The key "files" stands once outside every string, where a quote is written as \".
    const std::string place = "\"files\": [";
    const std::size_t files = whole.find(place) + place.size();
    std::string text = whole.substr(0, files);

    bool first = true;
    for (const FileOutcome& f : check.files) {
        ordered_json one;
        one["file"] = utf8FileName(f.path);
        one["checked"] = f.checked;
        one["readable"] = f.checked && f.readable;
        one["error"] =
            !f.checked || f.readable ? ordered_json() : ordered_json(utf8FileName(f.error));
        // A file not checked has no score: null, not 0.
        one["passed"] =
            !f.checked ? ordered_json() : ordered_json(f.readable ? f.passedCount() : 0);
        one["total"] = check.cases.size();
        ordered_json results = ordered_json::array();
        for (std::size_t i = 0; f.checked && f.readable && i < f.cases.size(); ++i) {
            ordered_json result;
            result["case"] = i + 1;
            result["passed"] = f.cases[i].passed;
            const CaseOutcome& c = f.cases[i];
            result.update(runJson(c.run, c.written, c.firstWrittenCell, c.maxSteps));
            results.push_back(std::move(result));
        }
        one["results"] = std::move(results);
        text += first ? "\n" : ",\n";
        text += nestedDump(one, 2);
        first = false;
    }
    if (!first) {
        text += "\n  ";
    }
    text.append(whole, files);
    return text;
}

} // namespace bandomat::grading
