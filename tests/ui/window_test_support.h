// What the window tests share: a QApplication for the whole test program (with the font
// stand-ins the program registers), a fixture that builds and shows a fresh frmTuring, lookups
// of controls by their object names, and real mouse clicks on the arrows and the track of a
// scroll bar.
#pragma once

#include "tests/support/qt_application.h"
#include "ui/window/frm_turing.h"

#include <QColor>
#include <QScrollBar>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace window_test {

// A fresh window for every test, shown on the offscreen screen and painted once.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The control with this object name; fails the test when there is none.
    template <typename T = QWidget> T* control(const QString& name) const {
        T* found = window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QColor back(const QString& name) const;
    QColor fore(const QString& name) const;
    // Shown as far as the window goes: the control and every container up to the window.
    bool shown(const QString& name) const;

    std::unique_ptr<frmTuring> window;
};

// The object name of element i of a control array: idx("txtBand", 7) is "txtBand(7)".
QString idx(const char* name, int i);

enum class Arrow { Up, Down, Left = Up, Right = Down };

// A click on the top (left) or bottom (right) arrow of the bar.
void clickArrow(QScrollBar* bar, Arrow arrow);
// A click into the track next to the thumb: towards the top (left) or bottom (right) end.
void clickTrack(QScrollBar* bar, Arrow towards);

} // namespace window_test
