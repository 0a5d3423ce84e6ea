// The events of the transition cell picker, the hover help and the menu commands (their
// handlers: behaviour/window_editing.cpp and window_files.cpp).
#include "ui/window/frm_turing.h"

#include "ui/controls/control_events.h"
#include "ui/controls/picture_box.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void frmTuring::wireEditing() {
    using bandomat::onClick;
    using bandomat::onMouseMove;

    // The picker.
    for (int i = 0; i < static_cast<int>(lblWasDuSchreibe.size()); ++i) {
        onClick(lblWasDuSchreibe[i], [this, i] { lblWasDuSchreibe_Click(i); });
    }
    for (int i = 0; i < static_cast<int>(lblWoduWolle.size()); ++i) {
        onClick(lblWoduWolle[i], [this, i] { lblWoduWolle_Click(i); });
        onMouseMove(lblWoduWolle[i], [this, i] { lblWoduWolle_MouseMove(i); });
    }
    for (int i = 0; i < static_cast<int>(lblZustand.size()); ++i) {
        onClick(lblZustand[i], [this, i] { lblZustand_Click(i); });
    }
    connect(cmdHoch, &QPushButton::clicked, this, [this] { cmdHoch_Click(); });
    connect(cmdRunter, &QPushButton::clicked, this, [this] { cmdRunter_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    onMouseMove(frmWahlGehe, [this] { frmWahlGehe_MouseMove(); });

    // The table, panel by panel as they are made.
    for (int k = 0; k < panelsBuilt_; ++k) {
        wireStatePanel(k);
    }

    // The rest of the hover help; the tape cells are wired as they are made (wireTapeCell).
    onMouseMove(Picture1, [this] { Picture1_MouseMove(); });
    onMouseMove(Picture3, [this] { Picture3_MouseMove(); });
    onMouseMove(picKopf, [this] { picKopf_MouseMove(); });
    onMouseMove(Command2, [this] { Command2_MouseMove(); });

    // The menus.
    connect(cmdladen, &QAction::triggered, this, [this] { cmdladen_Click(); });
    connect(cmdspeichern, &QAction::triggered, this, [this] { cmdspeichern_Click(); });
    connect(cmdEnde, &QAction::triggered, this, [this] { cmdEnde_Click(); });
    connect(cmdPrgloesch, &QAction::triggered, this, [this] { cmdPrgloesch_Click(); });
    connect(cmdBlank, &QAction::triggered, this, [this] { cmdBlank_Click(); });
    connect(cmdStartposition, &QAction::triggered, this, [this] { cmdStartposition_Click(); });
    connect(cmdInfo, &QAction::triggered, this, [this] { cmdInfo_Click(); });
}

void frmTuring::wireStatePanel(int k) {
    using bandomat::onClick;
    using bandomat::onMouseMove;
    // Rows of states 1 to 8 have hover help (the panels of states 9 and 10 are never shown).
    for (int r = 0; r < bandomat::kRowsPerState; ++r) {
        const int n = bandomat::kRowsPerState * k + r;
        onClick(txtSchreibe[n], [this, n] { txtSchreibe_Click(n); });
        if (n < bandomat::kRuleRows) {
            onMouseMove(txtLese[n], [this, n] { txtLese_MouseMove(n); });
            onMouseMove(txtSchreibe[n], [this, n] { txtSchreibe_MouseMove(n); });
            onMouseMove(txtGehe[n], [this, n] { txtGehe_MouseMove(n); });
            onMouseMove(txtWechsel[n], [this, n] { txtWechsel_MouseMove(n); });
        }
    }
}
