// Start-up (Form_Load), the normal colours of the table (TabelleFaerben), clearing the tape, the
// way back to the start position and the random-digit strip.
#include "ui/window/frm_turing.h"

#include "files/tape_word.h"

#include "ui/controls/control_look.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/shape.h"
#include "ui/controls/text_box.h"
#include "ui/controls/twips.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <vector>

using bandomat::px;

namespace {

const QColor kTapeNormalBack(255, 255, 255);
const QColor kTapeNormalText(0, 0, 0);
const QColor kTapeHeadBack(185, 185, 155);
const QColor kTapeHeadText(255, 255, 255);

// The normal colours of a rule row.
constexpr QRgb kReadBack = qRgb(160, 160, 160);
constexpr QRgb kReadText = qRgb(255, 255, 255);
constexpr QRgb kActionBack = qRgb(100, 100, 100); // print and move cells
constexpr QRgb kActionText = qRgb(220, 220, 220);
constexpr QRgb kNextStateBack = qRgb(255, 255, 255); // console colour 15
constexpr QRgb kNextStateText = qRgb(255, 50, 50);

// Every table cell is a TextBox (frm_turing_layout.cpp makes them so).
TextBox* box(QLineEdit* cell) {
    Q_ASSERT(qobject_cast<TextBox*>(cell) != nullptr);
    return static_cast<TextBox*>(cell);
}

constexpr int kStripWidthViewUnits = 2400;
constexpr int kRandomDigits = 101;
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
    using bandomat::kRowsPerState;
    using bandomat::kStartHead;

    // The strip's width and the range of the scroll bar that slides it; the strip starts at
    // view 0 until the view is set on the home cell below.
    picBand->resize(bandomat::viewUnitsPx(kStripWidthViewUnits), picBand->height());
    picBand->layoutSurface();
    hscBand->setMaximum(bandomat::kMaxViewValue);
    picBand->move(bandomat::viewUnitsPx(0), picBand->y());

    // The tape: each new cell copies cell 0's design and stands right of its neighbour.
    // (A new element starts hidden and is shown at once; before the window is first shown
    // that is the same as creating it shown.) Built visible first, the cells right of the
    // start-up view wait for completeBuild().
    makeTapeCellsUpTo(buildLater_
                          ? firstTapeCellRightOfStartView(txtBand[0], picBand, picContainerBand)
                          : bandomat::kTapeCells);

    // The head marker on the home cell, then the head picture after it: the marker's left
    // edge in strip units, taken as twips in Picture5.
    shpKopf->move(txtBand[kStartHead]->x(), shpKopf->y());
    picKopf->move(px(bandomat::twipsOf(shpKopf->x()) / bandomat::kStripUnitTwips), picKopf->y());

    // The view on the home cell; hscBand_Change moves the strip.
    hscBand->setValue(bandomat::kStartViewValue);

    // The head on the home cell, in the head colours.
    Kopf = kStartHead;
    paintTapeCellHead(Kopf);

    // The picker's symbols take the alphabet's texts, and so does the read-symbol column of
    // every panel.
    for (int i = 0; i < bandomat::kAlphabetPositions; ++i) {
        lblWasDuSchreibe[i]->setText(txtAlphabet[i]->text());
    }
    for (int j = 0; j < panelsBuilt_; ++j) {
        startStatePanel(j);
    }

    // State 1; the table in its normal colours; the state panels and the alphabet cells as
    // the two counts say (the state count's handler also narrows the current-state spinner);
    // the blank on every tape cell.
    Zustand = 1;
    TabelleFaerben();
    vscAnzZu_Change();
    vscAlphaAnz_Change();
    cmdBlank_Click();

