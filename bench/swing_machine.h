// The machine the window benchmarks run: two states that swing the head between cells 50 and
// 51 for ever, so a run never halts and never scrolls the view.
#pragma once

#include "core/machine.h"
#include "ui/window/frm_turing.h"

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
