// A class check made up for a report's test.
#include "tests/cli/made_checks.h"

#include <string>

namespace bandomat::testing {

// Fills a ClassCheck by hand: the cases first, then for each file one outcome per case in the same
// order, so that index i means the same case in both lists. `passes` gets indices from 0, while
// file names and case lines count from 1: file 0 is m1.tur.
grading::ClassCheck madeCheck(std::size_t cases, std::size_t files,
                              const std::function<bool(std::size_t file, std::size_t c)>& passes) {
    grading::ClassCheck check;
    for (std::size_t i = 0; i < cases; ++i) {
        TestCase c;
        c.line = static_cast<int>(i + 1);
        c.word = "1";
        c.cells = {"1"};
        c.expected = "1";
        check.cases.push_back(c);
    }
    for (std::size_t f = 0; f < files; ++f) {
        grading::FileOutcome file;
        file.path = "m" + std::to_string(f + 1) + ".tur";
        file.checked = true;
        file.readable = true;
        for (std::size_t i = 0; i < cases; ++i) {
            grading::CaseOutcome c;
            c.passed = passes(f, i);
            c.run.end = EndOfRun::Halt;
            // "0" differs from the expected "1", so the written word and `passed` tell the same
            // story.
            c.written = c.passed ? "1" : "0";
            file.cases.push_back(c);
        }
        check.files.push_back(file);
    }
    return check;
}

} // namespace bandomat::testing
