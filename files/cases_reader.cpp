// A class's case file read line by line into cases, or its first fault with its line.
#include "files/cases_reader.h"

#include "core/machine.h"
#include "files/cp1252.h"
#include "files/file_system.h"
#include "files/tape_word.h"

#include <charconv>

namespace bandomat {

namespace {

constexpr std::string_view kArrow = "->";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The length of the blank at text[i], 0 when none stands there: a space, a tab, a CR, a
// vertical tab or a form feed, and the byte order mark, which is invisible in an editor (also
// where two files were joined).
std::size_t blankAt(std::string_view text, std::size_t i) {
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f') {
        return 1;
    }
    return text.substr(i, kUtf8Bom.size()) == kUtf8Bom ? kUtf8Bom.size() : 0;
}

// Splits at runs of blanks, so leading, trailing and doubled blanks give no empty tokens. The
// views point into `text`, which must outlive them.
std::vector<std::string_view> tokens(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && blankAt(text, i) > 0) {
            i += blankAt(text, i);
        }
        const std::size_t begin = i;
        while (i < text.size() && blankAt(text, i) == 0) {
            ++i;
        }
        if (i > begin) {
            out.push_back(text.substr(begin, i - begin));
        }
    }
    return out;
}

// A whole number of digits only, within [lowest, highest].
std::optional<std::int64_t> wholeNumber(std::string_view text, std::int64_t lowest,
                                        std::int64_t highest) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, fault] = std::from_chars(text.data(), end, value);
    // from_chars accepts a minus sign, hence the test for it. It stops at the first other
    // character, so "12x" fails on `stop != end`, and a number too large for 64 bits comes back as
    // a fault. An empty text, as for a missing value, is refused too.
    if (text.empty() || text.front() == '-' || text.front() == '+' || fault != std::errc() ||
        stop != end || value < lowest || value > highest) {
        return std::nullopt;
    }
    return value;
}

// Thrown inside parseCase with the finished German sentence. parseCases catches it and adds the
// line number, so it does not leave this file.
struct LineFault {
    std::string what;
};

std::string quoted(std::string_view text) {
    return "\u201E" + std::string(text) + "\u201C";
}

// The symbols a word or a result may hold, besides "_" for an empty cell.
bool isTapeSymbol(const std::string& cell) {
    return cell == "1" || cell == "0" || cell == "2" || cell == "3";
}

// A const char* and not a string_view like kArrow, because it is joined to std::string with `+`.
constexpr const char* kSymbolsAllowed = "(erlaubt sind 1, 0, 2, 3 und _ für ein leeres Feld).";

