// Moodle's grading sheet read with libcsv in the dialect its header line shows, and written
// back with the grades filled in.
#include "grading/moodle_sheet.h"

#include "grading/csv_text.h"
#include "grading/result_words.h"
#include "grading/sheet_grade.h"
#include "grading/submission_names.h"

#include <csv.h>

#include <algorithm>
#include <map>
#include <new>
#include <set>

namespace bandomat::grading {

namespace {

// The fields and the byte ranges of the records and their fields, as libcsv reports them one
// byte at a time.
struct Parsing {
    // Reads a grading sheet from its bytes and writes grades and feedback into it, copying rows
    // that get no grade byte for byte. readGradingSheet settles the encoding, then the delimiter,
    // and then lets libcsv parse; the callbacks onField and onRecordEnd gather fields and byte
    // ranges in one shared Parsing. After that it finds the columns and the decimal separator,
    // which depend on the earlier choices. fillGradingSheet matches results to rows by participant
    // number and joins rows and the gaps between them into the new file. fillSummary turns its
    // counts into a sentence.
    std::vector<std::vector<std::string>> rows;
    // Half-open ranges, index for index with `rows`. They take in a field's quotes, which the text
    // in `rows` no longer has.
    std::vector<std::vector<std::pair<std::size_t, std::size_t>>> fieldRanges;
    bool inRecord = false;       // a field of the current record was reported
    bool begun = false;          // the current record has begun
    std::size_t offset = 0;      // of the byte being parsed
    std::size_t recordStart = 0; // where the current record began
    std::size_t fieldStart = 0;  // where the current field began
    // One range per row, from the record's first byte up to its line end, which is left out.
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    // Set once libcsv refuses a byte or the end of the input; parsing then stops and the rows are
    // not to be used.
    bool faulty = false;
};

// libcsv calls this when it meets the delimiter or line end after a field, so `offset` is already
// the field's exclusive end. In "a;bc" and a line break, the first field is reported at offset 1
// as [0, 1), the next start becomes 2, and the second is reported at 4 as [2, 4).
void onField(void* text, std::size_t length, void* data) {
    auto& p = *static_cast<Parsing*>(data);
    if (!p.inRecord) {
        p.inRecord = true;
        p.rows.emplace_back();
        p.fieldRanges.emplace_back();
    }
    p.rows.back().emplace_back(text == nullptr ? "" : static_cast<const char*>(text), length);
    p.fieldRanges.back().emplace_back(p.fieldStart, p.offset);
    p.fieldStart = p.offset + 1; // after the delimiter
}

void onRecordEnd(int, void* data) {
    auto& p = *static_cast<Parsing*>(data);
    // A record that reported no field still gets an empty row, so that `rows`, `fieldRanges` and
    // `ranges` keep the same length.
    if (!p.inRecord) {
        p.rows.emplace_back();
        p.fieldRanges.emplace_back();
    }
    p.inRecord = false;
    p.begun = false;
    p.ranges.emplace_back(p.recordStart, p.offset);
}

// By default libcsv drops spaces and tabs around unquoted fields. Declaring no character a space
// keeps them in the text.
int noSpaces(unsigned char) {
    return 0;
}

// The records of bytes[begin, end) separated by `delimiter`.
Parsing parsed(std::string_view bytes, std::size_t begin, std::size_t end, char delimiter) {
    Parsing p;
    csv_parser parser;
    // Strict mode refuses a stray quote inside a field or after a closing one; the second flag
    // makes an unclosed quote at the end an error in csv_fini.
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        throw std::bad_alloc();
    }
    csv_set_space_func(&parser, noSpaces);
    csv_set_delim(&parser, static_cast<unsigned char>(delimiter));
    for (std::size_t i = begin; i < end && !p.faulty; ++i) {
        // One byte at a time, so that each record's and field's bytes are known and can be kept
        // as they are.
        if (!p.begun && bytes[i] != '\r' && bytes[i] != '\n') {
            p.begun = true;
            p.recordStart = i;
            p.fieldStart = i;
        }
        // Set before the call, because the callbacks read it. csv_parse returns how many bytes it
        // took, so anything but 1 is an error.
        p.offset = i;
        p.faulty = csv_parse(&parser, bytes.data() + i, 1, onField, onRecordEnd, &p) != 1;
    }
    // A last record without a line break is reported by csv_fini, and its range has to reach the
    // end of the input. After an earlier error csv_fini is not called; the parser is freed either
    // way.
    p.offset = end;
    p.faulty = p.faulty || csv_fini(&parser, onField, onRecordEnd, &p) != 0;
    csv_free(&parser);
    return p;
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A column's header in German and in English.
struct ColumnName {
    std::string_view german;
    std::string_view english;
};

// These names are UTF-8, so a header from a sheet in another encoding must be converted before it
// is compared with them.
constexpr ColumnName kId{"ID", "Identifier"};
constexpr ColumnName kName{"Vollständiger Name", "Full name"};
constexpr ColumnName kGrade{"Bewertung", "Grade"};
constexpr ColumnName kMaxGrade{"Höchstbewertung", "Maximum grade"};
constexpr ColumnName kFeedback{"Feedback als Kommentar", "Feedback comments"};
constexpr ColumnName kChangeable{"Bewertung kann geändert werden", "Grade can be changed"};
// Further columns of Moodle's sheet, which tell the delimiter too.
constexpr ColumnName kOthers[] = {{"Status", "Status"},
                                  {"E-Mail-Adresse", "Email address"},
                                  {"Zuletzt geändert (Abgabe)", "Last modified (submission)"},
                                  {"Zuletzt geändert (Bewertung)", "Last modified (grade)"}};

bool isName(const std::string& header, std::string_view name) {
    return lowered(header) == lowered(std::string(name));
}

// The column of `name` in the header, and whether its header is English.
struct Column {
    int index = -1;
    bool english = false;
};

// The first matching column wins, and index -1 means none. `english` is set when the German name
// does not match, so a header "Grade" gives true; readGradingSheet uses this for the decimal
// separator.
Column columnOf(const std::vector<std::string>& header, const ColumnName& name) {
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (isName(header[i], name.german) || isName(header[i], name.english)) {
            return {static_cast<int>(i), !isName(header[i], name.german)};
        }
    }
    return {};
}

int knownColumns(const std::vector<std::string>& header) {
    int known = 0;
    for (const std::string& field : header) {
        for (const ColumnName& name : {kId, kName, kGrade, kMaxGrade, kFeedback, kChangeable,
                                       kOthers[0], kOthers[1], kOthers[2], kOthers[3]}) {
            if (isName(field, name.german) || isName(field, name.english)) {
                ++known;
                // A field counts once at most, even where a column has the same name in both
                // languages, as "Status" does.
                break;
            }
        }
    }
    return known;
}

// The header line: from its first byte (after empty lines) to the first line end outside quotes.
std::string_view headerLine(std::string_view bytes, std::size_t begin) {
    while (begin < bytes.size() && (bytes[begin] == '\r' || bytes[begin] == '\n')) {
        ++begin;
    }
    bool quoted = false;
    for (std::size_t i = begin; i < bytes.size(); ++i) {
        if (bytes[i] == '"') {
            // A doubled quote inside a quoted field toggles twice and leaves the state as it was,
            // so a line break within quotes does not end the header.
            quoted = !quoted;
        } else if (!quoted && (bytes[i] == '\r' || bytes[i] == '\n')) {
            return bytes.substr(begin, i - begin);
        }
    }
    return bytes.substr(begin);
}

// Of comma, semicolon and tab the delimiter under which the header line holds the most column
// names Moodle writes; with a tie the one that makes the most fields; comma when nothing tells.
char delimiterOf(std::string_view bytes, std::size_t begin, SheetEncoding encoding) {
    const std::string_view line = headerLine(bytes, begin);
    char best = ',';
    // Pairs compare by their first member and then the second: known names first, number of fields
    // next. The start value of -1 lets any header that parses win.
    std::pair<int, std::size_t> bestScore{-1, 0};
    for (const char delimiter : {',', ';', '\t'}) {
        const Parsing p = parsed(line, 0, line.size(), delimiter);
        // A wrong delimiter can make strict parsing fail: in "ID";"Bewertung" read with comma, the
        // semicolon follows a closing quote. Such a candidate is passed over.
        if (p.faulty || p.rows.empty()) {
            continue;
        }
        std::vector<std::string> header;
        for (const std::string& field : p.rows.front()) {
            header.push_back(textOfSheetBytes(field, encoding));
        }
        const std::pair<int, std::size_t> score{knownColumns(header), header.size()};
        // Strictly greater, so a full tie stays with the earlier candidate, comma before semicolon
        // before tab. For ID;Bewertung;Höchstbewertung, comma scores (0, 1), semicolon (3, 3) and
        // tab (0, 1).
        if (score > bestScore) {
            bestScore = score;
            best = delimiter;
        }
    }
    return best;
}

// The decimal separator of a number written with one ("7,50", "100.00"), else '\0'.
char separatorOf(const std::string& text) {
    const std::string number = trimmed(text);
    const std::size_t at = number.find_first_of(",.");
    // Exactly one separator and at least one digit are required. "100,00" gives a comma, while
    // "7", "1.000,50" and a lone "." tell nothing.
    if (at == std::string::npos || number.find_first_of(",.", at + 1) != std::string::npos ||
        number.size() == 1) {
        return '\0';
    }
    for (std::size_t i = 0; i < number.size(); ++i) {
        if (i != at && (number[i] < '0' || number[i] > '9')) {
            return '\0';
        }
    }
    return number[at];
}

// How many lines the bytes break: CR LF, CR or LF each once.
int lineBreaks(std::string_view bytes) {
    int breaks = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' ||
            (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) {
            ++breaks;
        }
    }
    return breaks;
}

