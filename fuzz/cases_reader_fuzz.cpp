// Feeds arbitrary bytes to the reader of a class check's case file. Besides crashes and
// sanitizer reports it checks the reader's promises: a result is either cases or a fault with a
// line number within the file; every case keeps to its limits (a word that fits the tape, a
// head cell of 1 to 400, a step limit of at least 1, no result for "hält nicht"); and every
// case written as the table shows it (TestCase::text) reads back as the same case.
#include "files/cases_reader.h"
#include "fuzz/promise_check.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

using bandomat::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const bandomat::CasesResult result = bandomat::parseCases(bytes);
    const int lines = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;

    check(result.ok() == !result.cases.empty(), "cases exactly when there is no fault");
    check(result.errorLine >= 0 && result.errorLine <= lines, "a fault's line is in the file");
    int previous = 0;
    for (const bandomat::TestCase& c : result.cases) {
        check(c.line > previous && c.line <= lines, "cases in the order of their lines");
        previous = c.line;
        check(!c.word.empty() && c.cells.size() <= 351, "a word that fits the tape");
        check(!c.head || (*c.head >= 1 && *c.head <= 400), "a head cell of the tape");
        check(!c.maxSteps || *c.maxSteps >= 1, "a step limit of at least 1");
        check(!c.mustNotHalt || (c.expected.empty() && !c.head), "no result for hält nicht");
        check(c.mustNotHalt || !c.expected.empty(), "a result otherwise");

        const bandomat::CasesResult again = bandomat::parseCases(c.text());
        check(again.ok() && again.cases.size() == 1, "a case's text reads back");
        const bandomat::TestCase& back = again.cases.front();
        check(back.word == c.word && back.cells == c.cells && back.expected == c.expected &&
                  back.mustNotHalt == c.mustNotHalt && back.head == c.head &&
                  back.maxSteps == c.maxSteps,
              "a case's text reads back as the same case");
    }
    return 0;
}
