// The .tur reader: the worked example, every field and every fault.
#include "files/tur_reader.h"

#include "tests/support/file_fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace bandomat {
namespace {

using testing::joinLines;
using testing::textOnLine;
using testing::workedExample;
using testing::workedExampleLines;

// The worked example's file with some of its lines replaced.
std::string withLines(std::initializer_list<std::pair<int, std::string>> replacements) {
    std::vector<std::string> lines = workedExampleLines();
    for (const auto& [line, content] : replacements) {
        lines.at(line - 1) = content;
    }
    return joinLines(lines, "\r\n");
}

std::string withLine(int line, const std::string& content) {
    // The content is pasted in raw, so it may hold commas, quotes or line ends and thereby change
    // the number of fields in the file.
    return withLines({{line, content}});
}

TEST(TurReader, ReadsTheWorkedExample) {
    const ReadResult result = parseMachineFile(joinLines(workedExampleLines(), "\r\n"));
    ASSERT_TRUE(result.machine) << result.error;
    EXPECT_TRUE(result.error.empty());
    // The fixture holds the count texts as they are written, so the two set below have to be
    // changed to what the reader returns.
    MachineFile expected = workedExample();
    expected.symbolCountText = "3"; // a field of digits comes back as plain digits
    expected.stateCountText = "1";
    EXPECT_EQ(*result.machine, expected);
}

// Line 30 is the move of rule row 3; the lines after it are empty in the worked example.
TEST(TurReader, ReadsFieldsByTheRules) {
    const struct {
        std::string line30;
        std::vector<std::string> fields; // the values of fields 30, 31, ...
    } cases[] = {
        {"R", {"R", ""}},
        {"  R", {"R"}},    // blanks before a field are skipped
        {"R  ", {"R"}},    // and so are those after it
        {"", {"", ""}},    // an empty line is one empty field
        {"   ", {"", ""}}, // blanks only: an empty field
        {" 3", {"3"}},     // a field of digits: plain decimal text
        {"03", {"3"}},
        {"000", {"0"}},
        {"0", {"0"}},
        {"12345678901234567890123", {"12345678901234567890123"}},
        {"+3", {"+3"}}, // other number forms stay text
        {"3.0", {"3.0"}},
        {"1e2", {"1e2"}},
        {"#3#", {"#3#"}},
        {"1 2", {"1 2"}},
        {"\t1", {"\t1"}},
        {"a,b", {"a", "b", ""}}, // a comma ends a field
        {"a,", {"a", "", ""}},   // and the line end another one
        {",,", {"", "", "", ""}},
        {"\"02\"", {"02", ""}}, // quoted: as it stands
        {"\" 1 \"", {" 1 "}},
        {"\"a,b\"", {"a,b", ""}},
        {"  \"q\"", {"q", ""}},
        {"\"\"", {"", ""}},
        {"\"ab\"cd", {"ab", ""}},        // after the closing quote: skipped to the line end
        {"\"ab\"cd,x", {"ab", "x", ""}}, // or to the next comma
        {"\"x\r\ny\"", {"x\r\ny", ""}},  // line ends inside quotes belong to the value
        {"a\"b", {"a\"b", ""}},          // a quote inside an unquoted field is a character
        {"\xE4\x80", {"ä€"}},            // Windows-1252
        {"\x81", {"\u0081"}},
    };
    for (const auto& c : cases) {
        const ReadResult result = parseMachineFile(withLine(30, c.line30));
        ASSERT_TRUE(result.machine) << c.line30 << ": " << result.error;
        for (std::size_t i = 0; i < c.fields.size(); ++i) {
            const int line = 30 + static_cast<int>(i);
            EXPECT_EQ(textOnLine(*result.machine, line), c.fields[i])
                << '"' << c.line30 << "\" field " << line;
        }
    }
}

TEST(TurReader, ReadsTheCountsAsRoundedLeadingNumbers) {
    // A half is rounded to the even neighbour: 2.5 gives 2, 3.5 and 4.5 both give 4, and 7.5 gives
    // 8. Only the number at the start counts, so "4abc" is 4. Rounding comes before the range
    // check, which lets 0.6 pass as 1.
    const struct {
        int line;
        const char* text;
        int count;
    } cases[] = {
        {2, " 3", 3},   {2, "03", 3},  {2, "3", 3},   {2, "1", 1},   {2, "5", 5},   {2, "2.5", 2},
        {2, "3.5", 4},  {2, "4.5", 4}, {2, "1.5", 2}, {2, "1e0", 1}, {2, " 5 ", 5}, {2, "\"4\"", 4},
        {2, "4abc", 4}, {2, "+2", 2},  {4, " 8", 8},  {4, "7.5", 8}, {4, "0.6", 1},
    };
    for (const auto& c : cases) {
        const ReadResult result = parseMachineFile(withLine(c.line, c.text));
        ASSERT_TRUE(result.machine) << c.text << ": " << result.error;
        EXPECT_EQ(c.line == 2 ? result.machine->symbolCount : result.machine->stateCount, c.count)
            << c.text;
    }
}

TEST(TurReader, KeepsTheCountDisplayTexts) {
    const struct {
        const char* line;
        const char* text;
    } cases[] = {{" 3", "3"}, {"\" 3\"", " 3"}, {"drei", "drei"}, {"", ""}, {"\"a,b\"", "a,b"}};
    for (const auto& c : cases) {
        for (const int line : {1, 3}) {
            const ReadResult result = parseMachineFile(withLine(line, c.line));
            ASSERT_TRUE(result.machine) << c.line << ": " << result.error;
            EXPECT_EQ(line == 1 ? result.machine->symbolCountText : result.machine->stateCountText,
                      c.text);
        }
    }
}

TEST(TurReader, UnderscoreOnTheTapeIsTheBlank) {
    const struct {
        const char* line;
        const char* cell;
    } cases[] = {{"_", ""}, {"\"_\"", ""}, {" _ ", ""}, {"", ""}, {"__", "__"}, {"1", "1"}};
    for (const auto& c : cases) {
        // Tape cell 0 is field 401, so this is cell 60. Blanks around the underscore are gone
        // before it is compared, and only a single underscore means the blank: "__" stays as text.
        const ReadResult result = parseMachineFile(withLine(401 + 60, c.line));
        ASSERT_TRUE(result.machine) << c.line << ": " << result.error;
        EXPECT_EQ(result.machine->tape[60], c.cell) << c.line;
    }
}

TEST(TurReader, RefusesBrokenFiles) {
    const std::vector<std::string> lines = workedExampleLines();
    // Keeps the first lines of the example, to cut the file at a chosen place.
    const auto firstLines = [&](std::size_t count) {
        return joinLines({lines.begin(), lines.begin() + static_cast<long>(count)}, "\r\n");
    };
    const struct {
        const char* what;
        std::string bytes;
        const char* errorPart;
    } cases[] = {
        {"empty file", "", "before field 1"},
        {"first 500 lines", firstLines(500), "before field 501"},
        {"800 lines", firstLines(800), "before field 801"},
        {"800 lines and blanks", firstLines(800) + "   ", "before field 801"},
        {"alphabet count 6", withLines({{1, " 6"}, {2, " 6"}}), "outside 1 to 5"},
        {"alphabet count 0", withLine(2, " 0"), "outside 1 to 5"},
        {"alphabet count 0.5", withLine(2, "0.5"), "outside 1 to 5"},
        {"alphabet count -1", withLine(2, "-1"), "outside 1 to 5"},
        {"alphabet count text", withLine(2, "drei"), "outside 1 to 5"},
        {"alphabet count empty", withLine(2, ""), "outside 1 to 5"},
        {"9 states", withLine(4, " 9"), "outside 1 to 8"},
        {"state count 70000", withLine(4, "70000"), "16-bit"},
        {"state count 32768", withLine(4, "32768"), "16-bit"},
        {"state count -32769", withLine(4, "-32769"), "16-bit"},
        {"alphabet count 1e999", withLine(2, "1e999"), "16-bit"},
        {"NUL byte", withLine(600, std::string("1\0", 2)), "NUL"},
        {"NUL after line 801", joinLines(lines, "\r\n") + std::string(1, '\0'), "NUL"},
        {"UTF-16 text", std::string(" \0003\0", 4), "NUL"},
        {"quote never closed", withLine(600, "\"1"), "field 600"},
    };
    for (const auto& c : cases) {
        const ReadResult result = parseMachineFile(c.bytes);
        EXPECT_FALSE(result.machine) << c.what;
        EXPECT_NE(result.error.find(c.errorPart), std::string::npos)
            << c.what << ": " << result.error;
    }
}

TEST(TurReader, AcceptsEveryLineEnd) {
    const ReadResult expected = parseMachineFile(joinLines(workedExampleLines(), "\r\n"));
    ASSERT_TRUE(expected.machine);
    std::string mixed;
    const std::vector<std::string> lines = workedExampleLines();
    // The order matters. If a line ending in CR were followed by an empty line ending in LF, the
    // two would join into one CR LF and a line would be lost. In this cycle CR is followed by a
    // line that ends in CR LF, so that cannot happen.
    const char* ends[] = {"\r\n", "\n", "\r"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        mixed += lines[i] + ends[i % 3];
    }
    std::string noLastEnd = joinLines(lines, "\r\n");
    // Cuts the two bytes of the last CR LF.
    noLastEnd.resize(noLastEnd.size() - 2);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"LF only", joinLines(lines, "\n")},
        {"CR only", joinLines(lines, "\r")},
        {"mixed", mixed},
        {"no line end after line 801", noLastEnd},
    };
    for (const auto& c : cases) {
        const ReadResult result = parseMachineFile(c.bytes);
        ASSERT_TRUE(result.machine) << c.what << ": " << result.error;
        EXPECT_EQ(*result.machine, *expected.machine) << c.what;
    }
}

