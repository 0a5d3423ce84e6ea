// What the editing and file tests of the window share: the fake dialogs, and a fixture that
// shows a real frmTuring on the offscreen screen and moves and clicks the pointer through the
// window system, so every event reaches the control under the pointer as a user's would.
#pragma once

#include "fake_dialogs.h"
#include "tests/support/qt_application.h"
#include "ui/window/frm_turing.h"

#include <QPoint>
#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace bandomat::testing {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Moves the pointer to `twips` in the client area of `container` (a picture box's client
    // area for a picture box), or to the middle of `control`. Every move goes to a new place
    // first, so that no move is dropped as a repeat. The control under the point must be
    // `expected` (when given): the tests say what the pointer hits.
    void moveTo(QWidget* container, double leftTwips, double topTwips, QWidget* expected = nullptr);
    void moveOver(QWidget* control);
    // Moves the pointer over the large container's background, right of the state panels
    // where the picker never stands: the picker is hidden.
    void moveOverContainer();
    // A left click in the middle of the control.
    void click(QWidget* control);
    // A machine unlike the worked example: counts 4 and 2, a rule in state 2, a "2" on cell 49,
    // and the head moved by ">" to cell 53.
    void buildOtherMachine();

    // The place of a control in its container, in twips.
    static QPoint positionTwips(const QWidget* control);

    std::unique_ptr<frmTuring> window;
    FakeDialogs dialogs;

private:
    void moveToWindowPoint(QPoint point);
    QPoint last_{-1, -1};
};

} // namespace bandomat::testing
