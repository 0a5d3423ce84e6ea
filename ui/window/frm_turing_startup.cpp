// Start-up (Form_Load), the normal colours of the table (TabelleFaerben), clearing the tape and
// the random-digit strip.
#include "ui/window/frm_turing.h"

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
constexpr int kViewMaximum = 2300;
constexpr int kStartView = 256; // the home position of cell 50 (255.9)
constexpr int kRandomDigits = 101;

} // namespace

void frmTuring::Form_Load() {
    // 1. Strip and scroll range.
    picBand->resize(bandomat::viewUnitsPx(kStripWidthViewUnits), picBand->height());
    picBand->layoutSurface();
    hscBand->setMaximum(kViewMaximum);
    picBand->move(bandomat::viewUnitsPx(0), picBand->y());

    // 2. The tape: each new cell copies cell 0's design and stands right of its neighbour.
    // (A new element starts hidden and is shown at once; before the window is first shown
    // that is the same as creating it shown.)
    for (int i = 1; i <= 400; ++i) {
        QLineEdit* cell = makeTapeCell(i);
        const QLineEdit* left = txtBand[i - 1];
        cell->move(left->x() + left->width(), left->y());
    }
    // The stop picture stays in front of every cell, so a halt shows it beside the head.
    picStop->raise();

    // 3. The end label one cell's width right of the last cell.
    Label1[1]->move(txtBand[400]->x() + 2 * txtBand[400]->width(), Label1[1]->y());

    // 4. and 5. Head marker on cell 50, the head picture after it: the marker's left edge in
    // strip units, taken as twips in Picture5.
    shpKopf->move(txtBand[50]->x(), shpKopf->y());
    picKopf->move(px(bandomat::twipsOf(shpKopf->x()) / bandomat::kStripUnitInTwips), picKopf->y());

    // 6. The view on cell 50; hscBand_Change moves the strip.
    hscBand->setValue(kStartView);

    // 7. The head.
    Kopf = 50;
    paintTapeCellHead(Kopf);

    // 8. The read-symbol column of all ten panels and the picker's symbols; the cells turn bold.
    for (int i = 0; i < 12; ++i) {
        const QString symbol = txtAlphabet[i]->text();
        for (int j = 0; j < 10; ++j) {
            const int n = 12 * j + i;
            bandomat::setText(txtLese[n], symbol);
            lblWasDuSchreibe[i]->setText(symbol);
            bandomat::setBold(txtLese[n], true);
            bandomat::setBold(txtGehe[n], true);
            bandomat::setBold(txtSchreibe[n], true);
        }
    }

    // 9. to 13.
    Zustand = 1;
    TabelleFaerben();
    vscAnzZu_Change();
    vscAlphaAnz_Change();
    cmdBlank_Click();

    // 14. The random-digit strip.
    printRandomDigits();
}

void frmTuring::TabelleFaerben() {
    // Eleven properties on each of the 96 rule rows. The two colours of a cell go in one
    // change, and a property that already has its value is left alone. A cell whose look
    // (colours, bold, read-only) has not changed since this repaint last set it is skipped,
    // so a repaint that finds nothing to do costs a few comparisons a row.
    for (int r = 0; r < 12; ++r) {
        for (int s = 0; s < 8; ++s) {
            const int n = 12 * s + r;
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
