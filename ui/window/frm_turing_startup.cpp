// Start-up as the window builds it: the tape cells Form_Load makes, and the rest of a window
// built visible first, made after the first paint (completeBuild). What start-up decides is the
// behaviour's (behaviour/window_startup.cpp).
#include "ui/window/frm_turing.h"

#include "ui/controls/control_look.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/text_box.h"
#include "ui/controls/twips.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

constexpr int kCompleteAtLatestMs = 250;

// The first tape cell whose left edge lies right of the viewport when the view stands on the
// home cell, as start-up sets it: this cell and those after it cannot be seen at start-up.
// Cell i stands i cell widths right of cell 0, as Form_Load places them.
int firstTapeCellRightOfStartView(const QWidget* cell0, const PictureBox* strip,
                                  const PictureBox* viewport) {
    const int cell0Left =
        -bandomat::viewUnitsPx(bandomat::kStartViewValue) + strip->surface()->x() + cell0->x();
    const int viewWidth = viewport->surface()->width();
    for (int i = 0; i < bandomat::kTapeCells; ++i) {
        if (cell0Left + i * cell0->width() >= viewWidth) {
            return i;
        }
    }
    return bandomat::kTapeCells;
}

// Moves `widget` right behind `after` in the window's focus chain, the order Tab follows.
// QWidget::setTabOrder moves only controls that take the focus, so each of the two that does
// not is given a policy for the move; the chain is then exactly as if the widget had been
// made right after `after`.
void placeInFocusChainAfter(QWidget* after, QWidget* widget) {
    const Qt::FocusPolicy afterPolicy = after->focusPolicy();
    const Qt::FocusPolicy widgetPolicy = widget->focusPolicy();
    if (afterPolicy == Qt::NoFocus) {
        after->setFocusPolicy(Qt::TabFocus);
    }
    if (widgetPolicy == Qt::NoFocus) {
        widget->setFocusPolicy(Qt::TabFocus);
    }
    QWidget::setTabOrder(after, widget);
    after->setFocusPolicy(afterPolicy);
    widget->setFocusPolicy(widgetPolicy);
}

// Until the window built visible first is complete, completes it before any input reaches a
// control, whichever control it is for. (Closing the window asks nothing of the controls.)
class CompleteBeforeInput final : public QObject {
public:
    explicit CompleteBeforeInput(frmTuring* window) : QObject(window), window_(window) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
        case QEvent::NonClientAreaMouseButtonPress:
            window_->completeBuild(); // removes this filter
            break;
        default:
            break;
        }
        return false;
    }

private:
    frmTuring* window_;
};

} // namespace

void frmTuring::Form_Load() {
    // The tape: each new cell copies cell 0's design and stands right of its neighbour.
    // (A new element starts hidden and is shown at once; before the window is first shown
    // that is the same as creating it shown.) Built visible first, the cells right of the
    // start-up view wait for completeBuild().
    behaviour_.Form_Load([this] {
        makeTapeCellsUpTo(buildLater_
                              ? firstTapeCellRightOfStartView(txtBand[0], picBand, picContainerBand)
                              : bandomat::kTapeCells);
    });
}

void frmTuring::completeBuildSoon() {
    completeBeforeInput_ = new CompleteBeforeInput(this);
    // The first paint asks for the rest at once (event()); should no paint come, as for a
    // window that starts minimised, it is made a moment later all the same.
    QTimer::singleShot(kCompleteAtLatestMs, this, [this] { completeBuild(); });
}

void frmTuring::completeBuild() {
    if (!buildLater_) {
        return;
    }
    buildLater_ = false;
    if (completeBeforeInput_ != nullptr) {
        QCoreApplication::instance()->removeEventFilter(completeBeforeInput_);
        completeBeforeInput_->deleteLater();
        completeBeforeInput_ = nullptr;
    }
    // The controls are made as start-up would have made them, and whatever start-up does to
    // them is done; nothing else can have changed since, because this runs before any input.
    // The tape cells come first: in the whole window they are the last controls made. They
    // are made while the strip is hidden and shown with it, as the window shows them at
    // start-up: shown one by one in a shown strip, each would first ask the X server where
    // the mouse pointer is.
    QWidget* strip = picBand->surface();
    const bool stripShown = !strip->isHidden();
    strip->hide();
    const int firstNewCell = tapeCellsBuilt_;
    makeTapeCellsUpTo(bandomat::kTapeCells);
    const QString blank = txtAlphabet[0]->text();
    for (int k = firstNewCell; k < bandomat::kTapeCells; ++k) {
        bandomat::setText(txtBand[k], blank);
    }
    strip->setVisible(stripShown);

    // The panels of states 2 to 10, and their cells; in the tab order right after the panel of
    // state 1, where the whole window has them.
    QWidget* lastBefore = previousInFocusChain();
    QWidget* afterPanels = frmWahlGehe->previousInFocusChain();
    const int firstNewPanel = panelsBuilt_;
    for (int k = firstNewPanel; k < kStatePanels; ++k) {
        buildStatePanel(k);
        picZustand[k]->hide(); // as start-up leaves the panels of states not in use
        wireStatePanel(k);
        startStatePanel(k);
    }
    std::vector<QWidget*> made;
    for (QWidget* w = lastBefore->nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
        made.push_back(w);
    }
    for (QWidget* w : made) {
        placeInFocusChainAfter(afterPanels, w);
        afterPanels = w;
    }
    stackControls();
    TabelleFaerben();
    vscAnzZu_Change();
    vscAlphaAnz_Change();
    // The whole window's cells took their colours' palettes at its first paint.
    TextBox::applyPendingColours();
    if (accessibleNamesApplied_) {
        accessibleNamesApplied_ = false;
        applyAccessibleNames();
    }
}

void frmTuring::makeTapeCellsUpTo(int end) {
    for (int i = tapeCellsBuilt_; i < end; ++i) {
        QLineEdit* cell = makeTapeCell(i);
        const QLineEdit* left = txtBand[i - 1];
        cell->move(left->x() + left->width(), left->y());
    }
    tapeCellsBuilt_ = std::max(tapeCellsBuilt_, end);
    // The stop picture stays in front of every cell, so a halt shows it beside the head.
    picStop->raise();
    if (tapeCellsBuilt_ == bandomat::kTapeCells) {
        // The end label one cell's width right of the last cell.
        const QLineEdit* lastCell = txtBand.back();
        Label1[1]->move(lastCell->x() + 2 * lastCell->width(), Label1[1]->y());
    }
}
