// The tape and the head, the two phases of a step and the run, driven through the real window:
// rules typed into the table, the tape typed into its cells, Start, "<" and ">" clicked, the
// menu items triggered, and the stop button, the clear button and the delay used while a run
// waits.
#include "run_window.h"

#include "core/tape_view.h"
#include "ui/controls/control_look.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/shape.h"
#include "ui/controls/twips.h"
#include "ui/views/protocol_pane.h"

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <vector>

namespace run_test {
namespace {

using bandomat::backColor;
using bandomat::foreColor;
using bandomat::px;

const QColor kWhite(255, 255, 255);
const QColor kYellow(255, 255, 0);
const QColor kBlack(0, 0, 0);

// ---- Runs that end by themselves ---------------------------------------------------------

class RunToEnd;

struct RunCase {
    const char* name;
    std::function<void(RunToEnd&)> setUp;
    QStringList protocol;
    int steps;
    int headAfter;
    bool stopShown;
};

class RunToEnd : public RunWindow, public ::testing::WithParamInterface<int> {
public:
    // RunWindow's helpers for the case tables.
    using RunWindow::setStateCount;
    using RunWindow::type;
    using RunWindow::typeRule;
    frmTuring& w() { return *window; }
};

QStringList stepLines(int step, const QString& read, const QString& print, const QString& move,
                      const QString& next) {
    QStringList lines = headAndPrintLines(step, 1, read, print);
    lines << move << QStringLiteral("Neuer Zustand: ") + next;
    return lines;
}

// State 1 on "1": print "1", right, state 1; on the blank: print "1", halt. "1" in 50 to 52.
void workedExample(RunToEnd& t) {
    t.typeRule(1, 1, QStringLiteral("1"), QStringLiteral("R"), QStringLiteral("1"));
    t.typeRule(1, 0, QStringLiteral("1"), QStringLiteral("S"));
    for (int k = 50; k <= 52; ++k) {
        RunToEnd::type(t.w().txtBand[k], QStringLiteral("1"));
    }
}

std::vector<RunCase> runCases() {
    const QString right = QStringLiteral("Zugbefehl: rechts. ");
    const QString halt = QStringLiteral("Maschine geht in den Haltezustand! ");
    QStringList worked;
    for (int step = 1; step <= 3; ++step) {
        worked << stepLines(step, QStringLiteral("1"), QStringLiteral("1"), right,
                            QStringLiteral("1"));
    }
    worked << headAndPrintLines(4, 1, QString(), QStringLiteral("1")) << halt;

    QStringList emptyTable = headAndPrintLines(1, 1, QStringLiteral("1"), QString());
    emptyTable << QStringLiteral("Stop: Zugbefehl nicht korrekt!");

    QStringList badNext = headAndPrintLines(1, 1, QString(), QStringLiteral("1"));
    badNext << right << QStringLiteral("Stop: Der Zielzustand existiert nicht! ");

    QStringList lowerCase = headAndPrintLines(1, 1, QString(), QString());
    lowerCase << right << QStringLiteral("Neuer Zustand: 2x");
    lowerCase << headAndPrintLines(2, 2, QString(), QString())
              << QStringLiteral("Stop: Zugbefehl nicht korrekt!");

    return {
        {"WorkedExample", workedExample, worked, 4, 53, true},
        {"EmptyTable", [](RunToEnd& t) { RunToEnd::type(t.w().txtBand[50], QStringLiteral("1")); },
         emptyTable, 1, 50, false},
        {"NextStateMissing",
         [](RunToEnd& t) {
             t.typeRule(1, 0, QStringLiteral("1"), QStringLiteral("R"), QStringLiteral("3"));
         },
         badNext, 1, 50, false},
        {"SmallMoveAndTextAfterTheState",
         [](RunToEnd& t) {
             t.setStateCount(2);
             t.typeRule(1, 0, QString(), QStringLiteral("r"), QStringLiteral("2x"));
         },
         lowerCase, 2, 51, false},
    };
}

TEST_P(RunToEnd, ProtocolStepsAndButtons) {
    const RunCase c = runCases().at(static_cast<std::size_t>(GetParam()));
    SCOPED_TRACE(c.name);
    c.setUp(*this);
    clickStart();

    EXPECT_EQ(protocolLines(), c.protocol);
    EXPECT_EQ(window->Schrittzahl.value(), c.steps);
    EXPECT_EQ(window->txtSchritte->text(), QStringLiteral(" %1").arg(c.steps));
    EXPECT_EQ(window->Kopf, c.headAfter);
    EXPECT_EQ(window->picStop->isVisible(), c.stopShown);
    // The run ends with "Lesen" as the next phase, after a halt and after a stop line alike.
    EXPECT_TRUE(window->Command3->isEnabled());
    EXPECT_FALSE(window->Command4->isEnabled());
    EXPECT_TRUE(window->Fehler || window->Abbruch);
}

INSTANTIATE_TEST_SUITE_P(Machines, RunToEnd, ::testing::Range(0, 4),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return std::string(
                                 runCases().at(static_cast<std::size_t>(p.param)).name);
                         });

class Run : public RunWindow {};

TEST_F(Run, WorkedExampleLeavesTapeHeadHighlightAndStopPicture) {
    typeRule(1, 1, QStringLiteral("1"), QStringLiteral("R"), QStringLiteral("1"));
    typeRule(1, 0, QStringLiteral("1"), QStringLiteral("S"));
    for (int k = 50; k <= 52; ++k) {
        type(window->txtBand[k], QStringLiteral("1"));
    }
    clickStart();

    for (int k = 50; k <= 53; ++k) {
        EXPECT_EQ(window->txtBand[k]->text(), QStringLiteral("1")) << k;
    }
    EXPECT_EQ(window->txtBand[54]->text(), QString());
    EXPECT_EQ(window->Zustand, 1);
    // The head on 53: marker, picture and colours; the cells it passed are normal again.
    EXPECT_EQ(window->shpKopf->x(), window->txtBand[53]->x());
    EXPECT_EQ(window->picKopf->x(), px(bandomat::headPictureLeft(53)));
    EXPECT_EQ(backColor(window->txtBand[53]), kTapeHeadBack);
    EXPECT_EQ(foreColor(window->txtBand[53]), kTapeHeadText);
    for (int k = 50; k <= 52; ++k) {
        EXPECT_EQ(backColor(window->txtBand[k]), kTapeNormalBack) << k;
        EXPECT_EQ(foreColor(window->txtBand[k]), kTapeNormalText) << k;
    }
    // The halting row (state 1, blank) highlighted; the row of "1" back in its normal colours.
    EXPECT_EQ(backColor(window->txtLese[0]), kWhite);
    EXPECT_EQ(backColor(window->txtSchreibe[0]), kYellow);
    EXPECT_EQ(backColor(window->txtGehe[0]), kYellow);
    EXPECT_EQ(backColor(window->txtWechsel[0]), kYellow);
    EXPECT_EQ(foreColor(window->txtLese[0]), kBlack);
    EXPECT_EQ(foreColor(window->txtSchreibe[0]), kBlack);
    EXPECT_EQ(foreColor(window->txtGehe[0]), kBlack);
    EXPECT_EQ(foreColor(window->txtWechsel[0]), QColor(255, 50, 50));
    EXPECT_EQ(backColor(window->txtLese[1]), QColor(160, 160, 160));
    EXPECT_EQ(backColor(window->txtSchreibe[1]), QColor(100, 100, 100));
    EXPECT_EQ(foreColor(window->txtGehe[1]), QColor(220, 220, 220));
    EXPECT_EQ(backColor(window->txtWechsel[1]), kWhite);
    // The stop picture beside the marker, 1.2 of its height below the marker's top.
    EXPECT_EQ(window->picStop->x(), window->shpKopf->x());
    EXPECT_EQ(window->picStop->y(), px(bandomat::twipsOf(window->shpKopf->y()) +
                                       1.2 * bandomat::twipsOf(window->picStop->height())));
    // The phase frame ended on "Reagieren", the last phase of the run.
    EXPECT_EQ(window->shpSchalten->x(), window->Command4->x());
}

TEST_F(Run, PhaseButtonsHandOverAndTheFrameSlides) {
    typeRule(1, 0, QStringLiteral("1"), QStringLiteral("R"), QStringLiteral("1"));
    const int designFrame = window->shpSchalten->x();
    EXPECT_GT(designFrame, window->Command3->x());
    const QStringList digitsBefore = window->Picture5->printedLines();

    window->Command3_Click();
    EXPECT_EQ(window->shpSchalten->x(), window->Command3->x());
    EXPECT_FALSE(window->Command3->isEnabled());
    EXPECT_TRUE(window->Command4->isEnabled());
    EXPECT_EQ(window->txtSchritte->text(), QStringLiteral(" 1"));
    EXPECT_EQ(window->SchaltStart, 3120);
    // Two empty lines, then the 101 digits on the third.
    const QStringList digits = window->Picture5->printedLines();
    ASSERT_EQ(digits.size(), 3);
    EXPECT_EQ(digits[0], QString());
    EXPECT_EQ(digits[2].count(QLatin1Char('0')) + digits[2].count(QLatin1Char('1')), 101);
    EXPECT_EQ(digitsBefore.size(), 3);

    window->Command4_Click();
    EXPECT_EQ(window->shpSchalten->x(), window->Command4->x());
    EXPECT_EQ(window->SchaltStart, 120);
    EXPECT_TRUE(window->Command3->isEnabled());
    EXPECT_FALSE(window->Command4->isEnabled());
    EXPECT_EQ(window->txtBand[50]->text(), QStringLiteral("1"));
    EXPECT_EQ(window->Kopf, 51);
}

// The pixels in which the screen (the window's picture as the platform holds it, once the paints
// that are due have been made) differs from the window drawn afresh from its controls as they
// stand.
int pixelsOffScreen(QWidget* window) {
    QTest::qWait(60); // longer than the paint pacer's frame
    const QImage screen = window->screen()->grabWindow(window->winId()).toImage();
    const QImage fresh = window->grab().toImage().convertToFormat(screen.format());
    if (screen.size() != fresh.size()) {
        return -1;
    }
    int differ = 0;
    for (int y = 0; y < fresh.height(); ++y) {
        for (int x = 0; x < fresh.width(); ++x) {
            differ += screen.pixel(x, y) != fresh.pixel(x, y) ? 1 : 0;
        }
    }
    return differ;
}

// The phase frame, the head marker and the head picture move at every step, and the tape strip
// with the marker when the view re-centres; the screen must show them at their new place and
// nothing of them at the old one.
TEST_F(Run, TheScreenShowsFrameMarkerAndHeadPictureWhereTheyMoved) {
    typeRule(1, 0, QStringLiteral("1"), QStringLiteral("R"), QStringLiteral("1"));
    window->Command2->setFocus(); // no text cursor blinks between the two pictures
    ASSERT_EQ(pixelsOffScreen(window.get()), 0);
    const QPoint frameAtDesign = window->shpSchalten->pos();
    const QPoint markerBefore = window->shpKopf->pos();
    const QPoint pictureBefore = window->picKopf->pos();

    window->Command3_Click();
    ASSERT_NE(window->shpSchalten->pos(), frameAtDesign);
    EXPECT_EQ(pixelsOffScreen(window.get()), 0);

    window->Command4_Click();
    ASSERT_NE(window->shpKopf->pos(), markerBefore);
    ASSERT_NE(window->picKopf->pos(), pictureBefore);
    EXPECT_EQ(pixelsOffScreen(window.get()), 0);

    // A head move that re-centres the view moves the strip with the marker on it.
    const int viewBefore = window->hscBand->value();
    while (window->Kopf < 61) { // eleven cells right of the shown cell 50: the view follows
        window->cmdRechts_Click();
    }
    ASSERT_NE(window->hscBand->value(), viewBefore);
    EXPECT_EQ(pixelsOffScreen(window.get()), 0);
}

// Stop, clear, delay, a second Start and a table edit, each while a run waits.
TEST_F(Run, StopDuringAWaitEndsTheRunAfterThatWait) {
    // Two states swinging the head between cells 50 and 51: never halts, never scrolls.
    setStateCount(2);
    typeRule(1, 0, QString(), QStringLiteral("R"), QStringLiteral("2"));
    typeRule(2, 0, QString(), QStringLiteral("L"), QStringLiteral("1"));
    // The stop comes in a wait once a few steps have run, however slowly the machine runs.
    std::int64_t stepsAtStop = -1;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, window.get(), [this, &stepsAtStop, &watch] {
        if (window->Schrittzahl.value() >= 3) {
            watch.stop();
            stepsAtStop = window->Schrittzahl.value();
            QTest::mouseClick(window->Command1, Qt::LeftButton);
        }
    });
    watch.start();
    clickStart();

