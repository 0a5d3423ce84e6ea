// Moodle's grading sheet: its columns found in German and English, the grades written with the
// sheet's decimal separator, every untouched row kept byte for byte, and what cannot be matched
// named.
#include "grading/moodle_sheet.h"
#include "grading/submission_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bandomat::grading {
namespace {

// Passes small sheets written as string literals through readGradingSheet, then hands the sheet
// with made-up pupil results to fillGradingSheet and compares the filled bytes as a whole. Each
// fill first asserts that a sheet was read, because it dereferences it. A result finds its row
// through the participant number in its path, which the last test checks on its own with
// participantOf.
const std::string kEnglish =
    "\xEF\xBB\xBFIdentifier,\"Full name\",Status,Grade,\"Maximum Grade\",\"Feedback comments\"\n"
    "\"Participant 7\",\"Ada Lovelace\",Submitted,,20.00,\n"
    "\"Participant 8\",\"Bo \"\"Bob\"\" Berg\",\"No submission\",,20.00,\"line one\nline two\"\n"
    "\"Participant 9\",Cy,Submitted,,,\n";

// The last field is the feedback text, and it repeats the whole path, which is why the expected
// sheets show the folder name too.
PupilResult result(const std::string& path, std::int64_t passed, std::int64_t all) {
    return {path, passed, all,
            path + ": " + std::to_string(passed) + " von " + std::to_string(all)};
}

TEST(MoodleSheet, AnEnglishSheetKeepsWhatItDoesNotGrade) {
    const SheetReading reading = readGradingSheet(kEnglish);
    ASSERT_TRUE(reading.sheet) << reading.error;
    EXPECT_EQ(reading.sheet->dialect.decimalSeparator, '.');
    // Ada has two machines for one row. Her grade comes from the 3 of 4, 20 x 3/4 = 15.00, and not
    // from both added up, which would be 4 of 8 and 10.00; the feedback lists both, one per line.
    // Cy's row has no maximum to scale by, so it stays as it was.
    const FilledSheet filled =
        fillGradingSheet(*reading.sheet, {result("A_7_assignsubmission_file_/ada.tur", 3, 4),
                                          result("A_7_assignsubmission_file_/ada2.tur", 1, 4),
                                          result("C_9_assignsubmission_file_cy.tur", 1, 2),
                                          result("D_10_assignsubmission_file_/dan.tur", 4, 4),
                                          result("lose.tur", 1, 1)});
    EXPECT_EQ(filled.bytes,
              "\xEF\xBB\xBFIdentifier,\"Full name\",Status,Grade,\"Maximum Grade\",\"Feedback "
              "comments\"\n"
              "\"Participant 7\",\"Ada Lovelace\",Submitted,\"15.00\",20.00,"
              "\"A_7_assignsubmission_file_/ada.tur: 3 von 4\nA_7_assignsubmission_file_/"
              "ada2.tur: 1 von 4\"\n"
              "\"Participant 8\",\"Bo \"\"Bob\"\" Berg\",\"No submission\",,20.00,\"line one\nline "
              "two\"\n"
              "\"Participant 9\",Cy,Submitted,,,\n");
    EXPECT_EQ(filled.warnings,
              (std::vector<std::string>{
                  "lose.tur gehört zu keiner Abgabe (kein Ordner oder Namensanfang "
                  "„Name_12345_assignsubmission_file_“), keine Bewertung",
                  "Zeile 5 der Bewertungstabelle (Cy, Teilnehmer/in 9): Die Höchstbewertung „“ "
                  "ist keine Zahl von 0 bis 1.000.000, keine Bewertung",
                  // at the end, together: a submission without a row, a row without one
                  "Für dan.tur (Teilnehmer/in 10) gibt es keine Zeile in der Bewertungstabelle",
                  "Zeile 3 der Bewertungstabelle (Bo \"Bob\" Berg, Teilnehmer/in 8): keine "
                  "Abgabe"}));
}

TEST(MoodleSheet, AGermanSheetGetsDecimalCommas) {
    const SheetReading reading =
        readGradingSheet("ID,\"Vollständiger Name\",Bewertung,Höchstbewertung,\"Feedback als "
                         "Kommentar\"\r\nTeilnehmer/in12,\"Eva\",,\"15,00\",\r\n");
    ASSERT_TRUE(reading.sheet) << reading.error;
    const FilledSheet filled =
        fillGradingSheet(*reading.sheet, {result("Eva_12_assignsubmission_file_eva.tur", 2, 3)});
    // 2 of 3 cases of 15,00 give 10,00. The comma also separates the fields here, so the grade
    // must stand in quotes or it would split in two. The CR LF line ends stay.
    EXPECT_EQ(filled.bytes, "ID,\"Vollständiger Name\",Bewertung,Höchstbewertung,\"Feedback als "
                            "Kommentar\"\r\nTeilnehmer/in12,\"Eva\",\"10,00\",\"15,00\","
                            "\"Eva_12_assignsubmission_file_eva.tur: 2 von 3\"\r\n");
    EXPECT_TRUE(filled.warnings.empty());
}

// A feedback that begins as a formula (a file named so) cannot run in the teacher's
// spreadsheet.
TEST(MoodleSheet, AFeedbackIsNoFormula) {
    const SheetReading reading = readGradingSheet(
        "ID,Bewertung,Höchstbewertung,Feedback als Kommentar\nTeilnehmer/in3,,10,\n");
    ASSERT_TRUE(reading.sheet) << reading.error;
    // Built without result(), whose text would begin with the path and so not with "=". The
    // apostrophe put in front is what the test is after. The grade gets a decimal comma although
    // the maximum "10" shows none.
    const FilledSheet filled = fillGradingSheet(
        *reading.sheet,
        {{"X_3_assignsubmission_file_/=HYPERLINK(1).tur", 1, 2, "=HYPERLINK(1).tur: 1 von 2"}});
    EXPECT_EQ(filled.bytes, "ID,Bewertung,Höchstbewertung,Feedback als Kommentar\n"
                            "Teilnehmer/in3,\"5,00\",10,\"'=HYPERLINK(1).tur: 1 von 2\"\n");
}

TEST(MoodleSheet, FaultySheetsAreRefusedWithTheirReason) {
    const struct {
        std::string bytes;
        std::string error;
    } sheets[] = {
        {"", "Die Bewertungstabelle ist leer"},
        {"ID,Bewertung,Höchstbewertung\n\"Teilnehmer/in1,,10\n",
         "Die Bewertungstabelle ist keine gültige CSV-Datei (ein Anführungszeichen ist nicht "
         "geschlossen)"},
        {"Name,Note\nAnna,1\n",
         "Der Bewertungstabelle fehlen die Spalten „ID“, „Bewertung“ und „Höchstbewertung“ (oder "
         "englisch „Identifier“, „Grade“ und „Maximum grade“); gelesen als Komma, UTF-8; "
         "Kopfzeile: Name,Note"},
    };
    for (const auto& s : sheets) {
        const SheetReading reading = readGradingSheet(s.bytes);
        // A refused sheet leaves only the error, even when the header was complete, as with the
        // quote left open in the second row.
        EXPECT_FALSE(reading.sheet) << s.bytes;
        EXPECT_EQ(reading.error, s.error) << s.bytes;
    }
}

TEST(MoodleSheet, TheParticipantNumberOfASubmission) {
    const struct {
        std::string path, participant;
    } paths[] = {
        {"abgaben/Anna Berg_12345_assignsubmission_file_/anna.tur", "12345"},
        {"abgaben/Anna Berg_12345_assignsubmission_file_anna.tur", "12345"},
        {"/tmp/x_1_assignsubmission_onlinetext_/a.tur", "1"},
        {"abgaben/anna.tur", ""},
        {"Anna_12a_assignsubmission_file_/anna.tur", ""},
    };
    // The number counts whether the marker ends a folder name or begins a file name, and for
    // online text as well. Without the marker, or with a letter among the digits as in "12a", the
    // result is empty.
    for (const auto& p : paths) {
        EXPECT_EQ(participantOf(p.path), p.participant) << p.path;
    }
}

} // namespace
} // namespace bandomat::grading