// At most 200 bytes of a header line for a reason, cut between characters.
std::string shownHeader(const std::string& line) {
    constexpr std::size_t kShown = 200;
    if (line.size() <= kShown) {
        return line;
    }
    std::size_t cut = kShown;
    // Bytes of the form 10xxxxxx continue a UTF-8 character. Stepping back over them puts the cut
    // before that character's first byte, so it is dropped whole.
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return line.substr(0, cut) + "…";
}

// Two items read "a und b", three "a, b und c"; one item stands alone.
std::string listed(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == items.size() ? " und " : ", ") + items[i];
    }
    return text;
}

// The participant number at the end of an ID: "Teilnehmer/in12345", "Participant 12345".
std::string participantOfId(const std::string& id) {
    std::size_t end = id.size();
    while (end > 0 && std::isspace(static_cast<unsigned char>(id[end - 1]))) {
        --end;
    }
    std::size_t start = end;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(id[start - 1]))) {
        --start;
    }
    return id.substr(start, end - start);
}

} // namespace

SheetReading readGradingSheet(std::string bytes) {
    SheetReading reading;
    GradingSheet sheet;
    // The encoding comes first, since the delimiter is judged by column names and these must be
    // readable. The header line is taken from byte 0 here, because whether there is a byte order
    // mark is not known yet.
    sheet.dialect.encoding = encodingOf(bytes, headerLine(bytes, 0));
    const std::size_t begin =
        sheet.dialect.encoding == SheetEncoding::Utf8WithBom ? kByteOrderMark.size() : 0;
    sheet.dialect.delimiter = delimiterOf(bytes, begin, sheet.dialect.encoding);
    Parsing p = parsed(bytes, begin, bytes.size(), sheet.dialect.delimiter);
    if (p.faulty) {
        reading.error = "Die Bewertungstabelle ist keine gültige CSV-Datei (ein Anführungszeichen "
                        "ist nicht geschlossen)";
        return reading;
    }
    if (p.rows.empty()) {
        reading.error = "Die Bewertungstabelle ist leer";
        return reading;
    }
    // From here on the bytes are split without loss: gap 0 holds what precedes the header, the
    // mark included, gap r lies before row r, and a last gap follows the final row. Gaps and rows
    // joined in turn give the file again.
    std::size_t previousEnd = 0;
    int line = 1;
    for (std::size_t r = 0; r < p.ranges.size(); ++r) {
        const auto [start, end] = p.ranges[r];
        const std::string_view gap =
            std::string_view(bytes).substr(previousEnd, start - previousEnd);
        line += lineBreaks(gap);
        sheet.gaps.emplace_back(gap);
        sheet.lineNumbers.push_back(line);
        const std::string_view row = std::string_view(bytes).substr(start, end - start);
        line += lineBreaks(row);
        sheet.rowBytes.emplace_back(row);
        // UTF-8 fields are already in the form used for comparing. Just the texts are converted;
        // `fieldRanges` and `rowBytes` still describe the original bytes.
        if (sheet.dialect.encoding == SheetEncoding::Windows1252) {
            for (std::string& field : p.rows[r]) {
                field = textOfSheetBytes(field, sheet.dialect.encoding);
            }
        }
        previousEnd = end;
    }
    sheet.gaps.push_back(bytes.substr(previousEnd));
    sheet.rows = std::move(p.rows);
    sheet.fieldRanges = std::move(p.fieldRanges);
    const auto& header = sheet.rows.front();
    const Column id = columnOf(header, kId);
    const Column grade = columnOf(header, kGrade);
    const Column maxGrade = columnOf(header, kMaxGrade);
    sheet.idColumn = id.index;
    sheet.nameColumn = columnOf(header, kName).index;
    sheet.gradeColumn = grade.index;
    sheet.maxGradeColumn = maxGrade.index;
    sheet.feedbackColumn = columnOf(header, kFeedback).index;
    sheet.changeableColumn = columnOf(header, kChangeable).index;
    std::vector<std::string> missing;
    std::vector<std::string> missingEnglish;
    // The ID, the grade and the maximum grade are required; name, feedback and changeable may be
    // absent and then keep index -1. The missing ones are collected, so one message names them
    // together.
    for (const auto& [column, name] :
         {std::pair{id, kId}, std::pair{grade, kGrade}, std::pair{maxGrade, kMaxGrade}}) {
        if (column.index < 0) {
            missing.push_back("„" + std::string(name.german) + "“");
            missingEnglish.push_back("„" + std::string(name.english) + "“");
        }
    }
    if (!missing.empty()) {
        reading.error =
            std::string("Der Bewertungstabelle ") +
            (missing.size() == 1 ? "fehlt die Spalte " : "fehlen die Spalten ") + listed(missing) +
            " (oder englisch " + listed(missingEnglish) + "); gelesen als " +
            dialectDescription(sheet.dialect) + "; Kopfzeile: " +
            shownHeader(textOfSheetBytes(headerLine(bytes, begin), sheet.dialect.encoding));
        return reading;
    }
    // The sheet's own numbers tell the decimal separator; without one, the header's language.
    char separator = '\0';
    // Stops at the first number that shows a separator, looking at a row's grade before its
    // maximum. A row may be shorter than the header, hence the size test.
    for (std::size_t r = 1; r < sheet.rows.size() && separator == '\0'; ++r) {
        for (const int column : {sheet.gradeColumn, sheet.maxGradeColumn}) {
            if (static_cast<std::size_t>(column) < sheet.rows[r].size() && separator == '\0') {
                separator = separatorOf(sheet.rows[r][column]);
            }
        }
    }
    sheet.dialect.decimalSeparator = separator != '\0' ? separator : grade.english ? '.' : ',';
    // Moved last: the views made above point into `bytes`, and the offsets in `fieldRanges` count
    // within it.
    sheet.bytes = std::move(bytes);
    reading.sheet = std::move(sheet);
    return reading;
}

