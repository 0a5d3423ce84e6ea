// The tape and the head, the two phases of a step, the run and the end of the program. The
// decisions come from the core (tape_view, tape_scroll, step_engine, run_driver); so does the
// order of a step's effects (step_surface, phase_frame), which the window shows on its
// controls through WindowStepSurface. The handlers here apply the rest.
//
// A step never begins inside a scroll. The re-centring of KopfZeigen yields to the event queue
// before each of its passes, and any handler may run there; but Start, "Lesen" or "Reagieren"
// asked for while a scroll is on the stack is put off until the last scroll has ended and then
// runs from the event queue, so it lands between two passes of a run (in its wait) or after
// the handler that scrolled. A Stop pressed after a put-off Start cancels that Start, so the
// user's last word holds. Head moves, menu commands and the other controls act at once.
#include "ui/window/frm_turing.h"

#include "core/numbers.h"
#include "core/run_driver.h"
#include "core/step_surface.h"
#include "core/tape_view.h"
#include "ui/controls/control_events.h"
#include "ui/controls/control_look.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/shape.h"
#include "ui/controls/text_box.h"
#include "ui/controls/twips.h"
#include "ui/run/paint_pacer.h"
#include "ui/views/protocol_pane.h"
#include "ui/window/run_host.h"
#include "ui/window/run_texts.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <string>
#include <vector>

using bandomat::px;
using bandomat::twipsOf;

namespace {

// The highlight of the rule row in use.
const QColor kHighlightReadBack(255, 255, 255);
const QColor kHighlightBack(255, 255, 0); // move, next state and print cells
const QColor kHighlightText(0, 0, 0);

constexpr double kStopBelowMarker = 1.2; // picStop's Top: marker's Top + 1.2 x its height

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A control's Left in whole twips, rounded halves to even.
int leftTwips(const QWidget* control) {
    return static_cast<int>(bandomat::roundHalfEven(twipsOf(control->x())));
}

// The slide does not yield, so no position but its last one ever reaches the screen; the frame
// is moved once, to where its steps end. (Moving it through each of the steps of a slide would
// only mark the whole strip between the phase boxes for repainting.)
void slideFrameTo(QWidget* frame, int left) {
    frame->move(px(left), frame->y());
}

} // namespace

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

// ---- Tape and head ---------------------------------------------------------------------------

void frmTuring::cmdLinks_Click() {
    paintTapeCellNormal(Kopf);
    moveHead(bandomat::headMoveLeft(Kopf));
}

void frmTuring::cmdRechts_Click() {
    paintTapeCellNormal(Kopf);
    moveHead(bandomat::headMoveRight(Kopf));
}

void frmTuring::moveHead(const bandomat::HeadMove& move) {
    if (move.tapeEnd) {
        dialogs().message(this, fromUtf8(bandomat::kTapeEndText), fromUtf8(bandomat::kTapeEndTitle),
                          Dialogs::Icon::None);
        return;
    }
    Kopf = move.head;
    KopfZeigen();
}

void frmTuring::KopfZeigen() {
    // The marker goes onto the head cell and the head picture follows it (the marker's Left in
    // strip units, taken as twips in Picture5); the head cell takes the head colours. The cell
    // that had them before is not repainted here: that is the caller's part.
    shpKopf->move(txtBand.at(Kopf)->x(), shpKopf->y());
    picKopf->move(px(bandomat::headPictureLeft(Kopf)), picKopf->y());
    paintTapeCellHead(Kopf);

    // A head too far from the cell the view shows brings the view after it, one view unit a
    // pass; the passes are worked out from the view as it stands now. The scroll is on the
    // driver's stack until it ends; the window waits for it here.
    driver_.scroll(bandomat::ViewScroll(hscBand->value(), Kopf), scrollView_);
}

void frmTuring::hscBand_Change() {
    picBand->move(-bandomat::viewUnitsPx(hscBand->value()), picBand->y());
}

void frmTuring::hscBand_Scroll() {
    picBand->move(-bandomat::viewUnitsPx(hscBand->value()), picBand->y());
}

void frmTuring::txtBand_Click(int Index) {
    txtBand.at(Index)->setText(QString());
}

void frmTuring::cmdStartposition_Click() {
    toStartPosition(TapeMarks::Clear);
}

