// The events of the tape, the head, the step and the run, handed to the window's behaviour
// (behaviour/window_run.cpp decides what they do), and the end of the program. The window waits
// for a run or a scroll inside the handler that started it (QtRunWaiting).
#include "ui/window/frm_turing.h"

#include "ui/controls/control_events.h"
#include "ui/controls/text_box.h"
#include "ui/run/paint_pacer.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPushButton>
#include <QScrollBar>

void frmTuring::wireRun() {
    // A run of many steps a second repaints the window once a frame, not once a step; the
    // text boxes take their new colours all at once before it.
    auto* pacer = new bandomat::PaintPacer(this);
    pacer->setBeforePaint([] { TextBox::applyPendingColours(); });
    connect(hscBand, &QScrollBar::valueChanged, this, [this] { hscBand_Change(); });
    connect(hscBand, &QScrollBar::sliderMoved, this, [this] { hscBand_Scroll(); });
    connect(cmdLinks, &QPushButton::clicked, this, [this] { cmdLinks_Click(); });
    connect(cmdRechts, &QPushButton::clicked, this, [this] { cmdRechts_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(hscZeit, &QScrollBar::valueChanged, this, [this] { hscZeit_Change(); });
}

void frmTuring::wireTapeCell(int k) {
    bandomat::onClick(txtBand.at(k), [this, k] { txtBand_Click(k); });
    bandomat::onMouseMove(txtBand.at(k), [this, k] { txtBand_MouseMove(k); });
}

// ---- The end -------------------------------------------------------------------------------

void frmTuring::endProgram() {
    if (closing_) {
        return;
    }
    closing_ = true; // nothing put off during a scroll runs any more
    hide();
    // Leaves every event loop, a message box's included; main's exec() returns 0 once the
    // handlers on the stack (a run, a scroll) have seen closing() and returned.
    QCoreApplication::exit(0);
}

void frmTuring::closeEvent(QCloseEvent* event) {
    endProgram();
    event->accept();
}