    EXPECT_TRUE(window->Abbruch);
    EXPECT_FALSE(window->Fehler);
    EXPECT_GT(stepsAtStop, 1);
    EXPECT_EQ(window->Schrittzahl.value(), stepsAtStop); // no pass after the stop
    EXPECT_EQ(protocolLines().size(), 7 * stepsAtStop);
    EXPECT_TRUE(window->Command3->isEnabled());
    EXPECT_FALSE(window->picStop->isVisible());
}

TEST_F(Run, ClearDuringARunKeepsTheCounterAndTheFollowingLines) {
    setStateCount(2);
    typeRule(1, 0, QString(), QStringLiteral("R"), QStringLiteral("2"));
    typeRule(2, 0, QString(), QStringLiteral("L"), QStringLiteral("1"));
    std::int64_t stepsAtClear = -1;
    QTimer::singleShot(20, window.get(), [this, &stepsAtClear] {
        stepsAtClear = window->Schrittzahl.value();
        QTest::mouseClick(window->Command6, Qt::LeftButton);
        EXPECT_EQ(window->Text1->lineCount(), 0U);
        QTimer::singleShot(20, window.get(), [this] { window->Command1_Click(); });
    });
    clickStart();

    ASSERT_GT(stepsAtClear, 0);
    const QStringList lines = protocolLines();
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], QString());
    EXPECT_EQ(lines[1], QStringLiteral("Schritt Nr. %1").arg(stepsAtClear + 1));
    EXPECT_EQ(lines.size(), 7 * (window->Schrittzahl.value() - stepsAtClear));
}