TEST(TurReader, IgnoresWhatFollowsLine801) {
    const std::string file = joinLines(workedExampleLines(), "\r\n");
    const ReadResult expected = parseMachineFile(file);
    ASSERT_TRUE(expected.machine);
    for (const std::string tail : {"1\r\n", " 9\r\nx,y,z\r\n", "\"never closed\r\n", "\xFF\xFE"}) {
        const ReadResult result = parseMachineFile(file + tail);
        ASSERT_TRUE(result.machine) << tail << ": " << result.error;
        EXPECT_EQ(*result.machine, *expected.machine) << tail;
    }
}

class ReadMachineFile : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each one gets its own folder.
    testing::TempFolder folder;
};

TEST_F(ReadMachineFile, ReadsAFile) {
    const std::string path = folder.file("plus1.tur");
    testing::writeBytes(path, joinLines(workedExampleLines(), "\r\n"));
    const ReadResult result = readMachineFile(path);
    ASSERT_TRUE(result.machine) << result.error;
    EXPECT_EQ(result.machine->tape[51], "1");
}

TEST_F(ReadMachineFile, ReadsATenMegabyteLine) {
    const std::string path = folder.file("long.tur");
    // Far longer than any real symbol but below the size limit for files: a field has no length
    // limit of its own in the reader.
    const std::string longText(10 * 1024 * 1024, 'x');
    testing::writeBytes(path, withLine(401 + 60, longText));
    const ReadResult result = readMachineFile(path);
    ASSERT_TRUE(result.machine) << result.error;
    EXPECT_EQ(result.machine->tape[60], longText);
    // The next cell shows that the long line ended where it should.
    EXPECT_EQ(result.machine->tape[61], "");
}

