// A window for the run tests, with typing helpers and a bounded Start.
#include "run_window.h"

#include "core/tape_view.h"
#include "ui/controls/control_look.h"
#include "ui/views/protocol_pane.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <cmath>

namespace run_test {

// Drives a real window the way a user would, so a test sets up a machine, runs it and reads the
// protocol back. SetUp builds a new window for each test. The helpers then type rules, set the
// state count and place the head before clickStart blocks until the run ends, and protocolLines
// reads what the run wrote.
void RunWindow::SetUp() {
    window = std::make_unique<frmTuring>();
    window->setDialogs(&dialogs);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->hscZeit->setValue(1);
}

void RunWindow::TearDown() {
    if (window->closing()) {
        // endProgram() asked every event loop to leave; one turn of the application's own loop
        // takes that request back, so the next test's loops run again.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
    // Destroyed here because dialogs is declared after window and would otherwise go first,
    // leaving the window with a pointer to a dead object.
    window.reset();
}

void RunWindow::type(QLineEdit* box, const QString& text) {
    QTest::keyClicks(box, text);
}

void RunWindow::typeRule(int state, int position, const QString& print, const QString& move,
                         const QString& next) {
    // One index serves all three columns. An empty string sends no keys, so the default `next`
    // leaves its box as it was.
    const int row = bandomat::rowIndex(state, position);
    type(window->txtSchreibe.at(row), print);
    type(window->txtGehe.at(row), move);
    type(window->txtWechsel.at(row), next);
}

void RunWindow::setStateCount(int m) {
    window->vscAnzZu->setValue(m);
}

void RunWindow::placeHead(int cell) {
    // Must come before Kopf changes, or the old cell would keep the head's colours.
    window->paintTapeCellNormal(window->Kopf);
    window->hscBand->setValue(static_cast<int>(std::lround(bandomat::homeValue(cell))));
    window->Kopf = cell;
    window->KopfZeigen();
}

void RunWindow::clickStart() {
    QElapsedTimer clock;
    clock.start();
    bool stopped = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, window.get(), [&] {
        // Runs only while the click below is processing events; `stopped` keeps STOP from being
        // pressed twice.
        if (!stopped &&
            (window->Schrittzahl.value() > kRunStepBound || clock.elapsed() > kRunSeconds * 1000)) {
            stopped = true;
            window->Command1_Click();
        }
    });
    watch.start(20);
    QTest::mouseClick(window->Command2, Qt::LeftButton);
    watch.stop();
    EXPECT_FALSE(stopped) << "the run went on for " << window->Schrittzahl.value()
                          << " steps and was stopped";
}

QStringList RunWindow::protocolLines() const {
    QStringList lines = window->Text1->property("plainText").toString().split(QLatin1Char('\n'));
    // "a\nb\n" splits into "a", "b" and "", and empty text into a single "", which leaves an empty
    // list.
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

QStringList headAndPrintLines(int step, int state, const QString& read, const QString& print) {
    return {QString(), QStringLiteral("Schritt Nr. %1").arg(step),
            QStringLiteral("Aktueller Zustand:  %1").arg(state),
            QStringLiteral("Gelesenes Zeichen: ") + read, QStringLiteral("Druckbefehl: ") + print};
}

} // namespace run_test