TEST_F(Run, LoweredDelayActsInTheCurrentWait) {
    setStateCount(2);
    typeRule(1, 0, QString(), QStringLiteral("R"), QStringLiteral("2"));
    typeRule(2, 0, QString(), QStringLiteral("L"), QStringLiteral("1"));
    window->hscZeit->setValue(1000);
    EXPECT_EQ(window->txtZeit->text(), QStringLiteral(" 1000"));
    std::int64_t stepsWhenLowered = -1;
    QTimer::singleShot(30, window.get(), [this, &stepsWhenLowered] {
        stepsWhenLowered = window->Schrittzahl.value();
        window->hscZeit->setValue(1); // as the bar's arrows would
        QTimer::singleShot(60, window.get(), [this] { window->Command1_Click(); });
    });
    clickStart();

    EXPECT_EQ(stepsWhenLowered, 1);            // the first wait of a second was still going on
    EXPECT_GT(window->Schrittzahl.value(), 2); // it ended at once and the steps went on
    EXPECT_EQ(window->txtZeit->text(), QStringLiteral(" 1"));
}

TEST_F(Run, DelayDisplayShowsTheNumberTextOnceTheBarMoved) {
    EXPECT_EQ(window->txtZeit->text(), QStringLiteral("1")); // the design's text
    window->hscZeit->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(window->txtZeit->text(), QStringLiteral(" 2"));
    window->hscZeit->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(window->txtZeit->text(), QStringLiteral(" 1"));
}

