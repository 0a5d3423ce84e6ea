// The grading sheet in every dialect a teacher brings (Moodle's own, a spreadsheet's semicolons
// and Windows-1252, tabs), written back in that dialect with exact grades; a grade already given
// and a locked row kept; unusable maximum grades named with their line.
#include "grading/moodle_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bandomat::grading {
namespace {

// The number before "_assignsubmission_file_" in the path is what ties a result to a sheet row:
// 101 belongs to "Teilnehmer/in101" as well as to "Participant 101". The name in front of it need
// not agree, since some of the sheets below have no name column.
PupilResult result(const std::string& path, std::int64_t passed, std::int64_t all) {
    // The feedback is built from the same two counts, so the expected sheets can spell it out: 28
    // and 45 give "Wörter: 28 von 45".
    return {path, passed, all, "Wörter: " + std::to_string(passed) + " von " + std::to_string(all)};
}

// Shared by all dialects. With a maximum of 15 the first result is worth 15 x 28 / 45 = 9.33 and
// the second 5.00; with 10 they are worth 6.22 and 3.33. No result has the number 103, so rows
// with that number must come back unchanged.
const std::vector<PupilResult> kAnnaAndBen = {
    result("Anna Berg_101_assignsubmission_file_/anna.tur", 28, 45),
    result("Ben Çelik_102_assignsubmission_file_/ben.tur", 1, 3)};

// Each dialect read as it is and written back in it: the delimiter, the character set and its
// byte order mark, the line ends, the quoting of the fields the grades do not touch, and the
// decimal separator of the sheet's numbers or, without one, of its header's language.
TEST(GradingSheet, IsWrittenBackInItsOwnDialect) {
    const struct {
        const char* what;
        // A literal is split after a hex escape when the next letter is itself a hex digit: in
        // "H\xF6" "chst" the c would otherwise be read as part of the escape. Keep such splits
        // when editing these texts.
        std::string bytes;
        char delimiter;
        SheetEncoding encoding;
        // The tab sheet has German headers but the maximum "10.0", so it expects a point; the
        // sheet with English headers and "15,00" expects a comma. Where the maximum is a bare 15
        // or 10, the language of the header decides.
        char decimalSeparator;
        // Fields that the filling writes are expected in quotes, whatever the dialect. In a comma
        // sheet with decimal commas this is vital: 9,33 without quotes would be two fields. A
        // sheet without a feedback column gets the grade alone, and feedback is written in the
        // sheet's own character set, hence W\xF6rter in the first one.
        std::string filled;
    } sheets[] = {
        {"German, as a spreadsheet saves it",
         "ID;Vollst\xE4ndiger Name;Bewertung;H\xF6"
         "chstbewertung;Feedback als Kommentar\r\n"
         "Teilnehmer/in101;Anna Berg;;15;\r\n"
         "Teilnehmer/in103;Dana \xC4rnst;;15;\r\n",
         ';', SheetEncoding::Windows1252, ',',
         "ID;Vollst\xE4ndiger Name;Bewertung;H\xF6"
         "chstbewertung;Feedback als Kommentar\r\n"
         "Teilnehmer/in101;Anna Berg;\"9,33\";15;\"W\xF6rter: 28 von 45\"\r\n"
         "Teilnehmer/in103;Dana \xC4rnst;;15;\r\n"},
        {"English, as a spreadsheet saves it",
         "Identifier,Full name,Grade,Maximum grade,Feedback comments\r\n"
         "Participant 101,Anna Berg,,15,\r\n",
         ',', SheetEncoding::Utf8, '.',
         "Identifier,Full name,Grade,Maximum grade,Feedback comments\r\n"
         "Participant 101,Anna Berg,\"9.33\",15,\"Wörter: 28 von 45\"\r\n"},
        {"tabs with a byte order mark, the header quoted",
         "\xEF\xBB\xBF\"ID\"\t\"Bewertung\"\t\"Höchstbewertung\"\t\"Feedback als Kommentar\"\n"
         "\"Teilnehmer/in102\"\t\t\"10.0\"\t\n",
         '\t', SheetEncoding::Utf8WithBom, '.',
         "\xEF\xBB\xBF\"ID\"\t\"Bewertung\"\t\"Höchstbewertung\"\t\"Feedback als Kommentar\"\n"
         "\"Teilnehmer/in102\"\t\"3.33\"\t\"10.0\"\t\"Wörter: 1 von 3\"\n"},
        {"English headers, German numbers; no line end at the end",
         "Identifier;Grade;Maximum grade\n"
         "Participant 102;;\"15,00\"",
         ';', SheetEncoding::Utf8, ',',
         "Identifier;Grade;Maximum grade\n"
         "Participant 102;\"5,00\";\"15,00\""},
        {"a German header in UTF-8 decides, though a row holds a Windows-1252 byte",
         "ID,Vollständiger Name,Bewertung,Höchstbewertung\n"
         "Teilnehmer/in101,Anna,,15\n"
         "Teilnehmer/in103,J\xF6rg,,15\n",
         ',', SheetEncoding::Utf8, ',',
         "ID,Vollständiger Name,Bewertung,Höchstbewertung\n"
         "Teilnehmer/in101,Anna,\"9,33\",15\n"
         "Teilnehmer/in103,J\xF6rg,,15\n"},
        {"empty lines before the header",
         "\n\nID;Bewertung;Höchstbewertung\nTeilnehmer/in101;;10\n", ';', SheetEncoding::Utf8, ',',
         "\n\nID;Bewertung;Höchstbewertung\nTeilnehmer/in101;\"6,22\";10\n"},
        {"commas inside quoted fields of a semicolon sheet",
         "ID;Status;Bewertung;Höchstbewertung\r\n"
         "Teilnehmer/in101;\"Montag, 14. Dezember 2026, 10:12\";;10\r\n",
         ';', SheetEncoding::Utf8, ',',
         "ID;Status;Bewertung;Höchstbewertung\r\n"
         "Teilnehmer/in101;\"Montag, 14. Dezember 2026, 10:12\";\"6,22\";10\r\n"},
    };
    for (const auto& s : sheets) {
        const SheetReading reading = readGradingSheet(s.bytes);
        // The sheet is dereferenced from here on, so a failed reading has to end the test.
        ASSERT_TRUE(reading.sheet) << s.what << ": " << reading.error;
        EXPECT_EQ(reading.sheet->dialect.delimiter, s.delimiter) << s.what;
        EXPECT_EQ(reading.sheet->dialect.encoding, s.encoding) << s.what;
        EXPECT_EQ(reading.sheet->dialect.decimalSeparator, s.decimalSeparator) << s.what;
        const FilledSheet filled = fillGradingSheet(*reading.sheet, kAnnaAndBen);
        // Comparing the whole text byte for byte also covers what no field shows: the byte order
        // mark, empty lines before the header, \r\n against \n, a missing last line end and the
        // stray \xF6 byte in a UTF-8 sheet.
        EXPECT_EQ(filled.bytes, s.filled) << s.what;
    }
}

// The grade of one row whose maximum grade is `maximum`, or its warning.
std::string gradeOf(const std::string& maximum, std::int64_t passed, std::int64_t all) {
    // The maximum stands in quotes so that a comma or a blank in it stays within one field. It
    // must not contain a quote itself.
    const SheetReading reading = readGradingSheet("ID;Bewertung;Höchstbewertung\n"
                                                  "Teilnehmer/in1;;\"" +
                                                  maximum + "\"\n");
    // The error is returned as if it were the grade, so a sheet that cannot be read shows up in
    // the caller's comparison with its reason.
    if (!reading.sheet) {
        return reading.error;
    }
    const FilledSheet filled =
        fillGradingSheet(*reading.sheet, {result("A_1_assignsubmission_file_a.tur", passed, all)});
    // The only result matches the only row, so a warning here can only concern that row, and the
    // first one is enough.
    if (!filled.warnings.empty()) {
        return filled.warnings.front();
    }
    // Reading the filled sheet again removes the quotes around the grade, so the table below can
    // say 9,33 plainly. Row 0 is the header and column 1 is "Bewertung".
    return readGradingSheet(filled.bytes).sheet->rows.at(1).at(1);
}

// Grades worked out exactly and rounded half up, where a double's product would round down
// (0,015 x 100 is 1,4999… in binary), and the maximum grade's range.
TEST(GradingSheet, GradesAreExactAndRoundedHalfUp) {
    const struct {
        // Blanks around the number and leading zeros are accepted (" 007.5 " is 7.5, and its point
        // outranks the German header), but a blank inside, a sign, an exponent or a thousands
        // separator is not. The upper limit is inclusive: 1000000 is graded, 1000000,01 is
        // refused.
        std::string maximum;
        // The counts go up to the largest 64-bit value, where multiplying by the maximum no longer
        // fits 64 bits: 4611686018427387903 x 1000000 is about 4.6e24. The pair 0 of 0 must give
        // 0,00 and not divide by zero.
        std::int64_t passed, all;
        // Either the grade or the full warning. Half up means that 1 x 1/8 = 0.125 becomes 0,13,
        // and 13,3333333333 x 3/4 = 9.99999999997… becomes 10,00.
        std::string grade;
    } grades[] = {
        {"10", 2, 3, "6,67"},
        {"10,00", 1, 3, "3,33"},
        {"1", 1, 8, "0,13"},
        {"0,015", 1, 1, "0,02"},
        {"2,675", 1, 1, "2,68"},
        {"1,005", 1, 1, "1,01"},
        {"13,3333333333", 3, 4, "10,00"},
        {"15", 28, 45, "9,33"},
        {"0", 1, 2, "0,00"},
        {" 007.5 ", 1, 1, "7.50"},
        {"1000000", 1, 3, "333333,33"},
        {"1000000,000", 4611686018427387903, 4611686018427387904, "1000000,00"},
        {"999999,99", 9223372036854775806, 9223372036854775807, "999999,99"},
        {"100", 0, 0, "0,00"},
        {"1e23", 1, 1,
         "Zeile 2 der Bewertungstabelle (Teilnehmer/in 1): Die Höchstbewertung „1e23“ ist keine "
         "Zahl von 0 bis 1.000.000, keine Bewertung"},
        {"100000000000000000000000", 1, 1,
         "Zeile 2 der Bewertungstabelle (Teilnehmer/in 1): Die Höchstbewertung "
         "„100000000000000000000000“ ist keine Zahl von 0 bis 1.000.000, keine Bewertung"},
        {"1000000,01", 1, 1,
         "Zeile 2 der Bewertungstabelle (Teilnehmer/in 1): Die Höchstbewertung „1000000,01“ ist "
         "keine Zahl von 0 bis 1.000.000, keine Bewertung"},
        {"-5", 1, 1,
         "Zeile 2 der Bewertungstabelle (Teilnehmer/in 1): Die Höchstbewertung „-5“ ist keine "
         "Zahl von 0 bis 1.000.000, keine Bewertung"},
        {"1 000", 1, 1,
         "Zeile 2 der Bewertungstabelle (Teilnehmer/in 1): Die Höchstbewertung „1 000“ ist keine "
         "Zahl von 0 bis 1.000.000, keine Bewertung"},
        {"1.000,00", 1, 1,
         "Zeile 2 der Bewertungstabelle (Teilnehmer/in 1): Die Höchstbewertung „1.000,00“ ist "
         "keine Zahl von 0 bis 1.000.000, keine Bewertung"},
        {"0,0000000000001", 1, 1,
         "Zeile 2 der Bewertungstabelle (Teilnehmer/in 1): Die Höchstbewertung „0,0000000000001“ "
         "hat mehr als 12 Nachkommastellen, keine Bewertung"},
    };
    for (const auto& g : grades) {
        EXPECT_EQ(gradeOf(g.maximum, g.passed, g.all), g.grade) << g.maximum;
    }
}

// A teacher's own grade stays unless asked otherwise; a locked row stays always; each is named,
// and the counts tell what the filling did.
TEST(GradingSheet, KeepsGradesGivenAndLockedRows) {
    // Each row stands for one case: 101 is free to grade, 102 already has a grade, 103 has no
    // submission, and 104 and 105 are locked. The last one is locked by an English " no " with
    // blanks around it, under a German header.
    const std::string sheet =
        "ID,Vollständiger Name,Bewertung,Höchstbewertung,Bewertung kann geändert werden,"
        "Feedback als Kommentar\n"
        "Teilnehmer/in101,Anna Berg,,10,Ja,\n"
        "Teilnehmer/in102,Ben Çelik,\"8,50\",10,Ja,Mündlich nachgebessert\n"
        "Teilnehmer/in103,Dana Ernst,,10,Ja,\n"
        "Teilnehmer/in104,Carla Dorn,,10,Nein,\n"
        "Teilnehmer/in105,Emil Fink,-,10, no ,\n";
    // Number 103 is left out and 106 has no row in the sheet, which gives one mismatch in each
    // direction.
    const std::vector<PupilResult> results = {
        result("Anna Berg_101_assignsubmission_file_/anna.tur", 1, 2),
        result("Ben Çelik_102_assignsubmission_file_/ben.tur", 1, 4),
        result("Carla Dorn_104_assignsubmission_file_/carla.tur", 1, 1),
        result("Emil Fink_105_assignsubmission_file_/emil.tur", 1, 1),
        result("Fritz Gans_106_assignsubmission_file_/fritz.tur", 1, 1)};
    const SheetReading reading = readGradingSheet(sheet);
    ASSERT_TRUE(reading.sheet) << reading.error;
    const std::string locked =
        "Zeile 5 der Bewertungstabelle (Carla Dorn, Teilnehmer/in 104): Die Bewertung kann nicht "
        "geändert werden; die Zeile bleibt, wie sie ist";
    const std::string lockedEnglish =
        "Zeile 6 der Bewertungstabelle (Emil Fink, Teilnehmer/in 105): Die Bewertung kann nicht "
        "geändert werden; die Zeile bleibt, wie sie ist";
    const std::string noRow =
        "Für fritz.tur (Teilnehmer/in 106) gibt es keine Zeile in der Bewertungstabelle";
    const std::string noSubmission = "Zeile 4 der Bewertungstabelle (Dana Ernst, Teilnehmer/in "
                                     "103): keine Abgabe";
    const struct {
        bool overwrite;
        std::string benRow;
        std::vector<std::string> warnings;
        // Each of the five rows falls under exactly one count: entered, kept, locked or without
        // submission, here 1 + 1 + 2 + 1 and then 2 + 0 + 2 + 1. A result without a row is counted
        // apart from them.
        int entered, kept;
        // The two cases also cover the grammar: "1 Bewertung" but "2 Bewertungen", and a count of
        // 0 is still written out.
        std::string summary;
    } cases[] = {
        {false,
         "Teilnehmer/in102,Ben Çelik,\"8,50\",10,Ja,Mündlich nachgebessert\n",
         {locked, lockedEnglish,
          "Zeile 3 der Bewertungstabelle (Ben Çelik, Teilnehmer/in 102) hat schon die Bewertung "
          "„8,50“; sie bleibt mit ihrem Feedback",
          noRow, noSubmission},
         1,
         1,
         "1 Bewertung eingetragen, 1 vorhandene behalten, 1 ohne Abgabe, 2 nicht änderbar, 1 "
         "Abgabe ohne Zeile"},
        {true,
         "Teilnehmer/in102,Ben Çelik,\"2,50\",10,Ja,\"Wörter: 1 von 4\"\n",
         {locked, lockedEnglish, noRow, noSubmission},
         2,
         0,
         "2 Bewertungen eingetragen, 0 vorhandene behalten, 1 ohne Abgabe, 2 nicht änderbar, 1 "
         "Abgabe ohne Zeile"},
    };
    for (const auto& c : cases) {
        // Both cases fill the same sheet as read, so the filling must leave it unchanged:
        // otherwise the second case would not start from the grade 8,50.
        const FilledSheet filled = fillGradingSheet(*reading.sheet, results, {c.overwrite});
        // Only the rows of 101 and 102 can differ from the input. The locked rows keep even the
        // "-" and the blanks around "no".
        const std::string expected =
            "ID,Vollständiger Name,Bewertung,Höchstbewertung,Bewertung kann geändert werden,"
            "Feedback als Kommentar\n"
            "Teilnehmer/in101,Anna Berg,\"5,00\",10,Ja,\"Wörter: 1 von 2\"\n" +
            c.benRow +
            "Teilnehmer/in103,Dana Ernst,,10,Ja,\n"
            "Teilnehmer/in104,Carla Dorn,,10,Nein,\n"
            "Teilnehmer/in105,Emil Fink,-,10, no ,\n";
        EXPECT_EQ(filled.bytes, expected) << c.overwrite;
        std::vector<std::string> warnings = filled.warnings;
        // Both lists are sorted because the order of the warnings is not under test; a missing,
        // extra or repeated warning still fails.
        std::sort(warnings.begin(), warnings.end());
        std::vector<std::string> expectedWarnings = c.warnings;
        std::sort(expectedWarnings.begin(), expectedWarnings.end());
        EXPECT_EQ(warnings, expectedWarnings) << c.overwrite;
        EXPECT_EQ(filled.entered, c.entered);
        EXPECT_EQ(filled.kept, c.kept);
        // The same in both cases, since overwriting applies to grades already given and does not
        // unlock a row.
        EXPECT_EQ(filled.locked, 2);
        EXPECT_EQ(filled.withoutSubmission, 1);
        EXPECT_EQ(filled.withoutRow, 1);
        EXPECT_EQ(fillSummary(filled), c.summary);
    }
}

// Missing columns are named in German grammar with what was read.
TEST(GradingSheet, MissingColumnsAreNamedWithWhatWasRead) {
    const struct {
        // One, two and three missing columns need different wording: "fehlt die Spalte", "fehlen
        // die Spalten" with "und", and a comma before that. The header is quoted in UTF-8 whatever
        // the sheet's character set, without its byte order mark, and cut after 200 characters
        // with "…". A header without any delimiter is reported as a comma sheet.
        std::string bytes, error;
    } sheets[] = {
        {"ID;Vollst\xE4ndiger Name;Bewertung\r\nTeilnehmer/in1;Anna;\r\n",
         "Der Bewertungstabelle fehlt die Spalte „Höchstbewertung“ (oder englisch „Maximum "
         "grade“); gelesen als Semikolon, Windows-1252; Kopfzeile: ID;Vollständiger "
         "Name;Bewertung"},
        {"\xEF\xBB\xBFIdentifier\tStatus\n",
         "Der Bewertungstabelle fehlen die Spalten „Bewertung“ und „Höchstbewertung“ (oder "
         "englisch „Grade“ und „Maximum grade“); gelesen als Tabulator, UTF-8 mit BOM; "
         "Kopfzeile: Identifier\tStatus"},
        {std::string(300, 'x') + "\n",
         "Der Bewertungstabelle fehlen die Spalten „ID“, „Bewertung“ und „Höchstbewertung“ (oder "
         "englisch „Identifier“, „Grade“ und „Maximum grade“); gelesen als Komma, UTF-8; "
         "Kopfzeile: " +
             std::string(200, 'x') + "…"},
    };
    for (const auto& s : sheets) {
        const SheetReading reading = readGradingSheet(s.bytes);
        // Nothing below dereferences the sheet, so the message is compared even when this check
        // fails.
        EXPECT_FALSE(reading.sheet);
        EXPECT_EQ(reading.error, s.error);
    }
}

} // namespace
} // namespace bandomat::grading