namespace {

// Blanks and "-" count as no grade; a 0 is a grade and is kept unless overwriting was asked for.
bool holdsGrade(const std::string& grade) {
    const std::string text = trimmed(grade);
    return !text.empty() && text != "-";
}

// Just "nein" and "no" lock a row, whatever their case; an empty field or another answer leaves it
// open.
bool mayNotBeChanged(const std::string& changeable) {
    const std::string answer = lowered(trimmed(changeable));
    return answer == "nein" || answer == "no";
}

std::string counted(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

// Each row is first copied as it is and rebuilt just when a grade is entered. Results reach it
// through the participant number, taken from the file's path on one side and from the ID column on
// the other.
FilledSheet fillGradingSheet(const GradingSheet& sheet, const std::vector<PupilResult>& results,
                             const FillOptions& options) {
    FilledSheet filled;
    // The results of each participant; the best first.
    std::map<std::string, std::vector<const PupilResult*>> byParticipant;
    std::map<std::string, std::vector<const PupilResult*>> noMachine; // their rows stay
    for (const PupilResult& r : results) {
        const std::string participant = participantOf(r.path);
        // A file without a machine is set aside just when its participant is known; otherwise it
        // falls through to the warning below.
        if (!r.machineFound && !participant.empty()) {
            noMachine[participant].push_back(&r);
            continue;
        }
        if (participant.empty()) {
            filled.warnings.push_back(submittedName(r.path) +
                                      " gehört zu keiner Abgabe (kein Ordner oder Namensanfang "
                                      "„Name_12345_assignsubmission_file_“), keine Bewertung");
            continue;
        }
        byParticipant[participant].push_back(&r);
    }
    // Pupils with a file not checked: their rows stay as they were, whatever their other files
    // gave.
    std::set<std::string> notChecked;
    for (const PupilResult& r : results) {
        if (!r.checked) {
            notChecked.insert(participantOf(r.path));
        }
    }
    for (auto& [participant, list] : byParticipant) {
        // Puts the best result at the front, where the grade is taken from. The stable sort leaves
        // equal shares in the order of `results`, and the feedback texts follow this order too.
        std::stable_sort(list.begin(), list.end(), [](const PupilResult* a, const PupilResult* b) {
            return largerShare(a->passed, a->all, b->passed, b->all);
        });
    }

    const SheetEncoding encoding = sheet.dialect.encoding;
    std::map<std::string, bool> graded;
    std::vector<std::string> rowsWithoutSubmission; // named at the end
    filled.bytes = sheet.gaps.front();
    for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
        const auto& row = sheet.rows[r];
        // A missing column or a row too short for it reads as empty text, so the checks below need
        // no tests of their own.
        const auto cell = [&](int column) {
            return column >= 0 && static_cast<std::size_t>(column) < row.size() ? row[column] : "";
        };
        // The header row gets an empty participant and so passes through unchanged.
        const std::string participant = r == 0 ? "" : participantOfId(cell(sheet.idColumn));
        std::string text = sheet.rowBytes[r];
        const auto found = byParticipant.find(participant);
        const std::string name = trimmed(cell(sheet.nameColumn));
        const std::string rowName = "Zeile " + std::to_string(sheet.lineNumbers[r]) +
                                    " der Bewertungstabelle (" + (name.empty() ? "" : name + ", ") +
                                    "Teilnehmer/in " + participant + ")";
        if (participant.empty()) {
            // the header, or a row of no pupil
        } else if (found == byParticipant.end() && noMachine.contains(participant)) {
            graded[participant] = true;
            ++filled.withoutMachine;
            filled.warnings.push_back(rowName + ": keine Maschine gefunden in " +
                                      submittedName(noMachine[participant].front()->path) +
                                      "; die Zeile bleibt, wie sie ist");
        } else if (found == byParticipant.end()) {
            ++filled.withoutSubmission;
            rowsWithoutSubmission.push_back(rowName + ": keine Abgabe");
        } else {
            // Marks that the participant has a row, whether or not a grade is entered; the loops
            // at the end report the participants without this mark.
            graded[participant] = true;
            const MaximumGrade maximum = maximumGradeOf(cell(sheet.maxGradeColumn));
            // The first case that applies decides, and a row adds to one count. A file not checked
            // comes first: a better result might still be missing, so no grade is given even where
            // overwriting is allowed.
            if (notChecked.contains(participant)) {
                ++filled.notChecked;
                filled.warnings.push_back(rowName + ": " + std::string(kNotChecked) +
                                          "; die Zeile bleibt, wie sie ist");
            } else if (sheet.changeableColumn >= 0 &&
                       mayNotBeChanged(cell(sheet.changeableColumn))) {
                ++filled.locked;
                filled.warnings.push_back(rowName + ": Die Bewertung kann nicht geändert werden; "
                                                    "die Zeile bleibt, wie sie ist");
            } else if (holdsGrade(cell(sheet.gradeColumn)) && !options.overwrite) {
                ++filled.kept;
                filled.warnings.push_back(rowName + " hat schon die Bewertung „" +
                                          trimmed(cell(sheet.gradeColumn)) +
                                          "“; sie bleibt mit ihrem Feedback");
            } else if (maximum.fault != MaximumGradeFault::None) {
                ++filled.faultyMaximum;
                filled.warnings.push_back(
                    rowName + ": Die Höchstbewertung „" + cell(sheet.maxGradeColumn) +
                    (maximum.fault == MaximumGradeFault::TooManyDecimals
                         ? "“ hat mehr als " + std::to_string(kMaxGradeDecimals) +
                               " Nachkommastellen, keine Bewertung"
                         : "“ ist keine Zahl von 0 bis 1.000.000, keine Bewertung"));
            } else {
                ++filled.entered;
                const PupilResult& best = *found->second.front();
                std::vector<std::string> fields;
                for (std::size_t f = 0; f < row.size(); ++f) {
                    // The raw bytes are taken, not the parsed text, so that the columns left alone
                    // keep their quoting and encoding.
                    fields.emplace_back(sheet.rawField(r, f));
                }
                // A row shorter than the header is filled up with empty fields, so that the grade
                // and feedback columns exist: 3 fields under a header of 6 gain 3. A longer row is
                // not cut.
                fields.resize(std::max<std::size_t>(fields.size(), sheet.rows.front().size()));
                const std::string grade =
                    hundredthsText(gradeHundredths(maximum.number, best.passed, best.all),
                                   sheet.dialect.decimalSeparator);
                // Quoted as text first and converted to the sheet's encoding last, so that the new
                // bytes match those around them.
                fields[sheet.gradeColumn] = sheetBytesOfText(quotedCsvField(grade), encoding);
                if (sheet.feedbackColumn >= 0) {
                    std::string feedback;
                    // The feedback joins the participant's results, best first, while the grade
                    // comes from the best alone.
                    for (const PupilResult* one : found->second) {
                        feedback += (feedback.empty() ? "" : "\n") + one->feedback;
                    }
                    // Written as every field is: a teacher may open the sheet in a
                    // spreadsheet before uploading it.
                    fields[sheet.feedbackColumn] =
                        sheetBytesOfText(quotedCsvField(withoutFormula(feedback)), encoding);
                }
                text.clear();
                for (std::size_t i = 0; i < fields.size(); ++i) {
                    if (i > 0) {
                        text += sheet.dialect.delimiter;
                    }
                    text += fields[i];
                }
            }
        }
        // The gap after the row brings back the line end as the file had it, also where the row
        // was rebuilt.
        filled.bytes += text + sheet.gaps[r + 1];
    }
    // At the end, together: the submissions without a row, then the rows without a submission.
    for (const auto& [participant, list] : noMachine) {
        // A participant who also has a file with a machine is left to the next loop, so that
        // nobody is counted twice. The count goes by participant, the warnings by file.
        if (!graded.contains(participant) && !byParticipant.contains(participant)) {
            ++filled.withoutRow;
            for (const PupilResult* one : list) {
                filled.warnings.push_back("Für " + submittedName(one->path) + " (Teilnehmer/in " +
                                          participant +
                                          ", keine Maschine gefunden) gibt es keine Zeile in der "
                                          "Bewertungstabelle");
            }
        }
    }
    for (const auto& [participant, list] : byParticipant) {
        if (!graded.contains(participant)) {
            ++filled.withoutRow;
            for (const PupilResult* one : list) {
                filled.warnings.push_back("Für " + submittedName(one->path) + " (Teilnehmer/in " +
                                          participant +
                                          ") gibt es keine Zeile in der Bewertungstabelle");
            }
        }
    }
    filled.warnings.insert(filled.warnings.end(), rowsWithoutSubmission.begin(),
                           rowsWithoutSubmission.end());
    return filled;
}

// The first three counts appear even when they are 0, the others just when there is something to
// report: "1 Bewertung eingetragen, 0 vorhandene behalten, 2 ohne Abgabe".
std::string fillSummary(const FilledSheet& filled) {
    std::string summary =
        counted(filled.entered, "Bewertung eingetragen", "Bewertungen eingetragen") + ", " +
        std::to_string(filled.kept) + " vorhandene behalten, " +
        std::to_string(filled.withoutSubmission) + " ohne Abgabe";
    if (filled.locked > 0) {
        summary += ", " + std::to_string(filled.locked) + " nicht änderbar";
    }
    if (filled.faultyMaximum > 0) {
        summary += ", " + std::to_string(filled.faultyMaximum) + " ohne gültige Höchstbewertung";
    }
    if (filled.withoutMachine > 0) {
        summary +=
            ", " + counted(filled.withoutMachine, "Abgabe ohne Maschine", "Abgaben ohne Maschine");
    }
    if (filled.withoutRow > 0) {
        summary += ", " + counted(filled.withoutRow, "Abgabe ohne Zeile", "Abgaben ohne Zeile");
    }
    if (filled.notChecked > 0) {
        summary += ", " + std::to_string(filled.notChecked) + " " + std::string(kNotChecked);
    }
    return summary;
}

} // namespace bandomat::grading
