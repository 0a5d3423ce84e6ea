// What the tests of the tape, the step and the run share: a fixture with a fresh frmTuring (and
// the fake dialogs) shown on the offscreen screen with the delay at 1 ms, typing into the
// controls with QTest, and the machines the tests run.
#pragma once

#include "fake_dialogs.h"
#include "tests/support/qt_application.h"
#include "ui/window/frm_turing.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>

class QLineEdit;

namespace run_test {

class RunWindow : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Typing into a control, key by key.
    static void type(QLineEdit* box, const QString& text);
    // A rule row of the table typed in: print, move and next state.
    void typeRule(int state, int position, const QString& print, const QString& move,
                  const QString& next = QString());
    void setStateCount(int m);
    // Puts the head on `cell` with the view at its home position, so no scroll follows.
    void placeHead(int cell);
    // The Start button clicked; returns when the run has ended. A run that goes on past
    // kRunStepBound steps or kRunSeconds is stopped with the STOP button and fails the test, so
    // a machine that never halts ends its test in seconds.
    void clickStart();
    static constexpr std::int64_t kRunStepBound = 20000;
    static constexpr int kRunSeconds = 20;

    // Text1's lines (plainText split at its line feeds, without the empty tail).
    QStringList protocolLines() const;

    std::unique_ptr<frmTuring> window;
    bandomat::testing::FakeDialogs dialogs;
};

// The protocol lines of step `step` in state `state` reading `read`, up to "Druckbefehl: ".
QStringList headAndPrintLines(int step, int state, const QString& read, const QString& print);

const QColor kTapeNormalBack(255, 255, 255);
const QColor kTapeNormalText(0, 0, 0);
const QColor kTapeHeadBack(185, 185, 155);
const QColor kTapeHeadText(255, 255, 255);

} // namespace run_test