// ---- The step ------------------------------------------------------------------------------

namespace {

// The step's effects on the window's controls; the core's applyReadPhase and applyReactPhase
// call them in their order.
class WindowStepSurface final : public bandomat::StepSurface {
public:
    explicit WindowStepSurface(frmTuring& window) : w_(window) {}

    int state() const override { return w_.Zustand; }
    int head() const override { return w_.Kopf; }

    void slidePhaseFrame(bandomat::Phase phase) override {
        const QWidget* button = phase == bandomat::Phase::Lesen ? w_.Command3 : w_.Command4;
        w_.SchaltStart = leftTwips(w_.shpSchalten);
        const bandomat::FrameSlide slide =
            bandomat::frameSlide(w_.SchaltStart, leftTwips(button), phase);
        w_.SchaltPos = slide.slidePosEnd;
        slideFrameTo(w_.shpSchalten, slide.frameLeft);
    }

    void showStepCount(const bandomat::StepCounter& counter) override {
        bandomat::setText(w_.txtSchritte, fromUtf8(counter.text()));
    }

    void appendProtocol(std::vector<std::string>& lines) override {
        for (const std::string& line : lines) {
            w_.Text1->appendLine(fromUtf8(line));
        }
    }

    void redrawDigitStrip() override { w_.printRandomDigits(); }

    void highlightRow(int r) override {
        // The table in its normal colours, then the rule row in use highlighted (the same
        // compare-first setters, so the table's colours stay what the controls show).
        w_.TabelleFaerben();
        bandomat::setColours(w_.txtLese.at(r), kHighlightReadBack, kHighlightText);
        bandomat::setColours(w_.txtGehe.at(r), kHighlightBack, kHighlightText);
        bandomat::setBackColor(w_.txtWechsel.at(r), kHighlightBack); // its fore colour stays
        bandomat::setColours(w_.txtSchreibe.at(r), kHighlightBack, kHighlightText);
    }

    void showStopPicture() override {
        const double top =
            twipsOf(w_.shpKopf->y()) + kStopBelowMarker * twipsOf(w_.picStop->height());
        w_.picStop->move(w_.shpKopf->x(), px(top));
        bandomat::setShown(w_.picStop, true);
    }

    void offerPhase(bandomat::Phase phase) override {
        const bool lesen = phase == bandomat::Phase::Lesen;
        w_.Command3->setEnabled(lesen);
        w_.Command4->setEnabled(!lesen);
    }

    void printIntoHeadCell(const std::string& text) override {
        bandomat::setText(w_.txtBand.at(w_.Kopf), fromUtf8(text));
    }

    // vscStartZu_Change updates Zustand, txtStartZu and the panels.
    void setState(int state) override { w_.vscStartZu->setValue(state); }

    void moveHead(bandomat::Move move) override {
        if (move == bandomat::Move::L) {
            w_.cmdLinks_Click();
        } else if (move == bandomat::Move::R) {
            w_.cmdRechts_Click();
        }
    }

    bool closing() const override { return w_.closing(); }

private:
    frmTuring& w_;
};

} // namespace

void frmTuring::Command3_Click() {
    if (driver_.putOffDuringScroll([this] { Command3_Click(); })) {
        return;
    }
    WindowStepSurface surface(*this);
    bandomat::applyReadPhase(engine, *this, surface);
}

void frmTuring::Command4_Click() {
    if (driver_.putOffDuringScroll([this] { Command4_Click(); })) {
        return;
    }
    WindowStepSurface surface(*this);
    bandomat::applyReactPhase(engine, *this, surface);
}

void frmTuring::Ausfuehren() {
    WindowStepSurface surface(*this);
    bandomat::applyKeptAction(engine, *this, surface);
}

// ---- The run -------------------------------------------------------------------------------

void frmTuring::Command2_Click() {
    driver_.start(runHost_); // returns once the run has ended, or at once when put off
}

void frmTuring::Command1_Click() {
    engine.stop();
    driver_.stopPressed(); // also cancels a Start still put off until a scroll ends
}

void frmTuring::Command6_Click() {
    Text1->clear();
}

void frmTuring::hscZeit_Change() {
    bandomat::setText(txtZeit, fromUtf8(bandomat::numberText(hscZeit->value())));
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