TEST_F(Run, SecondStartDuringAWaitStartsAfreshAndBothRunsEnd) {
    setStateCount(2);
    typeRule(1, 0, QString(), QStringLiteral("R"), QStringLiteral("2"));
    typeRule(2, 0, QString(), QStringLiteral("L"), QStringLiteral("1"));
    std::int64_t stepsOfFirst = -1;
    QTimer::singleShot(20, window.get(), [this, &stepsOfFirst] {
        stepsOfFirst = window->Schrittzahl.value();
        QTimer::singleShot(20, window.get(), [this] { window->Command1_Click(); });
        clickStart(); // nested: returns when the second run has ended
        EXPECT_TRUE(window->Abbruch);
    });
    clickStart();

    ASSERT_GT(stepsOfFirst, 0);
    const QStringList lines = protocolLines();
    ASSERT_GE(lines.size(), 7);
    EXPECT_EQ(lines[1], QStringLiteral("Schritt Nr. 1"));
    // One sequence of steps: the second run went on from the state the first one left.
    const int firstState = stepsOfFirst % 2 == 0 ? 1 : 2;
    EXPECT_EQ(lines[2], QStringLiteral("Aktueller Zustand:  %1").arg(firstState));
    EXPECT_EQ(lines.size(), 7 * window->Schrittzahl.value());
}

