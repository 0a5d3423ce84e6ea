// The built bandomat-cli filling the sheets a teacher saved from a spreadsheet: German with
// semicolons in Windows-1252 and English in UTF-8 with a byte order mark, both with CR LF, for
// the pupils of the download tests/cli/moodle/abgaben.zip. The filled sheets read back in their
// own dialect, with every untouched field as it was, the teacher's grade and the locked row kept.
#include "grading/moodle_sheet.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace bandomat::grading {
namespace {

namespace fs = std::filesystem;

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct Outcome {
    int status = -1;
    std::string err;
};

// bandomat-cli with the arguments (quoted for the shell) in the test folder; its standard
// output is dropped.
Outcome cli(const std::string& arguments) {
    const fs::path err = fs::path(::testing::TempDir()) /
                         ("moodle_fixtures_stderr_" + std::to_string(getpid()) + ".txt");
    const std::string command = "cd '" BANDOMAT_CLI_TEST_DIR "' && '" BANDOMAT_CLI_BINARY "' " +
                                arguments + " >/dev/null 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    Outcome o;
    o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    o.err = fileBytes(err);
    fs::remove(err);
    return o;
}

TEST(MoodleFixtures, SpreadsheetSavedSheetsAreFilledInTheirOwnDialect) {
    const struct {
        const char* sheet;
        bool overwrite;
        char delimiter;
        SheetEncoding encoding;
        const char* benGrade; // 8,5 was given by the teacher; the machine passes 0 of 5
        const char* summary;
    } calls[] = {
        {"bewertungen_excel.csv", false, ';', SheetEncoding::Windows1252, "8,5",
         "2 Bewertungen eingetragen, 1 vorhandene behalten, 1 ohne Abgabe, 1 nicht änderbar, 1 "
         "Abgabe ohne Maschine"},
        {"bewertungen_excel.csv", true, ';', SheetEncoding::Windows1252, "0,00",
         "3 Bewertungen eingetragen, 0 vorhandene behalten, 1 ohne Abgabe, 1 nicht änderbar, 1 "
         "Abgabe ohne Maschine"},
        {"grading_excel.csv", false, ',', SheetEncoding::Utf8WithBom, "8.5",
         "2 Bewertungen eingetragen, 1 vorhandene behalten, 1 ohne Abgabe, 1 nicht änderbar, 1 "
         "Abgabe ohne Maschine"},
        {"grading_excel.csv", true, ',', SheetEncoding::Utf8WithBom, "0.00",
         "3 Bewertungen eingetragen, 0 vorhandene behalten, 1 ohne Abgabe, 1 nicht änderbar, 1 "
         "Abgabe ohne Maschine"},
    };
    for (const auto& c : calls) {
        SCOPED_TRACE(std::string(c.sheet) + (c.overwrite ? " --ueberschreiben" : ""));
        const fs::path downloaded = fs::path(BANDOMAT_CLI_TEST_DIR) / "moodle" / c.sheet;
        const fs::path filledPath =
            fs::path(::testing::TempDir()) / ("gefuellt_" + std::to_string(getpid()) + ".csv");
        const std::string before = fileBytes(downloaded);
        const Outcome o = cli(
            std::string("check class/faelle.txt moodle/abgaben.zip --moodle moodle/") + c.sheet +
            " -o '" + filledPath.string() + "'" + (c.overwrite ? " --ueberschreiben" : ""));
        EXPECT_EQ(o.status, 1);
        EXPECT_NE(o.err.find("Bewertungstabelle " + filledPath.string() + ": " + c.summary + ".\n"),
                  std::string::npos)
            << o.err;
        EXPECT_NE(o.err.find("Zeile 7 der Bewertungstabelle (Greta Hahn, Teilnehmer/in 107): Die "
                             "Bewertung kann nicht geändert werden"),
                  std::string::npos)
            << o.err;
        EXPECT_EQ(o.err.find("(Ben Çelik, Teilnehmer/in 102) hat schon die Bewertung") !=
                      std::string::npos,
                  !c.overwrite)
            << o.err;
        EXPECT_EQ(fileBytes(downloaded), before);

        const SheetReading original = readGradingSheet(before);
        const SheetReading filled = readGradingSheet(fileBytes(filledPath));
        fs::remove(filledPath);
        ASSERT_TRUE(original.sheet) << original.error;
        ASSERT_TRUE(filled.sheet) << filled.error;
        const GradingSheet& a = *original.sheet;
        const GradingSheet& b = *filled.sheet;
        EXPECT_EQ(b.dialect.delimiter, c.delimiter);
        EXPECT_EQ(b.dialect.encoding, c.encoding);
        EXPECT_EQ(b.gaps, a.gaps); // the byte order mark and every line end
        ASSERT_EQ(b.rows.size(), 7u);
        for (std::size_t r = 0; r < a.rows.size(); ++r) {
            for (std::size_t f = 0; f < a.fieldRanges[r].size(); ++f) {
                if (static_cast<int>(f) != a.gradeColumn &&
                    static_cast<int>(f) != a.feedbackColumn) {
                    EXPECT_EQ(b.rawField(r, f), a.rawField(r, f)) << "row " << r << ", field " << f;
                }
            }
        }
        const std::string twelve = c.delimiter == ';' ? "12,00" : "12.00";
        const int grade = b.gradeColumn;
        const int feedback = b.feedbackColumn;
        EXPECT_EQ(b.rows[1][grade], twelve); // Anna: 4 of 5 cases
        EXPECT_EQ(b.rows[1][feedback].rfind("anna.tur: 4 von 5 Fällen", 0), 0u)
            << b.rows[1][feedback];
        EXPECT_EQ(b.rows[2][grade], c.benGrade); // Ben
        EXPECT_EQ(b.rows[2][feedback].rfind("ben.tur.txt: ", 0) == 0, c.overwrite);
        EXPECT_EQ(b.rowBytes[3], a.rowBytes[3]); // Dana, no submission
        EXPECT_EQ(b.rowBytes[4], a.rowBytes[4]); // Carla, a zip without a machine
        EXPECT_EQ(b.rows[5][grade], twelve);     // Emil, a machine in a zip
        EXPECT_EQ(b.rowBytes[6], a.rowBytes[6]); // Greta, locked
    }
}

TEST(MoodleFixtures, OverwritingNeedsASheet) {
    const Outcome o = cli("check class/faelle.txt class/richtig.tur --ueberschreiben");
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, "bandomat-cli check: --ueberschreiben gilt nur mit --moodle.\n");
}

} // namespace
} // namespace bandomat::grading
