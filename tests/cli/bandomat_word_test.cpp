// Which word "Im Bandomat öffnen" puts onto the tape, for the checking window and the page alike.
#include "grading/result_detail.h"
#include "tests/cli/made_checks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using bandomat::grading::bandomatWord;

namespace {

// Three cases with the words w0, w1, w2; file 0 fails case 1 and 2, file 1 passes all, file 2
// did not load, file 3 was not checked.
bandomat::grading::ClassCheck threeCases() {
    bandomat::grading::ClassCheck check = bandomat::testing::madeCheck(
        3, 4, [](std::size_t file, std::size_t c) { return file != 0 || c == 0; });
    for (std::size_t c = 0; c < check.cases.size(); ++c) {
        check.cases[c].word = "w" + std::to_string(c);
    }
    check.files[2].readable = false;
    check.files[2].cases.clear();
    check.files[3].checked = false;
    check.files[3].cases.clear();
    return check;
}

} // namespace

TEST(BandomatWord, ACheckOpensTheCellsCaseOrTheFilesFirstFailedCase) {
    bandomat::grading::ClassCheck check = threeCases();
    struct Row {
        std::size_t file;
        int caseIndex;
        std::optional<std::string> word;
    };
    for (const Row& row : {
             Row{0, 2, "w2"},         // the cell's own case
             Row{1, 0, "w0"},         // passed or not
             Row{0, -1, "w1"},        // the file's cell: its first failed case
             Row{1, -1, "w0"},        // nothing failed: the first case
             Row{0, 3, "w1"},         // past the cases: as the file's cell
             Row{2, 0, std::nullopt}, // did not load
             Row{3, 0, std::nullopt}, // not checked
             Row{4, 0, std::nullopt}, // no such file
         }) {
        EXPECT_EQ(bandomatWord(check, row.file, row.caseIndex), row.word)
            << "file " << row.file << ", case " << row.caseIndex;
    }
    check.cases.clear();
    EXPECT_EQ(bandomatWord(check, 1, -1), std::nullopt) << "a check without cases";
}

TEST(BandomatWord, AComparisonOpensTheShortestCounterexampleOrTheEmptyWord) {
    bandomat::grading::ModelComparison comparison;
    comparison.machines.resize(4);
    for (auto& m : comparison.machines) {
        m.checked = true;
        m.readable = true;
    }
    for (const char* word : {"10", "110"}) {
        bandomat::grading::Counterexample c;
        c.word = word;
        comparison.machines[0].counterexamples.push_back(c);
    }
    comparison.machines[2].readable = false;
    comparison.machines[3].checked = false;
    EXPECT_EQ(bandomatWord(comparison, 0), std::optional<std::string>("10"));
    EXPECT_EQ(bandomatWord(comparison, 1), std::optional<std::string>("_"));
    EXPECT_EQ(bandomatWord(comparison, 2), std::nullopt);
    EXPECT_EQ(bandomatWord(comparison, 3), std::nullopt);
    EXPECT_EQ(bandomatWord(comparison, 4), std::nullopt);
}