TEST_F(Run, TableEditedDuringAWaitActsInTheNextStep) {
    setStateCount(2);
    typeRule(1, 0, QString(), QStringLiteral("R"), QStringLiteral("2"));
    typeRule(2, 0, QString(), QStringLiteral("L"), QStringLiteral("1"));
    QTimer::singleShot(20, window.get(), [this] {
        // Both rules halt from now on.
        for (int row : {bandomat::rowIndex(1, 0), bandomat::rowIndex(2, 0)}) {
            window->txtGehe[row]->clear();
            type(window->txtGehe[row], QStringLiteral("s"));
        }
    });
    clickStart();

    EXPECT_TRUE(window->Abbruch);
    EXPECT_TRUE(window->picStop->isVisible());
    EXPECT_EQ(protocolLines().last(), QStringLiteral("Maschine geht in den Haltezustand! "));
    EXPECT_EQ(window->txtGehe[bandomat::rowIndex(window->Zustand, 0)]->text(), QStringLiteral("S"));
}

// ---- A step never begins inside a scroll ----------------------------------------------------

TEST_F(Run, StartDuringAScrollWaitsForTheScrollToEnd) {
    // Right forever on the blank: step 11 reaches cell 61 and scrolls from 256 to 310.
    typeRule(1, 0, QString(), QStringLiteral("R"), QStringLiteral("1"));
    std::vector<std::int64_t> stepsDuringFirstScroll;
    bool asked = false;
    QObject::connect(window->hscBand, &QScrollBar::valueChanged, window.get(),
                     [this, &stepsDuringFirstScroll, &asked](int value) {
                         if (window->Kopf != 61) {
                             return;
                         }
                         stepsDuringFirstScroll.push_back(window->Schrittzahl.value());
                         if (value == 280 && !asked) {
                             asked = true;
                             clickStart(); // put off: returns at once
                         }
                         if (value == 310) {
                             QTimer::singleShot(30, window.get(),
                                                [this] { window->Command1_Click(); });
                         }
                     });
    // Should a step begin inside the scroll, the head would never come back to cell 61 and
    // nothing above would stop the run.
    QTimer::singleShot(10000, window.get(), [this] { window->Command1_Click(); });
    clickStart();

    ASSERT_TRUE(asked);
    ASSERT_EQ(stepsDuringFirstScroll.size(), 54U); // 257 to 310
    for (std::int64_t s : stepsDuringFirstScroll) {
        EXPECT_EQ(s, 11);
    }
    // The second run began after the scroll, from cell 61, and counted afresh.
    const QStringList lines = protocolLines();
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[1], QStringLiteral("Schritt Nr. 1"));
    EXPECT_EQ(window->Kopf, 61 + window->Schrittzahl.value());
    EXPECT_TRUE(window->Abbruch);
}

// Start and Stop pressed during the scroll of step 11, in the order of the case: the last of
// them decides. A Stop after a put-off Start cancels it, so the run ends after step 11's wait;
// a Start after the last Stop starts afresh once the scroll has ended.
struct PressCase {
    const char* name;
    std::vector<bool> presses; // true: Start, false: Stop
    bool runsOn;
};

