// Moodle's offline grading sheet ("Bewertungstabelle herunterladen"): read as CSV, its columns
// found by their German or English header, and written back with each pupil's grade and
// feedback filled in. Every row and every field the grades do not touch stays byte for byte as
// Moodle wrote it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bandomat::grading {

struct GradingSheet {
    std::string bytes;                          // the sheet as downloaded
    std::vector<std::vector<std::string>> rows; // its fields, the header first
    std::vector<std::string> rowBytes;          // each row as it stands in `bytes`
    std::vector<std::string> gaps;              // the line ends before each row and after the last
    int idColumn = -1;
    int nameColumn = -1;
    int gradeColumn = -1;
    int maxGradeColumn = -1;
    int feedbackColumn = -1;
    char decimalSeparator = '.';
};

struct SheetReading {
    std::optional<GradingSheet> sheet;
    std::string error; // in German, when there is no sheet
};

// Reads a grading sheet from its bytes (UTF-8, comma-separated, a byte order mark allowed).
SheetReading readGradingSheet(std::string bytes);

// A pupil's result as a sheet takes it (grading/pupil_results.h makes them of a check).
struct PupilResult {
    std::string path;
    std::int64_t passed = 0; // cases or words
    std::int64_t all = 0;
    std::string feedback;
};

struct FilledSheet {
    std::string bytes;
    // German lines for standard error: a submission without a row, a file that belongs to no
    // submission, a row whose maximum grade is no number.
    std::vector<std::string> warnings;
};

// The sheet with Bewertung = Höchstbewertung x passed / all (two decimals, the sheet's decimal
// separator) and the feedback of each row a submission belongs to. When a pupil handed in
// several machines, the best one is graded and the feedback names each.
FilledSheet fillGradingSheet(const GradingSheet& sheet, const std::vector<PupilResult>& results);

} // namespace bandomat::grading