// Parses one line that has its comment already cut off: first the split at the arrow, then the
// word, the result and the options. The first fault met is thrown, so the order of the checks
// decides which message the user sees.
TestCase parseCase(std::string_view line, int number) {
    TestCase c;
    c.line = number;
    const std::size_t arrow = line.find(kArrow);
    if (arrow == std::string_view::npos) {
        throw LineFault{"Es fehlt " + quoted(kArrow) + " zwischen Wort und Ergebnis."};
    }
    if (line.find(kArrow, arrow + kArrow.size()) != std::string_view::npos) {
        throw LineFault{"Die Zeile enthält " + quoted(kArrow) + " mehr als einmal."};
    }
    // The arrow is cut out before the blanks are looked at, so "1->11" reads the same as "1 ->
    // 11".
    const std::vector<std::string_view> left = tokens(line.substr(0, arrow));
    if (left.empty()) {
        throw LineFault{"Vor " + quoted(kArrow) + " fehlt das Wort (" + quoted("_") +
                        " für das leere Wort)."};
    }
    if (left.size() > 1) {
        throw LineFault{"Das Wort vor " + quoted(kArrow) + " darf keine Leerzeichen enthalten."};
    }
    c.word = std::string(left.front());
    const std::optional<std::vector<std::string>> cells = tapeWordCells(c.word);
    if (!cells) {
        throw LineFault{"Das Wort ist zu lang: ab Feld 50 passen höchstens " +
                        std::to_string(kMaxWordCells) + " Zeichen auf das Band."};
    }
    c.cells = *cells;
    for (const std::string& cell : c.cells) {
        // An empty cell text is a "_" in the word and passes.
        if (!cell.empty() && !isTapeSymbol(cell)) {
            throw LineFault{"Das Wort " + quoted(c.word) + " hat das Zeichen " + quoted(cell) +
                            ", das kein Zeichen des Bandes ist " + kSymbolsAllowed};
        }
    }

    const std::vector<std::string_view> right = tokens(line.substr(arrow + kArrow.size()));
    if (right.empty()) {
        throw LineFault{"Nach " + quoted(kArrow) + " fehlt das Ergebnis (" + quoted("_") +
                        " für das leere Band, " + quoted("hält nicht") +
                        " für eine Maschine, die nicht halten darf)."};
    }
    // Index of the first option in `right`: 1 after a one-token result, 2 after "hält nicht".
    std::size_t i = 1;
    // Unlike the option names, these two words are matched exactly, in lower case. A lone "hält"
    // falls to the other branch and is taken as a result.
    if (right.size() >= 2 && (right[0] == "hält" || right[0] == "haelt") && right[1] == "nicht") {
        c.mustNotHalt = true;
        i = 2;
    } else {
        c.expected = std::string(right[0]);
        for (const std::string& cell :
             tapeWordCells(c.expected).value_or(std::vector<std::string>{})) {
            if (!cell.empty() && !isTapeSymbol(cell)) {
                throw LineFault{"Das Ergebnis " + quoted(c.expected) + " hat das Zeichen " +
                                quoted(cell) + ", das kein Zeichen des Bandes ist " +
                                kSymbolsAllowed};
            }
        }
        // The length test lets the single "_" through as the empty tape, while "_1" and "1_" are
        // refused. A "0" counts as written, so "01" is a proper result.
        if (c.expected.size() > 1 && (c.expected.front() == '_' || c.expected.back() == '_')) {
            throw LineFault{"Das Ergebnis " + quoted(c.expected) + " beginnt oder endet mit " +
                            quoted("_") + ": Verglichen wird der beschriebene Teil des " +
                            "Bandes, vom ersten bis zum letzten nicht leeren Feld."};
        }
    }
    // Options come as pairs of name and value: in "11 max 500 kopf 50" the names stand at 1 and 3.
    // The order is free.
    for (; i < right.size(); i += 2) {
        // "kopf", "Kopf", "KOPF", "max", "Max": the words in any case of letters.
        std::string lower(right[i]);
        // Changes only A to Z in a copy; the message below quotes the token as the user typed it.
        for (char& letter : lower) {
            if (letter >= 'A' && letter <= 'Z') {
                letter = static_cast<char>(letter - 'A' + 'a');
            }
        }
        const std::string_view name = lower;
        if (name != "max" && name != "kopf") {
            throw LineFault{"Unbekannte Angabe " + quoted(right[i]) + " (erlaubt sind " +
                            quoted("max N") + " und " + quoted("kopf N") + ")."};
        }
        // When the name is the last token the value is an empty view, which wholeNumber refuses,
        // so a bare "max" gets the message about its number.
        const std::string_view value = i + 1 < right.size() ? right[i + 1] : std::string_view();
        if (name == "max") {
            if (c.maxSteps) {
                throw LineFault{quoted("max") + " steht mehr als einmal in der Zeile."};
            }
            c.maxSteps = wholeNumber(value, 1, 1'000'000'000'000);
            if (!c.maxSteps) {
                throw LineFault{quoted("max") + " braucht eine ganze Zahl von 1 bis " +
                                "1000000000000, die höchste Schrittzahl."};
            }
        } else {
            // A machine that must not halt has no final head cell to compare. "max" stays allowed
            // with it.
            if (c.mustNotHalt) {
                throw LineFault{quoted("kopf") + " passt nicht zu " + quoted("hält nicht") + "."};
            }
            if (c.head) {
                throw LineFault{quoted("kopf") + " steht mehr als einmal in der Zeile."};
            }
            // The message below spells out 1 and 400, so it must change along with the two
            // constants. The range also makes the cast to int lossless.
            const std::optional<std::int64_t> head =
                wholeNumber(value, kFirstHeadCell, kLastHeadCell);
            if (!head) {
                throw LineFault{quoted("kopf") + " braucht eine Feldnummer von 1 bis 400."};
            }
            c.head = static_cast<int>(*head);
        }
    }
    return c;
}

} // namespace

