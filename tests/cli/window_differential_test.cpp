// The window and the command line run the same machines and must agree. For every example
// machine and for a few hundred random ones, the real frmTuring (offscreen) opens the file
// through its menu command and its phase handlers are driven pass by pass as Start drives them,
// without the waits; the command line opens the same file and runs it as "bandomat-cli run
// --protocol" does. Both give the same protocol line for line and leave the same tape, head,
// state and step counter, up to where the command line ends: the first head move past an end
// of the tape, a repeated configuration (which the window's own configuration then confirms)
// or the step limit.
#include "core/machine_run.h"
#include "fake_dialogs.h"
#include "files/tur_reader.h"
#include "files/tur_writer.h"
#include "grading/machine_input.h"
#include "random_machines.h"
#include "tests/support/qt_application.h"
#include "ui/views/protocol_pane.h"
#include "ui/window/frm_turing.h"
#include "ui/window/run_texts.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace bandomat::testing {
namespace {

namespace fs = std::filesystem;

struct Sample {
    std::string name;
    std::string examplePath; // an example machine's file, or empty
    MachineFile machine;     // a random machine, written to a file by the test
    std::int64_t maxSteps = kDefaultMaxSteps;
};

void PrintTo(const Sample& sample, std::ostream* out) {
    *out << sample.name;
}

std::vector<Sample> samples() {
    std::vector<Sample> out;
    std::vector<fs::path> examples;
    for (const fs::directory_entry& entry : fs::directory_iterator(BANDOMAT_EXAMPLES_DIR)) {
        if (entry.path().extension() == ".tur") {
            examples.push_back(entry.path());
        }
    }
    std::sort(examples.begin(), examples.end());
    for (const fs::path& path : examples) {
        out.push_back({"example_" + path.stem().string(), path.string(), {}, kDefaultMaxSteps});
    }
    const std::vector<MachineFile> random = randomMachines(300, 20261218);
    for (std::size_t i = 0; i < random.size(); ++i) {
        // 400 steps reach either end of the tape from cell 50.
        out.push_back({"random_" + std::to_string(i), "", random[i], 400});
    }
    return out;
}

struct Configuration {
    std::array<std::string, kTapeCells> tape;
    int head = 0;
    int state = 0;
    friend bool operator==(const Configuration&, const Configuration&) = default;
};

Configuration configurationOf(const frmTuring& w) {
    Configuration c;
    for (int k = 0; k < kTapeCells; ++k) {
        c.tape[k] = w.txtBand[k]->text().toStdString();
    }
    c.head = w.Kopf;
    c.state = w.Zustand;
    return c;
}

std::vector<std::string> protocolOf(const frmTuring& w) {
    std::vector<std::string> lines;
    for (const QString& line : w.Text1->property("plainText").toString().split('\n')) {
        lines.push_back(line.toStdString());
    }
    if (!lines.empty() && lines.back().empty()) {
        lines.pop_back(); // the piece after the last line feed
    }
    return lines;
}

class WindowAgainstCommandLine : public ::testing::TestWithParam<Sample> {};

TEST_P(WindowAgainstCommandLine, SameProtocolTapeHeadAndState) {
    const Sample& sample = GetParam();
    std::string path = sample.examplePath;
    if (path.empty()) {
        path = (fs::path(::testing::TempDir()) /
                (sample.name + "_" + std::to_string(getpid()) + ".tur"))
                   .string();
        std::string error;
        ASSERT_TRUE(writeMachineFile(path, sample.machine, &error)) << error;
    }

    // The command line, with the protocol and without it.
    const grading::MachineInput input = grading::loadMachine(path);
    ASSERT_TRUE(input.machine) << input.error;
    std::vector<std::string> lines;
    RunOptions options;
    options.maxSteps = sample.maxSteps;
    options.protocolLine = [&lines](std::string_view line) { lines.emplace_back(line); };
    const RunResult cli = runMachineToEnd(*input.machine, options);
    // The loop without the cycle detection ends alike, or, for a cycle, runs to the step limit.
    RunOptions plainOptions;
    plainOptions.maxSteps = sample.maxSteps;
    plainOptions.detectCycles = false;
    const RunResult plain = runMachineToEnd(*input.machine, plainOptions);
    if (cli.end == EndOfRun::Cycle) {
        EXPECT_EQ(plain.end, EndOfRun::StepLimit);
        EXPECT_EQ(plain.steps, sample.maxSteps);
    } else {
        EXPECT_EQ(plain.end, cli.end);
        EXPECT_EQ(plain.steps, cli.steps);
        EXPECT_EQ(plain.tape, cli.tape);
        EXPECT_EQ(plain.head, cli.head);
        EXPECT_EQ(plain.state, cli.state);
        EXPECT_EQ(plain.tapeEndMove, cli.tapeEndMove);
    }

    // The window: "öffnen" with the file chosen, then the passes of Start.
    frmTuring w;
    FakeDialogs dialogs;
    w.setDialogs(&dialogs);
    dialogs.openAnswers.push_back(QString::fromStdString(path));
    w.cmdladen_Click();
    ASSERT_TRUE(dialogs.boxes.empty()) << dialogs.boxes.front().text.toStdString();
    ASSERT_EQ(w.Schrittzahl.value(), 0);
    ASSERT_TRUE(w.Command3->isEnabled());

    std::optional<Configuration> cycleStart;
    if (cli.end == EndOfRun::Cycle && cli.cycleStart == 1) {
        cycleStart = configurationOf(w);
    }
    while (!w.Fehler && !w.Abbruch && dialogs.boxes.empty() && w.Schrittzahl.value() < cli.steps) {
        // The view stays on the head, so no re-centring (and its 10 ms pauses) follows a move;
        // what a step does to the machine does not depend on the view.
        w.hscBand->setValue(static_cast<int>(std::lround(homeValue(w.Kopf))));
        if (w.Command3->isEnabled()) {
            w.Command3_Click();
        }
        if (w.Command4->isEnabled()) {
            w.Command4_Click();
        }
        if (cli.end == EndOfRun::Cycle && w.Schrittzahl.value() == cli.cycleStart - 1) {
            cycleStart = configurationOf(w);
        }
    }

    EXPECT_EQ(protocolOf(w), lines);
    const Configuration end = configurationOf(w);
    EXPECT_EQ(end.tape, cli.tape);
    EXPECT_EQ(end.head, cli.head);
    EXPECT_EQ(end.state, cli.state);
    EXPECT_EQ(w.Schrittzahl.value(), cli.steps);

    if (!dialogs.boxes.empty()) {
        EXPECT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes.front().text.toStdString(), kTapeEndText);
        EXPECT_EQ(cli.end, EndOfRun::TapeEnd);
        EXPECT_EQ(moveText(cli.tapeEndMove), w.Kopf == kFirstHeadCell ? "L" : "R");
    } else if (w.Fehler) {
        EXPECT_EQ(cli.end, EndOfRun::Stop);
        EXPECT_EQ(cli.stopLine, lines.back());
    } else if (w.Abbruch) {
        EXPECT_EQ(cli.end, EndOfRun::Halt);
    } else if (cli.end == EndOfRun::Cycle) {
        // The window is where it was after step cycleStart - 1 and would go round for ever.
        ASSERT_TRUE(cycleStart.has_value());
        EXPECT_EQ(end, *cycleStart);
    } else {
        EXPECT_EQ(cli.end, EndOfRun::StepLimit);
        EXPECT_EQ(cli.steps, sample.maxSteps);
    }
}

std::string sampleName(const ::testing::TestParamInfo<Sample>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Machines, WindowAgainstCommandLine, ::testing::ValuesIn(samples()),
                         sampleName);

// The random machines reach every way a run can end, so the comparison above covers each.
TEST(RandomMachines, EndInEveryWay) {
    std::array<int, 5> ends{};
    for (const MachineFile& file : randomMachines(300, 20261218)) {
        const std::string path =
            (fs::path(::testing::TempDir()) / ("ends_" + std::to_string(getpid()) + ".tur"))
                .string();
        ASSERT_TRUE(writeMachineFile(path, file, nullptr));
        const grading::MachineInput input = grading::loadMachine(path);
        ASSERT_TRUE(input.machine);
        RunOptions options;
        options.maxSteps = 400;
        ++ends[static_cast<int>(runMachineToEnd(*input.machine, options).end)];
    }
    for (int end = 0; end < 5; ++end) {
        EXPECT_GE(ends[end], 5) << endOfRunName(static_cast<EndOfRun>(end));
    }
}

} // namespace
} // namespace bandomat::testing
