// What bandomat-cli says and how it ends where CLI11 or a full output would decide otherwise:
// German reasons for numbers out of range, the help and the version into a full output, a
// diagram that cannot be written, cases that give no case, and the JSON protocol written as the
// run goes.
#include "cli_process.h"
#include "tests/support/file_fixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace bandomat {
namespace {

using testing::runCli;
using testing::shellInTestFolder;

TEST(Numbers, OutOfRangeIsSaidInGerman) {
    const struct {
        const char* arguments;
        const char* line; // the first line on standard error
    } calls[] = {
        {"compare class/richtig.tur class/richtig.tur --max-length 352",
         "bandomat-cli: --max-length erwartet eine Zahl von 0 bis 351, nicht „352“\n"},
        {"cases class/richtig.tur --max-length zwei",
         "bandomat-cli: --max-length erwartet eine Zahl von 0 bis 351, nicht „zwei“\n"},
        {"compare class/richtig.tur class/richtig.tur --examples 1001",
         "bandomat-cli: --examples erwartet eine Zahl von 0 bis 1000, nicht „1001“\n"},
        {"run machines/pendel.tur --max-steps 99999999999999999999",
         "bandomat-cli: --max-steps erwartet eine ganze Zahl von mindestens 1; "
         "„99999999999999999999“ ist zu groß (höchstens 9223372036854775807)\n"},
        {"run machines/pendel.tur --max-steps 0",
         "bandomat-cli: --max-steps erwartet eine ganze Zahl von mindestens 1, nicht „0“\n"},
        {"check class/faelle.txt class/richtig.tur -j 99999999999",
         "bandomat-cli: --jobs erwartet eine ganze Zahl von mindestens 1; „99999999999“ ist zu "
         "groß (höchstens 4294967295)\n"},
    };
    for (const auto& call : calls) {
        SCOPED_TRACE(call.arguments);
        const testing::CliOutcome o = runCli(call.arguments);
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(o.err.substr(0, o.err.find('\n') + 1), call.line);
    }
}

TEST(Numbers, TheHelpGivesRangesInGerman) {
    const testing::CliOutcome o = runCli("compare --help");
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out.find(":INT"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("--max-length N            Alle Wörter bis zu dieser Länge, 0 bis 351"),
              std::string::npos)
        << o.out;
    EXPECT_NE(o.out.find("--examples K              So viele Gegenbeispiele nach dem kürzesten, "
                         "0 bis 1000"),
              std::string::npos)
        << o.out;
}

TEST(FullOutput, HelpAndVersionEndWith3) {
    const struct {
        const char* arguments;
        const char* who;
    } calls[] = {
        {"--help", "bandomat-cli"},
        {"--version", "bandomat-cli"},
        {"run --help", "bandomat-cli run"},
        {"diagram --help", "bandomat-cli diagram"},
    };
    for (const auto& call : calls) {
        SCOPED_TRACE(call.arguments);
        const testing::CliOutcome o = runCli(std::string(call.arguments) + " >/dev/full");
        EXPECT_EQ(o.status, 3);
        EXPECT_EQ(o.err, std::string(call.who) + ": Die Ausgabe lässt sich nicht schreiben: Kein "
                                                 "Platz mehr auf dem Datenträger.\n");
    }
}

// A diagram that cannot be written ends with 3, as every command whose output cannot be.
TEST(Diagram, OneThatCannotBeWrittenEndsWith3) {
    const testing::TempFolder folder;
    for (const std::string& output : {folder.file("fehlt/d.svg"), std::string("/dev/full")}) {
        SCOPED_TRACE(output);
        const testing::CliOutcome o =
            runCli("diagram class/richtig.tur --format svg -o '" + output + "'");
        EXPECT_EQ(o.status, 3);
        EXPECT_NE(o.err.find("bandomat-cli diagram: Das Diagramm lässt sich nicht schreiben: "),
                  std::string::npos)
            << o.err;
    }
}

// A model that ends with a Stop line or at a tape end on every word gives no case: status 1 and
// why, the comments on each word still written.
TEST(Cases, NoCaseEndsWith1AndSaysWhy) {
    const testing::CliOutcome o = runCli("cases machines/immer_rechts.tur --max-length 1");
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, "bandomat-cli cases: Es wurde kein Fall geschrieben: Das Muster endet auf "
                     "keinem Wort mit Halt oder „hält nicht“, sondern auf jedem mit „Stop: “ oder "
                     "am Bandende.\n");
    EXPECT_NE(o.out.find("# 1: das Muster endet nicht mit Halt: Stop: Zugbefehl nicht korrekt!\n"),
              std::string::npos)
        << o.out;
    EXPECT_EQ(runCli("cases machines/pendel.tur --max-length 1").status, 0);
}

// The JSON protocol goes out as the run goes and ends with its reader: a machine that never
// halts nor repeats, with a limit no run could reach in a test, stops at head's third line.
TEST(JsonProtocol, EndsWhenItsReaderGoesAway) {
    const testing::CliOutcome o = shellInTestFolder(
        "{ timeout 120 \"$CLI\" run ../../examples/endlos.tur --protocol --format json "
        "--max-steps 1000000000000; echo \"status $?\" >&2; } | head -3");
    EXPECT_EQ(o.out, "{\n  \"file\": \"../../examples/endlos.tur\",\n  \"protocol\": [\n");
    EXPECT_NE(o.err.find("status 141"), std::string::npos) << o.err; // SIGPIPE, not the timeout
}

} // namespace
} // namespace bandomat