TEST_F(ReadMachineFile, RefusesWhatIsNoReadableMachineFile) {
    const std::string folderPath = folder.file("folder.tur");
    std::filesystem::create_directory(folderPath);
    const std::string pipePath = folder.file("pipe.tur");
    // Opening a pipe for reading normally waits for a writer, and there is none here. A reader
    // that opened it that way before looking at its type would hang this test.
    ASSERT_EQ(::mkfifo(pipePath.c_str(), 0600), 0);
    const std::string hugePath = folder.file("huge.tur");
    testing::writeBytes(hugePath, joinLines(workedExampleLines(), "\r\n"));
    // One byte over the limit. The start is still a valid machine and the added bytes are zeros,
    // so the expected message also shows that the size is checked before the content.
    std::filesystem::resize_file(hugePath, kMaxMachineFileBytes + 1); // sparse, quick
    const std::string shortPath = folder.file("short.tur");
    // Two complete lines give two fields, so the first one missing is field 3.
    testing::writeBytes(shortPath, " 3\r\n 3\r\n");
    const struct {
        std::string path;
        const char* errorPart;
    } cases[] = {
        {folder.file("missing.tur"), "cannot open"},
        {folder.file("no folder/x.tur"), "cannot open"},
        {folderPath, "folder"},
        {pipePath, "not a regular file"},
        {hugePath, "too large"},
        {shortPath, "before field 3"},
        {"", "cannot open"},
    };
    for (const auto& c : cases) {
        const ReadResult result = readMachineFile(c.path);
        EXPECT_FALSE(result.machine) << c.path;
        EXPECT_NE(result.error.find(c.errorPart), std::string::npos)
            << c.path << ": " << result.error;
    }
}

TEST_F(ReadMachineFile, RefusesAFileItMayNotRead) {
    // Permission bits do not stop root, so the file would be read and the test would fail for no
    // good reason.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    const std::string path = folder.file("locked.tur");
    testing::writeBytes(path, joinLines(workedExampleLines(), "\r\n"));
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    const ReadResult result = readMachineFile(path);
    EXPECT_FALSE(result.machine);
    EXPECT_NE(result.error.find("cannot open"), std::string::npos) << result.error;
}

