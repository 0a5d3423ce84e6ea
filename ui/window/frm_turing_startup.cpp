// Start-up (Form_Load), the normal colours of the table (TabelleFaerben), clearing the tape, the
// way back to the start position and the random-digit strip.
#include "ui/window/frm_turing.h"

#include "files/tape_word.h"

#include "ui/controls/control_look.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/shape.h"
#include "ui/controls/text_box.h"
#include "ui/controls/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include <cstdint>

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
    // that is the same as creating it shown.)
    for (int i = 1; i < bandomat::kTapeCells; ++i) {
        QLineEdit* cell = makeTapeCell(i);
        const QLineEdit* left = txtBand[i - 1];
        cell->move(left->x() + left->width(), left->y());
    }
    // The stop picture stays in front of every cell, so a halt shows it beside the head.
    picStop->raise();

    // The end label one cell's width right of the last cell.
    const QLineEdit* lastCell = txtBand.back();
    Label1[1]->move(lastCell->x() + 2 * lastCell->width(), Label1[1]->y());

    // The head marker on the home cell, then the head picture after it: the marker's left
    // edge in strip units, taken as twips in Picture5.
    shpKopf->move(txtBand[kStartHead]->x(), shpKopf->y());
    picKopf->move(px(bandomat::twipsOf(shpKopf->x()) / bandomat::kStripUnitTwips), picKopf->y());

    // The view on the home cell; hscBand_Change moves the strip.
    hscBand->setValue(bandomat::kStartViewValue);

    // The head on the home cell, in the head colours.
    Kopf = kStartHead;
    paintTapeCellHead(Kopf);

    // The read-symbol column of all ten panels and the picker's symbols take the alphabet's
    // texts; the read, print and move cells turn bold.
    for (int i = 0; i < bandomat::kAlphabetPositions; ++i) {
        const QString symbol = txtAlphabet[i]->text();
        for (int j = 0; j < kStatePanels; ++j) {
            const int n = kRowsPerState * j + i;
            bandomat::setText(txtLese[n], symbol);
            lblWasDuSchreibe[i]->setText(symbol);
            bandomat::setBold(txtLese[n], true);
            bandomat::setBold(txtGehe[n], true);
            bandomat::setBold(txtSchreibe[n], true);
        }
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

void frmTuring::TabelleFaerben() {
    // Eleven properties on each of the 96 rule rows. The two colours of a cell go in one
    // change, and a property that already has its value is left alone. A cell whose look
    // (colours, bold, read-only) has not changed since this repaint last set it is skipped,
    // so a repaint that finds nothing to do costs a few comparisons a row.
    for (int r = 0; r < bandomat::kRowsPerState; ++r) {
        for (int s = 0; s < bandomat::kMaxStates; ++s) {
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
    for (QLineEdit* cell : txtBand) {
        bandomat::setText(cell, blank);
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
