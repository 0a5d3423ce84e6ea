// Moodle's grading sheet read with libcsv and written back with the grades filled in.
#include "grading/moodle_sheet.h"

#include "grading/csv_text.h"
#include "grading/submission_names.h"

#include <csv.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace bandomat::grading {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The fields and the byte ranges of the records, as libcsv reports them one byte at a time.
struct Parsing {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> field;
    bool inRecord = false;       // a field of the current record was reported
    bool begun = false;          // the current record has begun
    std::size_t offset = 0;      // of the byte being parsed
    std::size_t recordStart = 0; // where the current record began
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
};

void onField(void* text, std::size_t length, void* data) {
    auto& p = *static_cast<Parsing*>(data);
    if (!p.inRecord) {
        p.inRecord = true;
        p.rows.emplace_back();
    }
    p.rows.back().emplace_back(text == nullptr ? "" : static_cast<const char*>(text), length);
}

void onRecordEnd(int, void* data) {
    auto& p = *static_cast<Parsing*>(data);
    if (!p.inRecord) {
        p.rows.emplace_back();
    }
    p.inRecord = false;
    p.begun = false;
    p.ranges.emplace_back(p.recordStart, p.offset);
}

int noSpaces(unsigned char) {
    return 0;
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

int columnOf(const std::vector<std::string>& header,
             std::initializer_list<std::string_view> names) {
    for (std::size_t i = 0; i < header.size(); ++i) {
        std::string name = header[i];
        if (i == 0 && name.starts_with(kByteOrderMark)) {
            name.erase(0, kByteOrderMark.size());
        }
        for (const std::string_view candidate : names) {
            if (lowered(name) == lowered(std::string(candidate))) {
                return static_cast<int>(i);
            }
        }
    }
    return -1;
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

// A grade as the sheet writes it: digits with at most one decimal point or comma ("10,00",
// "100.00", "7"); nullopt for anything else.
std::optional<double> numberOf(const std::string& text) {
    double whole = 0;
    double fraction = 0;
    double scale = 1;
    bool separator = false;
    bool digits = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digits = true;
            if (separator) {
                scale /= 10;
                fraction += (c - '0') * scale;
            } else {
                whole = whole * 10 + (c - '0');
            }
        } else if ((c == ',' || c == '.') && !separator) {
            separator = true;
        } else if (c != ' ') {
            return std::nullopt;
        }
    }
    if (!digits) {
        return std::nullopt;
    }
    return whole + fraction;
}

// Two decimals with the sheet's separator, whatever the process's locale.
std::string gradeText(double grade, char separator) {
    const long long cents = std::llround(grade * 100);
    const std::string decimals = std::to_string(cents % 100);
    return std::to_string(cents / 100) + separator + (decimals.size() == 1 ? "0" : "") + decimals;
}

} // namespace

SheetReading readGradingSheet(std::string bytes) {
    SheetReading reading;
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        reading.error = "Nicht genug Arbeitsspeicher";
        return reading;
    }
    csv_set_space_func(&parser, noSpaces);
    Parsing p;
    bool faulty = false;
    for (std::size_t i = 0; i < bytes.size() && !faulty; ++i) {
        // One byte at a time, so that each record's bytes are known and can be kept as they are.
        if (!p.begun && bytes[i] != '\r' && bytes[i] != '\n') {
            p.begun = true;
            p.recordStart = i;
        }
        p.offset = i;
        faulty = csv_parse(&parser, bytes.data() + i, 1, onField, onRecordEnd, &p) != 1;
    }
    p.offset = bytes.size();
    faulty = faulty || csv_fini(&parser, onField, onRecordEnd, &p) != 0;
    csv_free(&parser);
    if (faulty) {
        reading.error = "Die Bewertungstabelle ist keine gültige CSV-Datei (ein Anführungszeichen "
                        "ist nicht geschlossen)";
        return reading;
    }
    if (p.rows.empty()) {
        reading.error = "Die Bewertungstabelle ist leer";
        return reading;
    }
    GradingSheet sheet;
    sheet.rows = std::move(p.rows);
    std::size_t previousEnd = 0;
    for (const auto& [start, end] : p.ranges) {
        sheet.gaps.push_back(bytes.substr(previousEnd, start - previousEnd));
        sheet.rowBytes.push_back(bytes.substr(start, end - start));
        previousEnd = end;
    }
    sheet.gaps.push_back(bytes.substr(previousEnd));
    const auto& header = sheet.rows.front();
    sheet.idColumn = columnOf(header, {"ID", "Identifier"});
    sheet.nameColumn = columnOf(header, {"Vollständiger Name", "Full name"});
    sheet.gradeColumn = columnOf(header, {"Bewertung", "Grade"});
    sheet.maxGradeColumn = columnOf(header, {"Höchstbewertung", "Maximum grade"});
    sheet.feedbackColumn = columnOf(header, {"Feedback als Kommentar", "Feedback comments"});
    std::vector<std::string> missing;
    if (sheet.idColumn < 0) {
        missing.push_back("„ID“");
    }
    if (sheet.gradeColumn < 0) {
        missing.push_back("„Bewertung“");
    }
    if (sheet.maxGradeColumn < 0) {
        missing.push_back("„Höchstbewertung“");
    }
    if (!missing.empty()) {
        reading.error = "Der Bewertungstabelle fehlt die Spalte ";
        for (std::size_t i = 0; i < missing.size(); ++i) {
            reading.error += (i == 0 ? "" : i + 1 == missing.size() ? " und " : ", ") + missing[i];
        }
        reading.error += " (oder englisch „Identifier“, „Grade“, „Maximum grade“)";
        return reading;
    }
    for (std::size_t r = 1; r < sheet.rows.size(); ++r) {
        const auto& row = sheet.rows[r];
        if (static_cast<std::size_t>(sheet.maxGradeColumn) < row.size() &&
            row[sheet.maxGradeColumn].find(',') != std::string::npos) {
            sheet.decimalSeparator = ',';
            break;
        }
    }
    sheet.bytes = std::move(bytes);
    reading.sheet = std::move(sheet);
    return reading;
}