// Where a broken file goes wrong, counted in lines whatever line ends the file uses.
TEST(TurReader, NamesTheLineOfWhatIsWrong) {
    using Kind = ReadProblem::Kind;
    // Keeps the given number of lines from the start, so cut(500) lacks field 501 and everything
    // after it.
    const auto cut = [](int lines) {
        std::vector<std::string> kept = workedExampleLines();
        kept.resize(static_cast<std::size_t>(lines));
        return kept;
    };
    const auto replaced = [](int line, const std::string& text) {
        std::vector<std::string> lines = workedExampleLines();
        lines.at(static_cast<std::size_t>(line - 1)) = text;
        return lines;
    };
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        Kind kind;
        // The one-based line expected in the problem. For a cut file it is the line that would
        // have come next.
        int line;
    } const cases[] = {
        {"cut after line 500", cut(500), Kind::EndsEarly, 501},
        {"9 states", replaced(4, " 9"), Kind::CountOutOfRange, 4},
        {"0 symbols", replaced(2, "0"), Kind::CountOutOfRange, 2},
        {"70000 states", replaced(4, "70000"), Kind::CountTooLarge, 4},
        {"an unclosed quote", replaced(30, "\"abc"), Kind::UnclosedQuote, 30},
        {"a NUL byte", replaced(461, std::string("1\0", 2)), Kind::NulByte, 461},
        {"a NUL byte at a line's start", replaced(461, std::string("\0", 1)), Kind::NulByte, 461},
    };
    // CR LF has to count as one line end and a lone CR as one too, or the reported line would
    // depend on the kind of file.
    for (const char* lineEnd : {"\r\n", "\n", "\r"}) {
        for (const Case& c : cases) {
            const ReadResult result = parseMachineFile(joinLines(c.lines, lineEnd));
            ASSERT_FALSE(result.machine) << c.what;
            EXPECT_EQ(result.problem.kind, c.kind) << c.what;
            EXPECT_EQ(result.problem.line, c.line)
                << c.what << " with " << (lineEnd[0] == '\r' ? "CR" : "LF");
        }
        // The table compares only kind and line. The other two numbers of a cut file are checked
        // here: 500 lines are present and field 501 is the first missing.
        const ReadResult cut500 = parseMachineFile(joinLines(cut(500), lineEnd));
        EXPECT_EQ(cut500.problem.lines, 500);
        EXPECT_EQ(cut500.problem.field, 501);
    }
    const ReadResult nine = parseMachineFile(joinLines(replaced(4, " 9"), "\r\n"));
    // The flag tells the two counts apart, and least and most carry the limits, so a message can
    // be built from the problem alone.
    EXPECT_TRUE(nine.problem.stateCount);
    EXPECT_EQ(nine.problem.count, 9);
    EXPECT_EQ(nine.problem.least, 1);
    EXPECT_EQ(nine.problem.most, 8);
    // The last line without its line end still counts.
    const std::string noEnd = joinLines(cut(3), "\r\n");
    // Three lines without the final CR LF are still three lines, not two.
    EXPECT_EQ(parseMachineFile(noEnd.substr(0, noEnd.size() - 2)).problem.lines, 3);
}

TEST(TurReader, KnowsTheLineEachFieldStartsOn) {
    const ReadResult plain = parseMachineFile(joinLines(workedExampleLines(), "\r\n"));
    ASSERT_TRUE(plain.machine);
    for (int field = 0; field < kMachineFileLines; ++field) {
        // The index counts fields from 0 while the value counts lines from 1, so a file with one
        // field per line gives field + 1 throughout.
        ASSERT_EQ(plain.fieldLines[field], field + 1) << field;
    }
    // A quoted text over two lines: the fields after it start one line later; a comma puts two
    // fields on one line.
    std::vector<std::string> lines = workedExampleLines();
    lines[30 - 1] = "\"a";
    lines[31 - 1] = "b\"";
    lines[40 - 1] = "x,y"; // the file keeps its 801 fields
    const ReadResult shifted = parseMachineFile(joinLines(lines, "\n"));
    ASSERT_TRUE(shifted.machine) << shifted.error;
    EXPECT_EQ(shifted.fieldLines[28], 29);
    EXPECT_EQ(shifted.fieldLines[29], 30); // "a\nb"
    EXPECT_EQ(shifted.fieldLines[30], 32);
    EXPECT_EQ(shifted.fieldLines[37], 39);
    EXPECT_EQ(shifted.fieldLines[38], 40); // x
    EXPECT_EQ(shifted.fieldLines[39], 40); // y
    EXPECT_EQ(shifted.fieldLines[40], 41);
}

} // namespace
} // namespace bandomat
