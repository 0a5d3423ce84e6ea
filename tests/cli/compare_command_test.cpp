// bandomat-cli compare as a teacher calls it: a comparison of no word and symbols the model does
// not know are refused without writing anything, and --head compares the head.
#include "files/machine_conversion.h"
#include "files/tur_writer.h"
#include "tests/support/file_fixtures.h"
#include "tests/support/rules.h"

#include <nlohmann/json.hpp>

#include "tests/cli/cli_process.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace bandomat {
namespace {

namespace fs = std::filesystem;
using test_support::setRule;

using Outcome = bandomat::testing::CliOutcome;

// A shell command run in `folder`; $CLI is the built bandomat-cli.
Outcome shell(const testing::TempFolder& folder, const std::string& line) {
    return bandomat::testing::shellIn(folder.path(), line);
}

// bandomat-cli compare with `arguments` (quoted for the shell), run in `folder`.
Outcome compare(const testing::TempFolder& folder, const std::string& arguments) {
    return shell(folder, "\"$CLI\" compare " + arguments);
}

void write(const testing::TempFolder& folder, const std::string& name, const Machine& m) {
    ASSERT_TRUE(writeMachineFile(folder.file(name), machineFileOf(m), nullptr));
}

// Alphabet positions with N = 3: 0 the blank, 1 "1", 2 "0".
Machine identity() {
    Machine m;
    setRule(m, 1, 0, "", "S");
    setRule(m, 1, 1, "1", "S");
    setRule(m, 1, 2, "0", "S");
    return m;
}

// Prints "X", which is no symbol: a "Stop: " line on every word.
Machine stopsEverywhere() {
    Machine m;
    for (int p = 0; p < 3; ++p) {
        setRule(m, 1, p, "X", "S");
    }
    return m;
}

// Leaves the word as it is, but halts one cell further right.
Machine identityOneCellRight() {
    Machine m;
    m.states = 2;
    setRule(m, 1, 0, "", "R", "2");
    setRule(m, 1, 1, "1", "R", "2");
    setRule(m, 1, 2, "0", "R", "2");
    for (int p = 0; p < 3; ++p) {
        setRule(m, 2, p, p == 0 ? "" : p == 1 ? "1" : "0", "S");
    }
    return m;
}

struct Refused {
    std::string arguments;
    std::string reason; // a piece of standard error
};

// Nothing to compare ends with 2 and its reason; no report, sheet or workbook is written.
TEST(CompareCommand, NoWordToCompareOrASymbolTheModelLacksIsRefused) {
    const testing::TempFolder folder;
    write(folder, "stop.tur", stopsEverywhere());
    write(folder, "muster.tur", identity());
    write(folder, "schueler.tur", identity());
    const std::string sheet = BANDOMAT_CLI_TEST_DIR "/moodle/bewertungen.csv";
    const Refused calls[] = {
        {"stop.tur schueler.tur --max-length 3", "Kein Wort verglichen"},
        {"stop.tur schueler.tur --max-length 3 -o bericht.txt", "Kein Wort verglichen"},
        {"stop.tur schueler.tur --format xlsx -o bericht.xlsx", "Kein Wort verglichen"},
        {"stop.tur schueler.tur --format junit -o bericht.xml", "Kein Wort verglichen"},
        {"stop.tur schueler.tur --moodle '" + sheet + "' -o bewertungen.csv",
         "Kein Wort verglichen"},
        {"muster.tur schueler.tur --symbols xyz -o bericht.txt",
         "--symbols: „x“ gehört nicht zum Alphabet des Musters (1, 0)"},
        {"muster.tur schueler.tur --symbols 102", "„2“ gehört nicht zum Alphabet des Musters"},
    };
    for (const Refused& c : calls) {
        SCOPED_TRACE(c.arguments);
        const Outcome o = compare(folder, c.arguments);
        EXPECT_EQ(o.status, 2) << o.out << o.err;
        EXPECT_NE(o.err.find(c.reason), std::string::npos) << o.err;
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(folder.entries(),
                  (std::vector<std::string>{"muster.tur", "schueler.tur", "stop.tur"}));
    }
}

// A machine that writes what the model writes but halts elsewhere agrees unless --head is given.
TEST(CompareCommand, HeadGivenOnTheCommandLineComparesTheHead) {
    const testing::TempFolder folder;
    write(folder, "muster.tur", identity());
    write(folder, "schueler.tur", identityOneCellRight());
    const struct {
        const char* options;
        int status;
        int agreed;
    } calls[] = {
        {"", 0, 7},
        {" --head", 1, 0},
    };
    for (const auto& c : calls) {
        SCOPED_TRACE(c.options);
        const Outcome o =
            compare(folder, std::string("muster.tur schueler.tur --max-length 2 --format json") +
                                c.options);
        EXPECT_EQ(o.status, c.status) << o.out << o.err;
        const nlohmann::json json = nlohmann::json::parse(o.out, nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << o.out;
        EXPECT_EQ(json["machines"][0]["compared"], 7);
        EXPECT_EQ(json["machines"][0]["agreed"], c.agreed);
    }
}

// A long comparison shows how far it is on standard error when that is a terminal (here the
// terminal `script` makes), and writes nothing there otherwise.
TEST(CompareCommand, ProgressOnATerminalOnly) {
    if (std::system("command -v script >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "script (util-linux) is not installed";
    }
    const testing::TempFolder folder;
    write(folder, "muster.tur", identity());
    // 16,383 words: two blocks.
    const Outcome onTerminal = shell(folder, "script -qec '\"$CLI\" compare muster.tur muster.tur "
                                             "--max-length 13 >/dev/null' /dev/null");
    EXPECT_NE(onTerminal.out.find("bandomat-cli compare: 8192 von 16383 Wörtern (50 %)"),
              std::string::npos)
        << onTerminal.out;
    const Outcome intoAFile = compare(folder, "muster.tur muster.tur --max-length 13");
    EXPECT_EQ(intoAFile.status, 0);
    EXPECT_EQ(intoAFile.err, "");
}

} // namespace
} // namespace bandomat
