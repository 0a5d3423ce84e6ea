// What the window benchmarks share: the machine they run, two states that swing the head
// between cells 50 and 51 for ever, so a run never halts and never scrolls the view; and the
// start of such a program, a shown window with that machine on Qt's offscreen platform (or the
// one QT_QPA_PLATFORM names).
#pragma once

#include "core/machine.h"
#include "ui/common/app_setup.h"
#include "ui/window/frm_turing.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>

// State 1 on the blank: right, state 2; state 2 on the blank: left, state 1.
inline void buildSwingMachine(frmTuring& window) {
    window.vscAnzZu->setValue(2);
    window.txtGehe[bandomat::rowIndex(1, 0)]->setText(QStringLiteral("R"));
    window.txtWechsel[bandomat::rowIndex(1, 0)]->setText(QStringLiteral("2"));
    window.txtGehe[bandomat::rowIndex(2, 0)]->setText(QStringLiteral("L"));
    window.txtWechsel[bandomat::rowIndex(2, 0)]->setText(QStringLiteral("1"));
}

// Qt's offscreen platform unless QT_QPA_PLATFORM names one; gives back argc for the
// application that is made next.
inline int& offscreenUnlessNamed(int& argc) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    return argc;
}

// The application (of type App), the program's font stand-ins, and the window, shown, with the
// swing machine built in.
template <typename App = QApplication> struct SwingWindowProgram {
    SwingWindowProgram(int& argc, char** argv) : app(offscreenUnlessNamed(argc), argv) {
        bandomat::registerFontSubstitutes();
        window.show();
        buildSwingMachine(window);
    }

    App app;
    frmTuring window;
};
