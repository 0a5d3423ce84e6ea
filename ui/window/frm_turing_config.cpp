// The configuration controls: the alphabet count, the state count and the current state, and
// the edits of the alphabet cells.
#include "ui/window/frm_turing.h"

#include "core/numbers.h"
#include "ui/controls/control_look.h"
#include "ui/controls/picture_box.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>

namespace {

const QColor kCurrentPanel(255, 255, 0); // console colour 14
const QColor kOtherPanel(200, 200, 200);

} // namespace

void frmTuring::wireConfiguration() {
    connect(vscAlphaAnz, &QScrollBar::valueChanged, this, [this] { vscAlphaAnz_Change(); });
    connect(vscAnzZu, &QScrollBar::valueChanged, this, [this] { vscAnzZu_Change(); });
    connect(vscStartZu, &QScrollBar::valueChanged, this, [this] { vscStartZu_Change(); });
    for (int i = 0; i < bandomat::kAlphabetPositions; ++i) {
        connect(txtAlphabet[i], &QLineEdit::textChanged, this,
                [this, i] { txtAlphabet_Change(i); });
    }
}

void frmTuring::vscAlphaAnz_Change() {
    const int N = vscAlphaAnz->value();
    txtAlphaAnz->setText(QString::fromStdString(bandomat::numberText(N)));
    // Hiding everything and then showing what is in use, within one handler, leaves each
    // control as the second pass says; so each is set once.
    for (int p = 0; p < bandomat::kAlphabetPositions; ++p) {
        bandomat::setShown(txtAlphabet[p], p < N);
        bandomat::setShown(lblWasDuSchreibe[p], p < N);
    }
    const int states = std::min(bandomat::kMaxStates, panelsBuilt_);
    for (int p = 0; p < bandomat::kAlphabetPositions; ++p) {
        const QString symbol = txtAlphabet[p]->text();
        lblWasDuSchreibe[p]->setText(symbol);
        for (int k = 0; k < states; ++k) {
            const int n = bandomat::kRowsPerState * k + p;
            bandomat::setText(txtLese[n], symbol);
            bandomat::setShown(txtLese[n], p < N);
            bandomat::setShown(txtSchreibe[n], p < N);
            bandomat::setShown(txtGehe[n], p < N);
            bandomat::setShown(txtWechsel[n], p < N);
        }
    }
}

void frmTuring::vscAnzZu_Change() {
    const int M = vscAnzZu->value();
    for (int k = 0; k < panelsBuilt_; ++k) {
        bandomat::setShown(picZustand[k], k < M);
    }
    for (int k = 0; k < bandomat::kMaxStates; ++k) {
        bandomat::setShown(lblZustand[k], k < M);
    }
    txtAnzZu->setText(QString::fromStdString(bandomat::numberText(M)));
    // A current state above M comes down to M, and vscStartZu_Change runs.
    vscStartZu->setMaximum(M);
}

void frmTuring::vscStartZu_Change() {
    const int s = vscStartZu->value();
    for (int k = 0; k < panelsBuilt_; ++k) {
        bandomat::setBackColor(picZustand[k], kOtherPanel);
    }
    txtStartZu->setText(QString::number(s));
    Zustand = s;
    bandomat::setBackColor(picZustand[s - 1], kCurrentPanel);
}

void frmTuring::txtAlphabet_Change(int Index) {
    if (!txtAlphabet[Index]->text().isEmpty()) {
        vscAlphaAnz_Change();
    }
}