    printRandomDigits();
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

void frmTuring::startStatePanel(int k) {
    // The read column takes the alphabet's texts; the read, print and move cells turn bold.
    for (int i = 0; i < bandomat::kRowsPerState; ++i) {
        const int n = bandomat::kRowsPerState * k + i;
        bandomat::setText(txtLese[n], txtAlphabet[i]->text());
        bandomat::setBold(txtLese[n], true);
        bandomat::setBold(txtGehe[n], true);
        bandomat::setBold(txtSchreibe[n], true);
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

void frmTuring::TabelleFaerben() {
    // Eleven properties on each of the 96 rule rows. The two colours of a cell go in one
    // change, and a property that already has its value is left alone. A cell whose look
    // (colours, bold, read-only) has not changed since this repaint last set it is skipped,
    // so a repaint that finds nothing to do costs a few comparisons a row.
    const int states = std::min(bandomat::kMaxStates, panelsBuilt_);
    for (int r = 0; r < bandomat::kRowsPerState; ++r) {
        for (int s = 0; s < states; ++s) {
            const int n = bandomat::kRowsPerState * s + r;
            if (TextBox* read = box(txtLese[n]); read->lookChangedSinceMark()) {
                read->setColours(kReadBack, kReadText);
                bandomat::setReadOnly(read, true);
                read->markLook();
            }
            if (TextBox* move = box(txtGehe[n]); move->lookChangedSinceMark()) {
                move->setColours(kActionBack, kActionText);
                move->markLook();
            }
            if (TextBox* print = box(txtSchreibe[n]); print->lookChangedSinceMark()) {
                print->setColours(kActionBack, kActionText);
                print->markLook();
            }
            // The alignment has no change notice; asking for it costs little.
            bandomat::setAlignment(txtWechsel[n], Qt::AlignHCenter | Qt::AlignVCenter);
            if (TextBox* next = box(txtWechsel[n]); next->lookChangedSinceMark()) {
                bandomat::setBold(next, true);
                next->setColours(kNextStateBack, kNextStateText);
                next->markLook();
            }
        }
    }
}

void frmTuring::cmdBlank_Click() {
    const QString blank = txtAlphabet[0]->text();
    for (int k = 0; k < tapeCellsBuilt_; ++k) {
        bandomat::setText(txtBand[k], blank);
    }
}

void frmTuring::putTapeWord(const std::vector<std::string>& cells) {
    for (QLineEdit* cell : txtBand) {
        bandomat::setText(cell, QString());
    }
    for (std::size_t i = 0;
         i < cells.size() && i < static_cast<std::size_t>(bandomat::kMaxWordCells); ++i) {
        bandomat::setText(txtBand[bandomat::kStartHead + i], QString::fromStdString(cells[i]));
    }
}

void frmTuring::toStartPosition(TapeMarks marks) {
    hscBand->setValue(bandomat::kStartViewValue);
    if (marks == TapeMarks::Clear) {
        for (int k = 0; k < bandomat::kTapeCells; ++k) {
            paintTapeCellNormal(k);
        }
        bandomat::setShown(picStop, false);
    }
    Kopf = bandomat::kStartHead;
    Zustand = 1;
    KopfZeigen(); // the view shows the home cell already: no scroll
    vscStartZu->setValue(1);
}

void frmTuring::paintTapeCellNormal(int k) {
    bandomat::setColours(txtBand.at(k), kTapeNormalBack, kTapeNormalText);
}

void frmTuring::paintTapeCellHead(int k) {
    bandomat::setColours(txtBand.at(k), kTapeHeadBack, kTapeHeadText);
}

void frmTuring::printRandomDigits() {
    Picture5->cls();
    Picture5->print(QString());
    Picture5->print(QString());
    // Each digit prints as a number that continues the line: sign blank, digit, blank. The
    // line is written in place, a random bit a digit (every bit of a draw is fair).
    QString digits(3 * kRandomDigits, QLatin1Char(' '));
    QChar* out = digits.data();
    std::uint32_t bits = 0;
    for (int i = 0; i < kRandomDigits; ++i) {
        if (i % 32 == 0) {
            bits = static_cast<std::uint32_t>(random_());
        }
        out[3 * i + 1] = QLatin1Char((bits & 1U) != 0 ? '1' : '0');
        bits >>= 1U;
    }
    Picture5->print(digits, true);
}