class PressesDuringAScroll : public RunWindow, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressesDuringAScroll, TheLastWordWins) {
    const PressCase c = GetParam();
    typeRule(1, 0, QString(), QStringLiteral("R"), QStringLiteral("1"));
    std::size_t pressed = 0;
    QObject::connect(window->hscBand, &QScrollBar::valueChanged, window.get(),
                     [this, &c, &pressed](int value) {
                         // One press each at the view values 270, 280, ... of the scroll.
                         if (window->Kopf != 61 || pressed == c.presses.size() ||
                             value != 270 + 10 * static_cast<int>(pressed)) {
                             return;
                         }
                         if (c.presses[pressed++]) {
                             clickStart(); // put off: returns at once
                         } else {
                             QTest::mouseClick(window->Command1, Qt::LeftButton);
                         }
                     });
    // A run that goes on is stopped two cells further on; one that never stops by itself ends
    // after ten seconds.
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, window.get(), [this] {
        if (window->Kopf >= 63) {
            window->Command1_Click();
        }
    });
    watch.start();
    QTimer::singleShot(10000, window.get(), [this] { window->Command1_Click(); });
    clickStart();

    ASSERT_EQ(pressed, c.presses.size());
    EXPECT_TRUE(window->Abbruch);
    const QStringList lines = protocolLines();
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[1], QStringLiteral("Schritt Nr. 1"));
    if (c.runsOn) {
        // The put-off Start began after the scroll, from cell 61, and counted afresh.
        EXPECT_GE(window->Schrittzahl.value(), 2);
        EXPECT_EQ(window->Kopf, 61 + window->Schrittzahl.value());
    } else {
        // No step after the scroll's: the run ended after step 11 and its wait.
        EXPECT_EQ(window->Schrittzahl.value(), 11);
        EXPECT_EQ(window->Kopf, 61);
        EXPECT_EQ(lines.size(), 7 * 11);
    }
}

INSTANTIATE_TEST_SUITE_P(StartAndStop, PressesDuringAScroll,
                         ::testing::Values(PressCase{"StartThenStop", {true, false}, false},
                                           PressCase{"StopThenStart", {false, true}, true},
                                           PressCase{"StartStopStart", {true, false, true}, true},
                                           PressCase{"StartStartStop", {true, true, false}, false}),
                         [](const ::testing::TestParamInfo<PressCase>& p) {
                             return std::string(p.param.name);
                         });

// ---- Tape and head -----------------------------------------------------------------------

class Tape : public RunWindow {};

struct TapeEndCase {
    int cell;
    bool left;  // "<" or ">"
    int backTo; // where the other button then moves the head
};

class TapeEnd : public RunWindow, public ::testing::WithParamInterface<TapeEndCase> {};

TEST_P(TapeEnd, BoxThroughTheSeamAndNothingElseChanges) {
    const TapeEndCase c = GetParam();
    placeHead(c.cell);
    const int view = window->hscBand->value();
    const int marker = window->shpKopf->x();
    const int picture = window->picKopf->x();
    QPushButton* towardsEnd = c.left ? window->cmdLinks : window->cmdRechts;
    QPushButton* back = c.left ? window->cmdRechts : window->cmdLinks;

    QTest::mouseClick(towardsEnd, Qt::LeftButton);
    ASSERT_EQ(dialogs.boxes.size(), 1U);
    EXPECT_EQ(dialogs.boxes[0].text, QStringLiteral("Bandende erreicht"));
    EXPECT_EQ(dialogs.boxes[0].title, QStringLiteral("DedozoDaduraru"));
    EXPECT_EQ(dialogs.boxes[0].icon, Dialogs::Icon::None);
    EXPECT_EQ(window->Kopf, c.cell);
    EXPECT_EQ(window->hscBand->value(), view);
    EXPECT_EQ(window->shpKopf->x(), marker);
    EXPECT_EQ(window->picKopf->x(), picture);
    EXPECT_EQ(backColor(window->txtBand[c.cell]), kTapeNormalBack); // painted normal first
    EXPECT_EQ(foreColor(window->txtBand[c.cell]), kTapeNormalText);

    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(dialogs.boxes.size(), 1U);
    EXPECT_EQ(window->Kopf, c.backTo);
    EXPECT_EQ(backColor(window->txtBand[c.backTo]), kTapeHeadBack);
    EXPECT_EQ(window->shpKopf->x(), window->txtBand[c.backTo]->x());
    EXPECT_EQ(backColor(window->txtBand[0]), kTapeNormalBack);
}

INSTANTIATE_TEST_SUITE_P(BothEnds, TapeEnd,
                         ::testing::Values(TapeEndCase{1, true, 2}, TapeEndCase{400, false, 399}));

