// The example machines of examples/ in the real window, as a learner uses them: "öffnen" in
// the "Datei" menu with the file chosen in the open dialog, the delay at its minimum, a click
// on "Start". What the window shows when the run has ended is what examples/README.md
// promises: the tape, the head and its colours, the state, the step count, the STOP sign
// exactly for a halt, and the protocol's last lines.
#include "edit_fixture.h"

#include "core/numbers.h"
#include "tools/example_machines.h"
#include "ui/controls/control_look.h"
#include "ui/controls/picture_box.h"
#include "ui/views/protocol_pane.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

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

// The text a tape cell shows at the end: '_' is the blank.
QString documentedCell(const ExampleMachine& e, int k) {
    const int i = k - e.resultFirstCell;
    if (i < 0 || i >= static_cast<int>(e.resultCells.size()) ||
        e.resultCells[static_cast<std::size_t>(i)] == '_') {
        return QString();
    }
    return QString(QChar::fromLatin1(e.resultCells[static_cast<std::size_t>(i)]));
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
    click(w.Command2); // returns when the run has ended

    EXPECT_TRUE(dialogs.boxes.empty());
    for (int k = 0; k < kTapeCells; ++k) {
        EXPECT_EQ(w.txtBand[k]->text(), documentedCell(e, k)) << "tape cell " << k;
    }
    EXPECT_EQ(w.Kopf, e.resultHead);
    for (int k = 0; k < kTapeCells; ++k) {
        const bool head = backColor(w.txtBand[k]) == kHeadBack;
        EXPECT_EQ(head, k == e.resultHead) << "tape cell " << k << " in head colours";
    }
    EXPECT_EQ(foreColor(w.txtBand[e.resultHead]), kHeadText);
    EXPECT_EQ(w.txtStartZu->text(), QString::number(e.resultState));
    EXPECT_EQ(w.txtSchritte->text(), QString::fromStdString(numberText(e.resultSteps)));
    EXPECT_EQ(w.picStop->isVisible(), e.halts);

    const QStringList lines = protocolLines();
    ASSERT_GE(lines.size(), static_cast<qsizetype>(e.lastLines.size()));
    std::vector<std::string> tail;
    for (qsizetype i = lines.size() - static_cast<qsizetype>(e.lastLines.size()); i < lines.size();
         ++i) {
        tail.push_back(lines[i].toStdString());
    }
    EXPECT_EQ(tail, e.lastLines);
}

std::string testName(const ::testing::TestParamInfo<ExampleMachine>& info) {
    return std::filesystem::path(info.param.fileName).stem().string();
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleInWindow, ::testing::ValuesIn(exampleMachines()),
                         testName);

} // namespace
} // namespace testing
} // namespace bandomat
