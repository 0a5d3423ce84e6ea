// The configuration controls' events: the alphabet count, the state count and the current
// state, and the edits of the alphabet cells (their handlers: behaviour/window_config.cpp).
#include "ui/window/frm_turing.h"

#include <QLineEdit>
#include <QScrollBar>

void frmTuring::wireConfiguration() {
    connect(vscAlphaAnz, &QScrollBar::valueChanged, this, [this] { vscAlphaAnz_Change(); });
    connect(vscAnzZu, &QScrollBar::valueChanged, this, [this] { vscAnzZu_Change(); });
    connect(vscStartZu, &QScrollBar::valueChanged, this, [this] { vscStartZu_Change(); });
    for (int i = 0; i < bandomat::kAlphabetPositions; ++i) {
        connect(txtAlphabet[i], &QLineEdit::textChanged, this,
                [this, i] { txtAlphabet_Change(i); });
    }
}