TEST_F(Tape, TapeEndDuringARunHoldsTheRunAndTheStepCompletes) {
    placeHead(400);
    typeRule(1, 0, QStringLiteral("1"), QStringLiteral("R"), QStringLiteral("1"));
    typeRule(1, 1, QStringLiteral("0"), QStringLiteral("S"));
    // A tape end that failed to hold the run could leave it going for ever: after ten seconds
    // the program is ended, which ends the run at its next pass, and the test fails.
    bool endedByWatchdog = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, window.get(), [this, &endedByWatchdog] {
        endedByWatchdog = true;
        window->endProgram();
    });
    watchdog.start(10000);
    clickStart();
    watchdog.stop();
    ASSERT_FALSE(endedByWatchdog) << "the run did not end within ten seconds";

    ASSERT_EQ(dialogs.boxes.size(), 1U);
    EXPECT_EQ(window->Kopf, 400);
    EXPECT_EQ(window->txtBand[400]->text(), QStringLiteral("0")); // step 2 read the "1"
    EXPECT_EQ(window->Schrittzahl.value(), 2);
    EXPECT_TRUE(window->picStop->isVisible());
}

struct ScrollCase {
    const char* name;
    int moves;               // > 0: ">" clicked that often, < 0: "<"
    std::vector<int> values; // what hscBand passes through (the first pass sets 256 again)
};

std::vector<int> valuesFrom(int from, int to) {
    std::vector<int> v;
    for (int x = from; from <= to ? x <= to : x >= to; x += from <= to ? 1 : -1) {
        v.push_back(x);
    }
    return v;
}

class HeadScroll : public RunWindow, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(HeadScroll, ViewFollowsTheHeadPassByPass) {
    const ScrollCase c = GetParam();
    QSignalSpy changes(window->hscBand, &QScrollBar::valueChanged);
    QPushButton* button = c.moves > 0 ? window->cmdRechts : window->cmdLinks;
    for (int i = 0; i < std::abs(c.moves); ++i) {
        QTest::mouseClick(button, Qt::LeftButton);
    }
    std::vector<int> seen;
    for (const QList<QVariant>& change : changes) {
        seen.push_back(change.at(0).toInt());
    }
    EXPECT_EQ(seen, c.values);
    const int head = 50 + c.moves;
    EXPECT_EQ(window->Kopf, head);
    EXPECT_EQ(window->picBand->x(), -bandomat::viewUnitsPx(window->hscBand->value()));
    EXPECT_EQ(window->picKopf->x(), px(bandomat::headPictureLeft(head)));
}

