// Moodle's offline grading sheet ("Bewertungstabelle herunterladen"): read as CSV with comma,
// semicolon or tab, in UTF-8 (a byte order mark allowed) or Windows-1252, as Moodle writes it or
// a spreadsheet saves it; its columns found by their German or English header, and written back
// in the same dialect with each pupil's grade and feedback filled in. Every row and every field
// the grades do not touch stays byte for byte as it was; a row that already holds a grade keeps
// it unless the teacher asks otherwise, and a row whose grade may not be changed is never changed.
#pragma once

#include "grading/sheet_dialect.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bandomat::grading {

struct GradingSheet {
    std::string bytes;                          // the sheet as read
    std::vector<std::vector<std::string>> rows; // its fields in UTF-8, the header first
    // Where each field stands in `bytes`, its quotes included: [begin, end).
    std::vector<std::vector<std::pair<std::size_t, std::size_t>>> fieldRanges;
    std::vector<std::string> rowBytes; // each row as it stands in `bytes`
    std::vector<std::string> gaps;     // before each row (the BOM, empty lines) and after the last
    std::vector<int> lineNumbers;      // the line of `bytes` each row begins on, from 1
    int idColumn = -1;
    int nameColumn = -1;
    int gradeColumn = -1;
    int maxGradeColumn = -1;
    int feedbackColumn = -1;
    int changeableColumn = -1; // "Bewertung kann geändert werden"
    SheetDialect dialect;

    // A field as it stands in `bytes`.
    std::string_view rawField(std::size_t row, std::size_t field) const {
        const auto [begin, end] = fieldRanges[row][field];
        return std::string_view(bytes).substr(begin, end - begin);
    }
};

struct SheetReading {
    std::optional<GradingSheet> sheet;
    std::string error; // in German, when there is no sheet
};

// Reads a grading sheet from its bytes, its dialect decided from the header line: the delimiter
// under which the header holds the most of Moodle's column names; the character set of the
// bytes; the decimal separator of the first grade or maximum grade written with one, else that
// of the header's language (',' for German, '.' for English).
SheetReading readGradingSheet(std::string bytes);

// A pupil's result as a sheet takes it (grading/pupil_results.h makes them of a check).
struct PupilResult {
    std::string path;
    std::int64_t passed = 0; // cases or words
    std::int64_t all = 0;
    std::string feedback;
    // False for a submission in which no machine was found: its row stays as it is.
    bool machineFound = true;
    bool checked = true; // false: not checked, the pupil's row stays as it was
};

struct FillOptions {
    // Rows that already hold a grade get the new grade and feedback too (never a row whose grade
    // may not be changed).
    bool overwrite = false;
};

struct FilledSheet {
    std::string bytes;
    // German lines for standard error: a submission without a row, a file that belongs to no
    // submission, a row whose maximum grade cannot be used, a row that kept its grade, a row whose
    // grade may not be changed, a row of a pupil with a file not checked.
    std::vector<std::string> warnings;
    // Rows of pupils (rows with a participant number) by what became of them.
    int entered = 0;           // given a grade
    int kept = 0;              // a submission belongs to them, they kept the grade they held
    int locked = 0;            // a submission belongs to them, their grade may not be changed
    int faultyMaximum = 0;     // a submission belongs to them, their maximum grade is unusable
    int withoutSubmission = 0; // no submission belongs to them
    int withoutRow = 0;        // participants whose submissions have no row
    int withoutMachine = 0;    // a submission belongs to them, but no machine was found in it
    int notChecked = 0;        // a file of theirs was not checked: the row stays as it was
};

// The sheet with Bewertung = Höchstbewertung x passed / all (two decimals, rounded half up, the
// sheet's decimal separator) and the feedback of each row a submission belongs to. When a pupil
// handed in several machines, the best one is graded and the feedback names each; a pupil with
// a file not checked (a check called off) is not graded.
FilledSheet fillGradingSheet(const GradingSheet& sheet, const std::vector<PupilResult>& results,
                             const FillOptions& options = {});

// What a filling did, in German: "10 Bewertungen eingetragen, 2 vorhandene behalten, 1 ohne
// Abgabe", then the locked and unusable rows, the submissions without a machine, those
// without a row and the rows not checked when there are any.
std::string fillSummary(const FilledSheet& filled);

} // namespace bandomat::grading
