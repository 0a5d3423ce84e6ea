// The built bandomat-cli never hands a terminal what it would obey: names of files and their
// contents come out escaped on standard output and standard error, and the text grid stays
// aligned whatever the names hold.
#include "grading/terminal_text.h"

#include "tests/support/file_fixtures.h"

#include "tests/cli/cli_process.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace bandomat::grading {
namespace {

using Outcome = bandomat::testing::CliOutcome;

// Runs bandomat-cli in the test folder with the arguments, quoted for the shell.
Outcome cli(const std::string& arguments) {
    return bandomat::testing::runCli(arguments);
}

// A text quoted for the shell, every byte as it is.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

// Whether a text holds nothing a terminal would obey: it shows as it is.
bool safe(const std::string& text) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (terminalText(line) != line) {
            return false;
        }
    }
    return true;
}

const std::string kHostile = "x\x1b]0;pwn\x07\xE2\x80\xAEgpj\xC2\x9B\xFF";
const std::string kHostileShown = "x\\x1b]0;pwn\\x07\\u202egpj\\u009b\\xff";

TEST(TerminalSafety, NamesAndContentsOfFilesComeOutEscaped) {
    const testing::TempFolder folder;
    testing::writeBytes(folder.file(kHostile + ".tur"),
                        testing::readBytes(BANDOMAT_CLI_TEST_DIR "/class/richtig.tur"));
    const std::string missing = quoted(folder.file(kHostile + "_fehlt.tur"));
    const struct {
        std::string arguments;
        std::string out; // a piece of standard output
        std::string err; // a piece of standard error
    } calls[] = {
        // The tape line of run, and the protocol.
        {"run class/richtig.tur --tape " + quoted("1\x1b[31m\xE2\x80\xAE"
                                                  "1"),
         "Band: 1[\\x1b][31m\\u202e1 (ab Feld 50", ""},
        {"run --protocol class/richtig.tur --tape " + quoted("1\x1b"
                                                             "1"),
         "Zeichen: \\x1b", ""},
        // Error messages with a path.
        {"run " + missing, "", kHostileShown + "_fehlt.tur: Die Datei lässt sich nicht lesen"},
        {"check " + missing + " class/richtig.tur", "", kHostileShown + "_fehlt.tur"},
        {"compare " + missing + " class/richtig.tur", "", kHostileShown + "_fehlt.tur"},
        {"diagram " + missing + " -o " + quoted(folder.file("d.svg")), "",
         kHostileShown + "_fehlt.tur"},
        {"check class/faelle.txt class/richtig.tur -o " +
             quoted(folder.file(kHostile + "/bericht.txt")),
         "", kHostileShown},
        // What was typed, a file name a shell expanded among them.
        {quoted(kHostile), "", "Unbekannter Befehl „" + kHostileShown + "“"},
        {"compare class/richtig.tur class/richtig.tur --max-length " + quoted(kHostile), "",
         "nicht „" + kHostileShown + "“"},
        // The grid and the --moodle warnings.
        {"check class/faelle.txt " + quoted(folder.path()), kHostileShown + ".tur  ", ""},
        {"check class/faelle.txt " + quoted(folder.path()) +
             " --moodle moodle/bewertungen.csv -o " + quoted(folder.file(kHostile + ".csv")),
         "", kHostileShown + ".tur gehört zu keiner Abgabe"},
        {"compare class/richtig.tur " + quoted(folder.path()), kHostileShown + ".tur: ", ""},
    };
    for (const auto& c : calls) {
        const Outcome o = cli(c.arguments);
        EXPECT_NE(o.out.find(c.out), std::string::npos) << c.arguments << "\n" << o.out;
        EXPECT_NE(o.err.find(c.err), std::string::npos) << c.arguments << "\n" << o.err;
        EXPECT_TRUE(safe(o.out)) << c.arguments << "\n" << o.out;
        EXPECT_TRUE(safe(o.err)) << c.arguments << "\n" << o.err;
    }
}

// Names that take fewer or more columns than bytes or characters: each row of the grid ends in
// the same column.
TEST(TerminalSafety, TheGridStaysAlignedWhateverTheNames) {
    const testing::TempFolder folder;
    const std::string machine = testing::readBytes(BANDOMAT_CLI_TEST_DIR "/class/richtig.tur");
    const std::vector<std::string> names = {"anna.tur",
                                            "Jo\xCC\x88rg.tur",
                                            "日本.tur",
                                            "\xE2\x80\xAE"
                                            "abc.tur",
                                            "b\x1b.tur",
                                            "\xF6.tur"};
    for (const std::string& name : names) {
        testing::writeBytes(folder.file(name), machine);
    }
    const Outcome o = cli("check class/faelle.txt " + quoted(folder.path()));
    ASSERT_TRUE(safe(o.out)) << o.out;
    std::istringstream lines(o.out);
    std::vector<std::size_t> widths;
    for (std::string line; std::getline(lines, line);) {
        if (line.ends_with("  4/5")) {
            widths.push_back(terminalColumns(line));
        }
    }
    ASSERT_EQ(widths.size(), names.size()) << o.out;
    for (const std::size_t width : widths) {
        EXPECT_EQ(width, widths.front()) << o.out;
    }
}

} // namespace
} // namespace bandomat::grading
