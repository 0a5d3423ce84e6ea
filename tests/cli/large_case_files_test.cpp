// Case files as large as `cases` writes them: read by check, and a report of many cases that
// is a line per file with its first failed cases instead of a grid as wide as the cases.
#include "files/cases_reader.h"
#include "grading/class_check.h"
#include "grading/compare_report.h"
#include "grading/json_report.h"
#include "grading/machine_input.h"
#include "grading/model_compare.h"
#include "grading/text_report.h"
#include "tests/support/file_fixtures.h"

#include <nlohmann/json.hpp>

#include "tests/cli/made_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bandomat::grading {
namespace {

// `cases` without --max-length: the largest length with at most 1,000 words.
TEST(LargeCaseFiles, CasesWritesAThousandWordsAtMostAndSaysHowToGetMore) {
    EXPECT_EQ(defaultCasesLength(1), 351); // 352 words, as long as the tape allows
    EXPECT_EQ(defaultCasesLength(2), 8);   // 511 words
    EXPECT_EQ(defaultCasesLength(3), 5);   // 364
    EXPECT_EQ(defaultCasesLength(4), 4);   // 341
    const std::vector<std::vector<std::string>> words = shortlexWords({"1", "0"}, 1);
    std::vector<WordRun> runs(words.size());
    for (WordRun& run : runs) {
        run.run.end = EndOfRun::Halt;
        run.written = "1";
    }
    const std::string chosen = casesText(words, runs, "m.tur", 1, 2);
    EXPECT_EQ(chosen.substr(0, chosen.find('\n')), "# aus m.tur, alle Wörter bis Länge 1");
    const std::string unchosen = casesText(words, runs, "m.tur", 1, 2, /*lengthGiven=*/false);
    EXPECT_EQ(unchosen.substr(0, unchosen.find('\n')),
              "# aus m.tur, alle Wörter bis Länge 1, die größte mit höchstens 1000 Wörtern; mehr "
              "mit --max-length N (compare vergleicht bis Länge 14)");
}

// The case files of `cases` up to the length of `compare` for the examples with the most words
// and with the largest file (a comment for each word the model stops on): check reads them.
TEST(LargeCaseFiles, CheckReadsWhatCasesWritesUpToTheLengthOfCompare) {
    const testing::TempFolder folder;
    for (const char* example : {"binaer_plus_eins", "stop_druckzeichen", "unaer_kopieren"}) {
        SCOPED_TRACE(example);
        const std::string path = std::string(BANDOMAT_EXAMPLES_DIR "/") + example + ".tur";
        const MachineInput model = loadMachine(path);
        ASSERT_TRUE(model.machine) << model.error;
        const std::vector<std::string> symbols = inputSymbols(*model.machine);
        const int length = defaultMaxLength(symbols.size());
        const auto words = shortlexWords(symbols, length);
        const std::string text = casesText(words, modelRuns(*model.machine, words, 100'000), path,
                                           length, symbols.size());
        const std::string file = folder.file(std::string(example) + ".txt");
        testing::writeBytes(file, text);
        const CasesResult cases = readCasesFile(file);
        EXPECT_TRUE(cases.ok()) << text.size() << " Bytes: " << cases.error;
        EXPECT_GT(text.size(), 1'000'000u); // more than the check once took
    }
}

TEST(LargeCaseFiles, MoreCasesThanTheLimitAreRefusedAtTheFirstOneTooMany) {
    std::string text;
    for (std::size_t i = 0; i < kMaxCases; ++i) {
        text += "1 -> 1\n";
    }
    EXPECT_TRUE(parseCases(text).ok());
    const CasesResult tooMany = parseCases("# Kopf\n" + text + "1 -> 1\n");
    EXPECT_FALSE(tooMany.ok());
    EXPECT_EQ(tooMany.errorLine, static_cast<int>(kMaxCases) + 2);
    EXPECT_EQ(tooMany.error,
              "Die Falldatei hat mehr als 50000 Fälle; erlaubt sind höchstens 50000.");
}

// `files` machines on `cases` cases "1 -> 1"; file i fails the cases from i on (by a wrong
// halt).
ClassCheck madeCheck(std::size_t cases, std::size_t files, std::size_t firstFailed = 0) {
    return testing::madeCheck(
        cases, files, [firstFailed](std::size_t f, std::size_t i) { return i < firstFailed + f; });
}

std::size_t count(const std::string& text, const std::string& piece) {
    std::size_t n = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos;
         at = text.find(piece, at + 1)) {
        ++n;
    }
    return n;
}

// Up to 20 cases a grid; with more a line per file and its first three failed cases, and with
// --details every failed case in full.
TEST(LargeCaseFiles, ManyCasesAreALinePerFileNotAGrid) {
    const struct {
        std::size_t cases;
        bool details;
        bool grid;
        std::size_t caseLines;   // failed cases in a line of their own below a file's line
        std::size_t detailLines; // failed cases in full ("erwartet: ...")
    } reports[] = {
        {20, false, true, 0, 0},          {20, true, true, 0, 20 - 17 + 20 - 18},
        {21, false, false, 3 + 3, 0},     {21, true, false, 0, 21 - 17 + 21 - 18},
        {32'767, false, false, 3 + 3, 0},
    };
    for (const auto& r : reports) {
        SCOPED_TRACE(std::to_string(r.cases) + (r.details ? " cases, details" : " cases"));
        const ClassCheck check = madeCheck(r.cases, 2, 17); // m1 passes 17 cases, m2 18
        const std::string text = checkText(check, r.details);
        EXPECT_EQ(text.find("✓ bestanden  ✗ falsches Ergebnis") != std::string::npos, r.grid)
            << text;
        EXPECT_EQ(count(text, "\n  Fall "), r.caseLines) << text;
        EXPECT_EQ(count(text, "    erwartet: "), r.detailLines) << text;
        EXPECT_LT(text.size(), 4'000u);
        const std::string m2 = "m2.tur: 18 von " + std::to_string(r.cases) + " Fällen bestanden";
        EXPECT_NE(text.find(m2), std::string::npos) << text;
        if (r.cases > 20 && !r.details) {
            EXPECT_NE(text.find("\n  Fall 19 (1 -> 1): falsches Ergebnis; erwartet: 1, "
                                "erhalten: 0\n"),
                      std::string::npos)
                << text;
            const std::size_t more = r.cases - 17 - 3;
            const std::string rest = more == 1 ? " weiterer nicht bestandener Fall\n"
                                               : " weitere nicht bestandene Fälle\n";
            EXPECT_NE(text.find("\n  und " + std::to_string(more) + rest), std::string::npos)
                << text;
        }
    }
}

// The JSON of a check, written a file at a time, is the document a single dump would give,
// byte for byte, also without files.
TEST(LargeCaseFiles, TheJsonWrittenFileByFileIsOneDocument) {
    for (const std::size_t files : {0u, 1u, 3u}) {
        SCOPED_TRACE(files);
        ClassCheck check = madeCheck(4, files, 1);
        check.withoutMachine = {"a_1_assignsubmission_file_/x.zip"};
        const std::string text = checkJson(check);
        const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text);
        EXPECT_EQ(parsed.dump(2) + "\n", text);
        EXPECT_EQ(parsed["files"].size(), files);
    }
}

// A file's line names the first ten cases of a reason, then how many more.
TEST(LargeCaseFiles, AFilesLineNamesTenCasesOfAReason) {
    const ClassCheck check = madeCheck(12, 1);
    EXPECT_EQ(fileSummary(check, check.files[0]),
              "0 von 12 Fällen bestanden; Fall 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 und 2 weitere: "
              "falsches Ergebnis");
}

} // namespace
} // namespace bandomat::grading