FilledSheet fillGradingSheet(const GradingSheet& sheet, const std::vector<PupilResult>& results) {
    FilledSheet filled;
    // The results of each participant; the best first.
    std::map<std::string, std::vector<const PupilResult*>> byParticipant;
    for (const PupilResult& r : results) {
        const std::string participant = participantOf(r.path);
        if (participant.empty()) {
            filled.warnings.push_back(submittedName(r.path) +
                                      " gehört zu keiner Abgabe (kein Ordner oder Namensanfang "
                                      "„Name_12345_assignsubmission_file_“), keine Bewertung");
            continue;
        }
        byParticipant[participant].push_back(&r);
    }
    for (auto& [participant, list] : byParticipant) {
        std::stable_sort(list.begin(), list.end(), [](const PupilResult* a, const PupilResult* b) {
            // passed / all compared without division: a.passed x b.all > b.passed x a.all
            return a->passed * b->all > b->passed * a->all;
        });
    }

    std::map<std::string, bool> graded;
    filled.bytes = sheet.gaps.front();
    for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
        const auto& row = sheet.rows[r];
        const auto cell = [&](int column) {
            return column >= 0 && static_cast<std::size_t>(column) < row.size() ? row[column] : "";
        };
        const std::string participant = r == 0 ? "" : participantOfId(cell(sheet.idColumn));
        const auto found = byParticipant.find(participant);
        std::string text = sheet.rowBytes[r];
        if (found != byParticipant.end() && !participant.empty()) {
            const std::optional<double> maxGrade = numberOf(cell(sheet.maxGradeColumn));
            if (!maxGrade) {
                filled.warnings.push_back("Zeile " + std::to_string(r + 1) +
                                          " der Bewertungstabelle: Die Höchstbewertung „" +
                                          cell(sheet.maxGradeColumn) +
                                          "“ ist keine Zahl, keine Bewertung");
            } else {
                const PupilResult& best = *found->second.front();
                const double grade = best.all == 0 ? 0.0
                                                   : *maxGrade * static_cast<double>(best.passed) /
                                                         static_cast<double>(best.all);
                std::vector<std::string> fields = row;
                fields.resize(std::max<std::size_t>(fields.size(), sheet.rows.front().size()));
                fields[sheet.gradeColumn] = gradeText(grade, sheet.decimalSeparator);
                if (sheet.feedbackColumn >= 0) {
                    std::string feedback;
                    for (const PupilResult* one : found->second) {
                        feedback += (feedback.empty() ? "" : "\n") + one->feedback;
                    }
                    // Written as every field is: a teacher may open the sheet in a
                    // spreadsheet before uploading it.
                    fields[sheet.feedbackColumn] = withoutFormula(feedback);
                }
                text.clear();
                for (std::size_t i = 0; i < fields.size(); ++i) {
                    text += (i == 0 ? "" : ",") + quotedCsvField(fields[i]);
                }
            }
            graded[participant] = true;
        }
        filled.bytes += text + sheet.gaps[r + 1];
    }
    for (const auto& [participant, list] : byParticipant) {
        if (!graded.contains(participant)) {
            for (const PupilResult* one : list) {
                filled.warnings.push_back("Für " + submittedName(one->path) + " (Teilnehmer/in " +
                                          participant +
                                          ") gibt es keine Zeile in der Bewertungstabelle");
            }
        }
    }
    return filled;
}

} // namespace bandomat::grading