INSTANTIATE_TEST_SUITE_P(FromTheStart, HeadScroll,
                         ::testing::Values(ScrollCase{"TenRight", 10, {}},
                                           ScrollCase{"ElevenRight", 11, valuesFrom(257, 310)},
                                           ScrollCase{"NineLeft", -9, {}},
                                           ScrollCase{"TenLeft", -10, valuesFrom(255, 207)}),
                         [](const ::testing::TestParamInfo<ScrollCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(Tape, ScrollBarMovesTheStripAndTheNextMoveScrollsBack) {
    window->hscBand->setValue(2300);
    EXPECT_EQ(window->picBand->x(), -bandomat::viewUnitsPx(2300));
    window->hscBand->setSliderDown(true); // dragging the thumb
    window->hscBand->setSliderPosition(2299);
    window->hscBand->setSliderDown(false);
    EXPECT_EQ(window->picBand->x(), -bandomat::viewUnitsPx(2299));
    window->hscBand->setValue(300);
    QSignalSpy changes(window->hscBand, &QScrollBar::valueChanged);
    QTest::mouseClick(window->cmdRechts, Qt::LeftButton); // head 51, shown cell 59.06
    EXPECT_TRUE(changes.isEmpty());
    window->hscBand->setValue(320); // shown cell 62.9: more than ten cells from cell 50
    QTest::mouseClick(window->cmdLinks, Qt::LeftButton);
    EXPECT_EQ(window->hscBand->value(), 256); // t = 255.9: the last whole value 256
    EXPECT_EQ(changes.size(), 1 + 64);
}

TEST_F(Tape, ClickIntoACellEmptiesIt) {
    type(window->txtBand[57], QStringLiteral("10"));
    EXPECT_EQ(window->txtBand[57]->text(), QStringLiteral("10"));
    QTest::mouseClick(window->txtBand[57], Qt::LeftButton);
    EXPECT_EQ(window->txtBand[57]->text(), QString());
    // Also right after the machine printed into it.
    typeRule(1, 0, QStringLiteral("1"), QStringLiteral("S"));
    clickStart();
    EXPECT_EQ(window->txtBand[50]->text(), QStringLiteral("1"));
    QTest::mouseClick(window->txtBand[50], Qt::LeftButton);
    EXPECT_EQ(window->txtBand[50]->text(), QString());
}

TEST_F(Tape, BandLoeschenEmptiesEveryCellAndKeepsHeadAndView) {
    for (int k : {0, 50, 51, 400}) {
        type(window->txtBand[k], QStringLiteral("1"));
    }
    QTest::mouseClick(window->cmdRechts, Qt::LeftButton);
    window->hscBand->setValue(270);
    window->cmdBlank->trigger();
    for (int k = 0; k <= 400; ++k) {
        ASSERT_EQ(window->txtBand[k]->text(), QString()) << k;
    }
    EXPECT_EQ(window->Kopf, 51);
    EXPECT_EQ(window->hscBand->value(), 270);
    EXPECT_EQ(backColor(window->txtBand[51]), kTapeHeadBack);
}

TEST_F(Tape, StartpositionAfterAHalt) {
    setStateCount(2);
    typeRule(1, 0, QStringLiteral("1"), QStringLiteral("R"), QStringLiteral("2"));
    typeRule(2, 0, QStringLiteral("0"), QStringLiteral("S"));
    clickStart();
    ASSERT_TRUE(window->picStop->isVisible());
    ASSERT_EQ(window->Zustand, 2);
    ASSERT_EQ(window->Kopf, 51);
    window->hscBand->setValue(1000); // away from the head's home
    const QString protocolBefore = window->Text1->toPlainText();
    QSignalSpy changes(window->hscBand, &QScrollBar::valueChanged);

    window->cmdStartposition->trigger();

    EXPECT_FALSE(window->picStop->isVisible());
    EXPECT_EQ(changes.size(), 1); // straight to 256, no passes
    EXPECT_EQ(window->hscBand->value(), 256);
    EXPECT_EQ(window->Kopf, 50);
    EXPECT_EQ(window->Zustand, 1);
    EXPECT_EQ(window->vscStartZu->value(), 1);
    EXPECT_EQ(window->txtStartZu->text(), QStringLiteral("1"));
    EXPECT_EQ(backColor(window->picZustand[0]), kYellow);
    for (int k = 0; k <= 400; ++k) {
        ASSERT_EQ(backColor(window->txtBand[k]), k == 50 ? kTapeHeadBack : kTapeNormalBack) << k;
    }
    EXPECT_EQ(window->shpKopf->x(), window->txtBand[50]->x());
    EXPECT_EQ(window->txtBand[50]->text(), QStringLiteral("1"));
    EXPECT_EQ(window->txtBand[51]->text(), QStringLiteral("0"));
    EXPECT_EQ(window->Text1->toPlainText(), protocolBefore);
    EXPECT_EQ(window->Schrittzahl.value(), 2);
}

// After the head went elsewhere, Startposition puts it on cell 50 for the next run: the run's
// first print lands there, whatever cell the head came from.
TEST_F(Tape, AfterStartpositionARunStartsOnCell50) {
    typeRule(1, 0, QStringLiteral("1"), QStringLiteral("S"));
    for (int moves = 0; moves < 3; ++moves) {
        QTest::mouseClick(window->cmdLinks, Qt::LeftButton);
    }
    ASSERT_EQ(window->Kopf, 47);

    window->cmdStartposition->trigger();
    clickStart();

    EXPECT_EQ(window->Kopf, 50);
    for (int k = 0; k <= 400; ++k) {
        ASSERT_EQ(window->txtBand[k]->text(), k == 50 ? QStringLiteral("1") : QString()) << k;
    }
    EXPECT_EQ(window->shpKopf->x(), window->txtBand[50]->x());
}

} // namespace
} // namespace run_test
