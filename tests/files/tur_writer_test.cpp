// The .tur writer: the worked example byte for byte and texts that read back.
#include "files/tur_writer.h"

#include "files/tur_reader.h"
#include "tests/support/file_fixtures.h"

#include <gtest/gtest.h>

namespace bandomat {
namespace {

using testing::joinLines;
using testing::textOnLine;
using testing::workedExample;
using testing::workedExampleLines;

// The bytes of line `line` (1 to 801) of a file, without its line end.
std::string lineOf(const std::string& file, int line) {
    std::size_t start = 0;
    for (int i = 1; i < line; ++i) {
        start = file.find("\r\n", start) + 2;
    }
    // Only the pair \r\n ends a line here, so a quoted text with a single \n or \r comes back in
    // one piece. Without a closing line end, substr stops at the end of the file.
    return file.substr(start, file.find("\r\n", start) - start);
}

// A file that does not parse is recorded as a failure and gives an empty MachineFile, so the
// caller's comparison still runs.
MachineFile roundTrip(const MachineFile& machine) {
    const ReadResult result = parseMachineFile(formatMachineFile(machine));
    EXPECT_TRUE(result.machine) << result.error;
    return result.machine.value_or(MachineFile{});
}

TEST(TurWriter, WritesTheWorkedExampleAsDescribed) {
    const std::string file = formatMachineFile(workedExample());
    const std::string expected = joinLines(workedExampleLines(), "\r\n");
    // The expected text comes from a test helper, so its size is pinned first; a slip in the
    // helper cannot quietly become the standard.
    ASSERT_EQ(expected.size(), 2115u);
    EXPECT_EQ(file, expected);
}

TEST(TurWriter, WorkedExampleReadsBackAsSaved) {
    MachineFile expected = workedExample();
    expected.symbolCountText = "3"; // the displays lose their sign blank, as described
    expected.stateCountText = "1";
    EXPECT_EQ(roundTrip(workedExample()), expected);
}

TEST(TurWriter, QuotesTextsThatWouldNotReadBack) {
    // A comma, a blank at either end, a leading zero or a line break brings quotes; a double quote
    // inside the text does not. Letters beyond ASCII become one Windows-1252 byte, such as \xE4
    // for ä. The literal for Größe is split because the e would otherwise be read as a third hex
    // digit after \xDF.
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {"", ""},
        {"1", "1"},
        {"L", "L"},
        {"12", "12"},
        {"0", "0"},
        {"a\"b", "a\"b"},
        {"_", "_"},
        {"+3", "+3"},
        {"a,b", "\"a,b\""},
        {",", "\",\""},
        {" 1", "\" 1\""},
        {"1 ", "\"1 \""},
        {"   ", "\"   \""},
        {"02", "\"02\""},
        {"00", "\"00\""},
        {"a\nb", "\"a\nb\""},
        {"a\rb", "\"a\rb\""},
        {"ä", "\xE4"},
        {"€", "\x80"},
        {"Größe", "Gr\xF6\xDF"
                  "e"},
    };
    for (const auto& c : cases) {
        MachineFile machine = workedExample();
        textOnLine(machine, 39) = c.text; // row 5's print symbol
        EXPECT_EQ(lineOf(formatMachineFile(machine), 39), c.line) << c.text;
    }
}

TEST(TurWriter, WritesTheTapeBlankAsUnderscore) {
    // An empty print symbol gives an empty line, but an empty tape cell gives an underscore. A
    // cell holding "_" gives the same line, so the file cannot tell the two apart.
    const struct {
        const char* cell;
        const char* line;
    } cases[] = {{"", "_"}, {"_", "_"}, {" _", "\" _\""}, {"1", "1"}, {"02", "\"02\""}};
    for (const auto& c : cases) {
        MachineFile machine = workedExample();
        machine.tape[400] = c.cell;
        EXPECT_EQ(lineOf(formatMachineFile(machine), 801), c.line) << c.cell;
    }
}

TEST(TurWriter, WritesCountDisplaysInTheirNumberFormBare) {
    // One leading blank before a plain number stays unquoted here, unlike in other fields, and is
    // lost on reading: " 3" comes back as "3". A second blank or a leading zero no longer fits
    // that form, so " 03" is quoted and keeps its blank.
    const struct {
        const char* text;
        const char* line;
        const char* readBack;
    } cases[] = {
        {" 3", " 3", "3"},
        {" 0", " 0", "0"},
        {"3", "3", "3"},
        {" 10", " 10", "10"},
        {"", "", ""},
        {" 03", "\" 03\"", " 03"},
        {"  3", "\"  3\"", "  3"},
        {"a,b", "\"a,b\"", "a,b"},
        {"3 ", "\"3 \"", "3 "},
        {"drei", "drei", "drei"},
    };
    for (const auto& c : cases) {
        MachineFile machine = workedExample();
        machine.symbolCountText = c.text;
        machine.stateCountText = c.text;
        const std::string file = formatMachineFile(machine);
        EXPECT_EQ(lineOf(file, 1), c.line) << c.text;
        EXPECT_EQ(lineOf(file, 3), c.line) << c.text;
        const MachineFile back = roundTrip(machine);
        EXPECT_EQ(back.symbolCountText, c.readBack) << c.text;
        EXPECT_EQ(back.stateCountText, c.readBack) << c.text;
        // The rows follow the count displays in the file, so a display that spilled over its line
        // would shift them.
        EXPECT_EQ(back.rows, machine.rows) << c.text;
    }
}

TEST(TurWriter, EveryTextComesBack) {
    // "_" is left out because a tape cell would store it just like an empty one. "x\r\ny" holds
    // the file's own line end, and U+0081 has no character assigned in Windows-1252, yet both must
    // return unchanged.
    const char* texts[] = {
        "",    "1",    "0",   "2",   "3",   "L",  "R",      "S",  "4",      "5", "6",
        "7",   "8",    "a,b", ",",   " 1",  "  ", "02",     "00", "1 ",     "ä", "€",
        "Ä,ö", "a\"b", "+3",  "3.0", "#1#", "l",  "x\r\ny", "\t", "\u0081", "ÿ", "1 1",
    };
    for (const char* text : texts) {
        MachineFile machine = workedExample();
        for (std::string& symbol : machine.alphabet) {
            symbol = text;
        }
        for (auto& row : machine.rows) {
            for (std::string& cell : row) {
                cell = text;
            }
        }
        for (std::string& cell : machine.tape) {
            cell = text;
        }
        machine.symbolCount = 5;
        machine.stateCount = 8;
        // Written without the sign blank, since " 5" would read back as "5" and the comparison of
        // the whole machine would fail.
        machine.symbolCountText = "5";
        machine.stateCountText = "8";
        EXPECT_EQ(roundTrip(machine), machine) << text;
    }
}

TEST(TurWriter, KeepsTheFileReadableWhereATextCannotBeStored) {
    // formatMachineFile has no way to report an error, so it writes a replacement. A character
    // without a Windows-1252 code becomes one question mark, even the four-byte emoji, and so does
    // NUL. A leading double quote turns into an apostrophe inside quotes: "a,b is written as
    // "'a,b".
    const struct {
        std::string text;
        const char* line;
    } cases[] = {
        {"Ω", "?"},
        {"a😀", "a?"},
        {"\"a,b", "\"'a,b\""},
        {"\"", "\"'\""},
        {std::string("a\0b", 3), "a?b"},
    };
    for (const auto& c : cases) {
        MachineFile machine = workedExample();
        textOnLine(machine, 39) = c.text;
        const std::string file = formatMachineFile(machine);
        EXPECT_EQ(lineOf(file, 39), c.line) << c.text;
        const ReadResult result = parseMachineFile(file);
        ASSERT_TRUE(result.machine) << c.text << ": " << result.error;
        EXPECT_EQ(result.machine->tape, machine.tape) << c.text;
    }
}

} // namespace
} // namespace bandomat
