// The example machines in examples/: each committed file is exactly what make_examples writes
// today, reads back with the real reader, and runs headless to the result examples/README.md
// documents (tape, head, state, step count and the protocol's last lines).
#include "core/headless_run.h"
#include "files/machine_conversion.h"
#include "files/tur_reader.h"
#include "files/tur_writer.h"
#include "tests/support/file_fixtures.h"
#include "tools/example_machines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace bandomat {

// Test names and messages show an example by its file name.
void PrintTo(const ExampleMachine& example, std::ostream* out) {
    *out << example.fileName;
}

namespace {

namespace fs = std::filesystem;

// The build has to define BANDOMAT_EXAMPLES_DIR for this to compile. The tests only read in this
// folder; freshly written files go to a TempFolder.
const fs::path kExamplesFolder = BANDOMAT_EXAMPLES_DIR;

std::string readBytes(const fs::path& path) {
    return bandomat::testing::readBytes(path.string());
}

// The whole tape an example documents: its result cells and the blank everywhere else.
std::array<std::string, kTapeCells> documentedTape(const ExampleMachine& e) {
    std::array<std::string, kTapeCells> tape;
    for (std::size_t i = 0; i < e.resultCells.size(); ++i) {
        const char c = e.resultCells[i];
        // An underscore in resultCells stands for the blank, which the tape holds as an empty
        // string. With resultFirstCell 50 and "1_1", cells 50 and 52 become "1" and 51 stays
        // empty. at() throws if a documented result runs past the tape.
        tape.at(e.resultFirstCell + i) = c == '_' ? "" : std::string(1, c);
    }
    return tape;
}

// Each TEST_P below runs once for every machine that exampleMachines() returns.
class Example : public ::testing::TestWithParam<ExampleMachine> {};

TEST_P(Example, CommittedFileIsWhatTheGeneratorWritesToday) {
    const ExampleMachine& e = GetParam();
    const bandomat::testing::TempFolder temp;
    const fs::path fresh = temp.file(e.fileName);
    std::string error;
    ASSERT_TRUE(writeMachineFile(fresh.string(), e.machine, &error)) << error;
    const std::string committed = readBytes(kExamplesFolder / e.fileName);
    // An empty read is reported as a missing file here, before the comparison could call it a mere
    // difference.
    ASSERT_FALSE(committed.empty()) << "missing: examples/" << e.fileName;
    // Comparing inside EXPECT_TRUE keeps a failure short; EXPECT_EQ would print both files in
    // full.
    EXPECT_TRUE(readBytes(fresh) == committed)
        << "examples/" << e.fileName
        << " differs from what make_examples writes; run it and commit the files";
}

TEST_P(Example, CommittedFileReadsBackAsBuilt) {
    const ExampleMachine& e = GetParam();
    const ReadResult read = readMachineFile((kExamplesFolder / e.fileName).string());
    ASSERT_TRUE(read.machine) << read.error;
    // The count displays are written " 3" and read back as "3", as they always were.
    MachineFile expected = e.machine;
    expected.symbolCountText = std::to_string(expected.symbolCount);
    expected.stateCountText = std::to_string(expected.stateCount);
    EXPECT_TRUE(*read.machine == expected);
    // The file is of the plain kind every machine built in the window is: 801 CR LF lines.
    const std::string bytes = readBytes(kExamplesFolder / e.fileName);
    // The last line has to end in a line feed too, or the count is one short.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), kMachineFileLines);
    EXPECT_EQ(bytes.find("\""), std::string::npos);
}

TEST_P(Example, RunEndsWithTheDocumentedResult) {
    const ExampleMachine& e = GetParam();
    const ReadResult read = readMachineFile((kExamplesFolder / e.fileName).string());
    ASSERT_TRUE(read.machine) << read.error;
    // The run works on m itself, which is why the checks below read the final tape, head and state
    // from m. So m has to outlive run.
    Machine m = loadedMachine(*read.machine);
    // The head starts at kStartHead, so a symbol to its left would be part of the input that the
    // documentation does not mention.
    for (int k = 0; k < kStartHead; ++k) {
        ASSERT_EQ(m.tapeCells[k], "") << "the input word starts at cell 50, not at " << k;
    }
    const bool endless = e.ending == ExampleMachine::Ending::NeverHalts;
    HeadlessRun run(m);
    if (endless) {
        // The documented moment of a run that the stop button ends.
        run.runToEnd(e.resultSteps);
        ASSERT_TRUE(runGoesOn(run)) << "the run ended by itself";
    } else {
        // The limit makes a machine that wrongly runs on fail the next assertion instead of
        // hanging the test.
        run.runToEnd(100000);
        ASSERT_FALSE(runGoesOn(run)) << "the run did not end";
    }

    // The whole tape is compared, so a stray symbol outside the result cells fails as well.
    EXPECT_EQ(m.tapeCells, documentedTape(e));
    EXPECT_EQ(m.head, e.resultHead);
    EXPECT_EQ(m.state, e.resultState);
    EXPECT_EQ(run.engine.Schrittzahl.value(), e.resultSteps);
    EXPECT_EQ(run.tapeEnds, 0);
    // Halts has to set stopShown and Stops has to set Fehler; each flag must be clear for the
    // other endings, and NeverHalts leaves both clear.
    EXPECT_EQ(run.stopShown, e.ending == ExampleMachine::Ending::Halts);
    EXPECT_EQ(run.engine.Fehler, e.ending == ExampleMachine::Ending::Stops);

    // With fewer protocol lines than documented, the iterator arithmetic below would start before
    // begin(), so this must be an ASSERT.
    ASSERT_GE(run.protocol.size(), e.lastLines.size());
    const std::vector<std::string> tail(run.protocol.end() - e.lastLines.size(),
                                        run.protocol.end());
    EXPECT_EQ(tail, e.lastLines);
}

std::string testName(const ::testing::TestParamInfo<ExampleMachine>& info) {
    // "x.tur" becomes "x". GoogleTest accepts only letters, digits and underscores in these names
    // and wants them unique, which limits how example files may be named.
    return fs::path(info.param.fileName).stem().string();
}

INSTANTIATE_TEST_SUITE_P(Examples, Example, ::testing::ValuesIn(exampleMachines()), testName);

TEST(ExampleFolder, HoldsTheListedFilesAndNoOthers) {
    std::vector<std::string> listed;
    for (const ExampleMachine& e : exampleMachines()) {
        listed.push_back(e.fileName);
    }
    // Directory order is unspecified, so both lists are sorted before they are compared.
    // adjacent_find also needs the order, as it only sees equal neighbours.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(std::adjacent_find(listed.begin(), listed.end()), listed.end()) << "a name twice";
    std::vector<std::string> present;
    for (const auto& entry : fs::directory_iterator(kExamplesFolder)) {
        if (entry.path().extension() == ".tur") {
            present.push_back(entry.path().filename().string());
        }
    }
    std::sort(present.begin(), present.end());
    EXPECT_EQ(present, listed);
}

// A machine that never halts keeps going far longer than a lesson watches it, without a
// "Stop: " line and without reaching an end of the tape (whose message box would hold it).
TEST(ExampleFolder, TheMachineThatNeverHaltsRunsOnForAHundredThousandSteps) {
    std::vector<ExampleMachine> endless;
    for (const ExampleMachine& e : exampleMachines()) {
        if (e.ending == ExampleMachine::Ending::NeverHalts) {
            endless.push_back(e);
        }
    }
    // Without this check the loop below would pass by doing nothing.
    ASSERT_FALSE(endless.empty()) << "no example shows the stop button";
    for (const ExampleMachine& e : endless) {
        SCOPED_TRACE(e.fileName);
        const ReadResult read = readMachineFile((kExamplesFolder / e.fileName).string());
        ASSERT_TRUE(read.machine) << read.error;
        Machine m = loadedMachine(*read.machine);
        HeadlessRun run(m);
        // None of the checks below reads the protocol, so its lines need not pile up over 100000
        // steps.
        run.keepProtocol = false;
        // runToEnd returns the steps it made; a result equal to the limit means that nothing ended
        // the run earlier.
        EXPECT_EQ(run.runToEnd(100000), 100000);
        EXPECT_TRUE(runGoesOn(run));
        EXPECT_FALSE(run.engine.Fehler);
        EXPECT_FALSE(run.stopShown);
        EXPECT_EQ(run.tapeEnds, 0);
        EXPECT_EQ(run.engine.Schrittzahl.value(), 100000);
    }
}

TEST(ExampleFolder, EveryKindOfStopHasAnExample) {
    std::set<std::string> stops;
    for (const ExampleMachine& e : exampleMachines()) {
        if (e.ending == ExampleMachine::Ending::Stops) {
            // The last documented line is the message, so a Stops example needs at least one entry
            // in lastLines. Several examples may share a message; the set keeps one.
            stops.insert(e.lastLines.back());
        }
    }
    const std::set<std::string> kinds = {
        "Stop: Es gehört nicht zum erlaubten Alphabet!",
        "Stop: Das zu druckende Zeichen gehört nicht zum Alphabet! ",
        "Stop: Zugbefehl nicht korrekt!",
        "Stop: Der Zielzustand existiert nicht! ",
    };
    // Equality works both ways: a kind without an example fails, and so does a message missing
    // from the list. Trailing blanks count.
    EXPECT_EQ(stops, kinds);
}

TEST(ExampleFolder, ReadmeListsEveryExampleWithItsResult) {
    const std::string readme = readBytes(kExamplesFolder / "README.md");
    ASSERT_FALSE(readme.empty());
    for (const ExampleMachine& e : exampleMachines()) {
        const std::size_t row = readme.find("| `" + e.fileName + "` |");
        ASSERT_NE(row, std::string::npos) << e.fileName << " has no row in examples/README.md";
        // If the row is the last line and has no line feed, find gives npos and substr still takes
        // the rest of the text.
        const std::string line = readme.substr(row, readme.find('\n', row) - row);
        EXPECT_NE(line.find(e.title), std::string::npos) << line;
        EXPECT_NE(line.find(e.summary), std::string::npos) << line;
        // Cells "1_1" from 50 on are looked up as "`1_1` ab Feld 50". For a Stops example the
        // message is looked up instead, without its trailing blanks, and no step count is
        // required.
        const std::string result =
            e.ending != ExampleMachine::Ending::Stops
                ? "`" + e.resultCells + "` ab Feld " + std::to_string(e.resultFirstCell)
                : e.lastLines.back().substr(0, e.lastLines.back().find_last_not_of(' ') + 1);
        EXPECT_NE(line.find(result), std::string::npos) << line << "\nlacks " << result;
        const std::string steps = "nach " + std::to_string(e.resultSteps) + " Schritten";
        if (e.ending != ExampleMachine::Ending::Stops) {
            EXPECT_NE(line.find(steps), std::string::npos) << line << "\nlacks " << steps;
        }
    }
}

} // namespace
} // namespace bandomat