// Writes a uniform form, not the original line: "1->11 MAX 9 Kopf 50" becomes "1 -> 11 kopf 50 max
// 9", and "haelt nicht" becomes "hält nicht".
std::string TestCase::text() const {
    std::string out = word + " -> " + (mustNotHalt ? std::string("hält nicht") : expected);
    if (head) {
        out += " kopf " + std::to_string(*head);
    }
    if (maxSteps) {
        out += " max " + std::to_string(*maxSteps);
    }
    return out;
}

CasesResult parseCases(std::string_view bytes) {
    // Removed before the encoding test, since the Windows-1252 conversion would turn the mark into
    // three visible characters.
    if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
        bytes.remove_prefix(kUtf8Bom.size());
    }
    // Declared outside the `if` because `bytes` may view it until the function ends. The cases
    // hold their own strings.
    std::string decoded;
    if (!isUtf8(bytes)) {
        decoded = cp1252ToUtf8(bytes);
        bytes = decoded;
    }
    CasesResult result;
    int number = 0;
    std::size_t begin = 0;
    while (begin <= bytes.size()) {
        std::size_t end = bytes.find('\n', begin);
        if (end == std::string_view::npos) {
            end = bytes.size();
        }
        std::string_view line = bytes.substr(begin, end - begin);
        // Blank and comment lines count too, so the number matches the one an editor shows. A last
        // line without a line end is handled like the others.
        ++number;
        begin = end + 1;
        // Cut first, so a null character inside a comment is no fault.
        if (const std::size_t comment = line.find('#'); comment != std::string_view::npos) {
            line = line.substr(0, comment);
        }
        if (line.find('\0') != std::string_view::npos) {
            result = {};
            result.errorLine = number;
            result.error = "Die Zeile enthält ein Nullzeichen; ist das eine Textdatei?";
            return result;
        }
        if (tokens(line).empty()) {
            continue;
        }
        try {
            // Reached only for a line with content: blank lines and comments after exactly
            // kMaxCases cases are still accepted.
            if (result.cases.size() == kMaxCases) {
                throw LineFault{"Die Falldatei hat mehr als " + std::to_string(kMaxCases) +
                                " Fälle; erlaubt sind höchstens " + std::to_string(kMaxCases) +
                                "."};
            }
            result.cases.push_back(parseCase(line, number));
        } catch (const LineFault& fault) {
            // Drops the cases read so far, so a caller gets either the whole file or none of it.
            result = {};
            result.errorLine = number;
            result.error = fault.what;
            return result;
        }
    }
    // errorLine stays 0 here, as the fault belongs to no single line.
    if (result.cases.empty()) {
        result.error =
            "Die Datei enthält keinen Fall (eine Zeile wie " + quoted("1011 -> 1100") + ").";
    }
    return result;
}

// Failures to read are reported through the same CasesResult as parse faults, with errorLine left
// at 0. Both branches build their sentence without the full stop, which is added once at the end.
CasesResult readCasesFile(const std::string& path) {
    const FileBytes file = readRegularFile(path, kMaxCasesFileBytes);
    if (file.ok()) {
        return parseCases(file.bytes);
    }
    CasesResult result;
    if (file.fault.kind == FileFault::Kind::TooLarge) {
        result.error = "Die Falldatei ist zu groß: " + std::to_string(file.fault.size) +
                       " Bytes, erlaubt sind höchstens " + std::to_string(kMaxCasesFileBytes) +
                       " (64 MB)";
    } else {
        result.error = "Die Datei lässt sich nicht lesen: " +
                       fileFaultReason(file.fault, path, /*reading=*/true);
    }
    result.error += ".";
    return result;
}

} // namespace bandomat
