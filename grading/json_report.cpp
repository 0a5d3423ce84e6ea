// The class check as one JSON object.
#include "grading/json_report.h"

#include "grading/run_report.h"
#include "grading/submission_names.h"

#include <nlohmann/json.hpp>

namespace bandomat::grading {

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
    ordered_json files = ordered_json::array();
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
        files.push_back(std::move(one));
    }
    out["files"] = std::move(files);
    ordered_json withoutMachine = ordered_json::array();
    for (const std::string& submission : check.withoutMachine) {
        withoutMachine.push_back(utf8FileName(submission));
    }
    out["without_machine"] = std::move(withoutMachine);
    out["not_checked"] = check.notCheckedCount();
    out["all_passed"] = check.allPassed();
    return out.dump(2, ' ', false, kReplaceBadUtf8) + "\n";
}

} // namespace bandomat::grading
