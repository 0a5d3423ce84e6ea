// The example machines of examples/ in the real window, as a learner uses them: "öffnen" in
// the "Datei" menu with the file chosen in the open dialog, the delay at its minimum, a click
// on "Start". What the window shows when the run has ended is what examples/README.md
// promises: the tape, the head and its colours, the state, the step count, the STOP sign
// exactly for a halt, and the protocol's last lines. A machine that never halts is ended by a
// click on the stop button once it has gone the documented number of steps, and then shows
// what the same number of steps shows headless.
#include "edit_fixture.h"

#include "core/headless_run.h"
#include "core/numbers.h"
#include "files/machine_conversion.h"
#include "tools/example_machines.h"
#include "ui/controls/control_look.h"
#include "ui/controls/picture_box.h"
#include "ui/views/protocol_pane.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace bandomat {

// Test names and messages show an example by its file name.
void PrintTo(const ExampleMachine& example, std::ostream* out) {
    *out << example.fileName;
}

namespace testing {
namespace {

const QColor kHeadBack(185, 185, 155);
const QColor kHeadText(255, 255, 255);

// What the window must show when the run has ended.
struct RunLoopExit {
    std::array<QString, kTapeCells> tape;
    int head = 0;
    int state = 0;
    std::int64_t steps = 0;
    std::vector<std::string> lastLines;
};

// The documented end: '_' in the result cells is the blank.
RunLoopExit documentedEnd(const ExampleMachine& e) {
    RunLoopExit end;
    for (std::size_t i = 0; i < e.resultCells.size(); ++i) {
        const char c = e.resultCells[i];
        end.tape.at(static_cast<std::size_t>(e.resultFirstCell) + i) =
            c == '_' ? QString() : QString(QChar::fromLatin1(c));
    }
    end.head = e.resultHead;
    end.state = e.resultState;
    end.steps = e.resultSteps;
    end.lastLines = e.lastLines;
    return end;
}

// The end of `steps` steps of the example's file run headless.
RunLoopExit headlessEnd(const ExampleMachine& e, std::int64_t steps) {
    Machine m = loadedMachine(e.machine);
    HeadlessRun run(m);
    run.runToEnd(steps);
    RunLoopExit end;
    for (int k = 0; k < kTapeCells; ++k) {
        end.tape.at(static_cast<std::size_t>(k)) = QString::fromStdString(m.tapeCells.at(k));
    }
    end.head = m.head;
    end.state = m.state;
    end.steps = run.engine.Schrittzahl.value();
    end.lastLines.assign(run.protocol.end() - std::min(run.protocol.size(), e.lastLines.size()),
                         run.protocol.end());
    return end;
}

class ExampleInWindow : public WindowTest, public ::testing::WithParamInterface<ExampleMachine> {
protected:
    // Text1's lines, without the empty piece after the last line feed.
    QStringList protocolLines() const {
        QStringList lines = window->Text1->toPlainText().split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.last().isEmpty()) {
            lines.removeLast();
        }
        return lines;
    }
};

TEST_P(ExampleInWindow, OpenedAndStartedItEndsWithTheDocumentedResult) {
    const ExampleMachine& e = GetParam();
    frmTuring& w = *window;

    dialogs.openAnswers.push_back(QStringLiteral(BANDOMAT_EXAMPLES_DIR "/") +
                                  QString::fromStdString(e.fileName));
    w.cmdladen->trigger();
    ASSERT_TRUE(dialogs.boxes.empty()) << dialogs.boxes.front().text.toStdString();
    ASSERT_EQ(dialogs.opens.size(), 1u);
    ASSERT_EQ(w.Kopf, 50);

    w.hscZeit->setValue(w.hscZeit->minimum());
    ASSERT_EQ(w.hscZeit->value(), 1);
    const bool endless = e.ending == ExampleMachine::Ending::NeverHalts;
    // The stop button, pressed in a wait once the documented steps have run; the timer may
    // come a few steps late, so the end is compared with a headless run of as many steps.
    QTimer stopper;
    stopper.setInterval(1);
    QObject::connect(&stopper, &QTimer::timeout, &w, [&w, &e, &stopper] {
        if (w.Schrittzahl.value() >= e.resultSteps) {
            stopper.stop();
            QTest::mouseClick(w.Command1, Qt::LeftButton);
        }
    });
    if (endless) {
        stopper.start();
    }
    click(w.Command2); // returns when the run has ended

    const RunLoopExit end = endless ? headlessEnd(e, w.Schrittzahl.value()) : documentedEnd(e);
    if (endless) {
        EXPECT_TRUE(w.Abbruch);
        EXPECT_FALSE(w.Fehler);
        EXPECT_GE(end.steps, e.resultSteps);
    }
    EXPECT_TRUE(dialogs.boxes.empty());
    for (int k = 0; k < kTapeCells; ++k) {
        EXPECT_EQ(w.txtBand[k]->text(), end.tape.at(static_cast<std::size_t>(k)))
            << "tape cell " << k;
    }
    EXPECT_EQ(w.Kopf, end.head);
    for (int k = 0; k < kTapeCells; ++k) {
        const bool head = backColor(w.txtBand[k]) == kHeadBack;
        EXPECT_EQ(head, k == end.head) << "tape cell " << k << " in head colours";
    }
    EXPECT_EQ(foreColor(w.txtBand[end.head]), kHeadText);
    EXPECT_EQ(w.txtStartZu->text(), QString::number(end.state));
    EXPECT_EQ(w.txtSchritte->text(), QString::fromStdString(numberText(end.steps)));
    EXPECT_EQ(w.picStop->isVisible(), e.ending == ExampleMachine::Ending::Halts);

    const QStringList lines = protocolLines();
    ASSERT_GE(lines.size(), static_cast<qsizetype>(end.lastLines.size()));
    std::vector<std::string> tail;
    for (qsizetype i = lines.size() - static_cast<qsizetype>(end.lastLines.size());
         i < lines.size(); ++i) {
        tail.push_back(lines[i].toStdString());
    }
    EXPECT_EQ(tail, end.lastLines);
}

std::string testName(const ::testing::TestParamInfo<ExampleMachine>& info) {
    return std::filesystem::path(info.param.fileName).stem().string();
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleInWindow, ::testing::ValuesIn(exampleMachines()),
                         testName);

} // namespace
} // namespace testing
} // namespace bandomat
