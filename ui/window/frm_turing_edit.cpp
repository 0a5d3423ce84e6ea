// The transition cell picker, the hover help, the menu commands and the machine files.
#include "ui/window/frm_turing.h"

#include "files/failure_reasons.h"
#include "files/tur_reader.h"
#include "files/tur_writer.h"
#include "ui/controls/control_events.h"
#include "ui/controls/picture_box.h"
#include "ui/window/help_texts.h"
#include "ui/window/machine_file_io.h"
#include "ui/window/menu_texts.h"
#include "ui/window/picker.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The help line shows a sentence from its beginning.
void showHelp(QLineEdit* helpLine, const char* sentence) {
    helpLine->setText(text(sentence));
    helpLine->setCursorPosition(0);
}

} // namespace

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

// ---- The picker ----

void frmTuring::lblWasDuSchreibe_Click(int Index) {
    txtSchreibe.at(Feld)->setText(lblWasDuSchreibe.at(Index)->text());
}

void frmTuring::lblWoduWolle_Click(int Index) {
    txtGehe.at(Feld)->setText(lblWoduWolle.at(Index)->text());
}

void frmTuring::lblZustand_Click(int Index) {
    txtWechsel.at(Feld)->setText(lblZustand.at(Index)->text());
}

void frmTuring::cmdHoch_Click() {
    if (bandomat::picker::rowInBlock(Feld) > 0) {
        bandomat::picker::moveVertically(frmWahlGehe, -bandomat::picker::kRowPitchTwips);
        Feld = Feld - 1;
    }
}

void frmTuring::cmdRunter_Click() {
    if (bandomat::picker::rowInBlock(Feld) < bandomat::kRowsPerState - 1) {
        bandomat::picker::moveVertically(frmWahlGehe, bandomat::picker::kRowPitchTwips);
        Feld = Feld + 1;
    }
}

void frmTuring::Command5_Click() {
    frmWahlGehe->hide();
}

void frmTuring::txtSchreibe_Click(int Index) {
    txtSchreibe.at(Index)->setText(QString());
}

// ---- Hover help ----

namespace {

// The four table-cell handlers: the column's sentence, then the picker over the row.
void hoverTableCell(frmTuring& window, int Index, const char* sentence) {
    showHelp(window.txtHilfe, sentence);
    bandomat::picker::placeOverRow(window.frmWahlGehe,
                                   window.picZustand.at(bandomat::picker::panelOf(Index)), Index);
    window.Feld = Index;
}

} // namespace

void frmTuring::txtLese_MouseMove(int Index) {
    hoverTableCell(*this, Index, bandomat::help::kReadCell);
}

void frmTuring::txtSchreibe_MouseMove(int Index) {
    hoverTableCell(*this, Index, bandomat::help::kPrintCell);
}

void frmTuring::txtGehe_MouseMove(int Index) {
    hoverTableCell(*this, Index, bandomat::help::kMoveCell);
}

void frmTuring::txtWechsel_MouseMove(int Index) {
    hoverTableCell(*this, Index, bandomat::help::kNextStateCell);
}

void frmTuring::frmWahlGehe_MouseMove() {
    showHelp(txtHilfe, bandomat::help::kPicker);
}

void frmTuring::lblWoduWolle_MouseMove(int Index) {
    showHelp(txtHilfe, bandomat::help::kMoveChoices.at(Index));
}

void frmTuring::Picture1_MouseMove() {
    showHelp(txtHilfe, bandomat::help::kProcedure);
    frmWahlGehe->hide();
}

void frmTuring::Picture3_MouseMove() {
    showHelp(txtHilfe, bandomat::help::kConfiguration);
}

void frmTuring::txtBand_MouseMove(int) {
    showHelp(txtHilfe, bandomat::help::kProcedure);
}

void frmTuring::picKopf_MouseMove() {
    showHelp(txtHilfe, bandomat::help::kHeadPicture);
}

void frmTuring::Command2_MouseMove() {
    showHelp(txtHilfe, bandomat::help::kStartButton);
}

// ---- Menu commands ----

void frmTuring::cmdEnde_Click() {
    endProgram(); // at once: nothing is asked and nothing is saved
}

void frmTuring::cmdPrgloesch_Click() {
    for (int r = 0; r < bandomat::kRuleRows; ++r) {
        txtGehe[r]->setText(QString());
        txtSchreibe[r]->setText(QString());
        txtWechsel[r]->setText(QString());
    }
}

void frmTuring::cmdInfo_Click() {
    dialogs().message(this, text(bandomat::menu::kInfoText), text(bandomat::menu::kInfoTitle),
                      Dialogs::Icon::Information);
}

// ---- Machine files ----

void frmTuring::cmdspeichern_Click() {
    const std::optional<QString> chosen =
        dialogs().saveFileName(this, QDir::currentPath(), cdlDateiFileName);
    if (!chosen || closing()) {
        return;
    }
    cdlDateiFileName = *chosen;
    QString path = *chosen;
    const QString extension = text(bandomat::menu::kMachineFileExtension);
    if (!path.endsWith(extension, Qt::CaseSensitive)) {
        path += extension;
    }
    // Written beside the target and renamed over it when complete: a failed save leaves an
    // existing file as it was.
    bandomat::WriteProblem problem;
    if (!bandomat::writeMachineFile(bandomat::localPath(path),
                                    bandomat::machineFileFromWindow(*this), nullptr, &problem)) {
        dialogs().message(
            this, text(bandomat::menu::kSaveFailedText), text(bandomat::menu::kSaveFailedTitle),
            Dialogs::Icon::Critical,
            QString::fromStdString(bandomat::saveFailureReason(problem, path.toStdString())));
        return;
    }
    setWindowTitle(text(bandomat::menu::kTitleWithFile) + path);
}

void frmTuring::cmdladen_Click() {
    cdlDateiFileName = text(bandomat::menu::kOpenDialogFileName);
    if (const std::optional<QString> chosen =
            dialogs().openFileName(this, QDir::currentPath(), cdlDateiFileName)) {
        cdlDateiFileName = *chosen;
    }
    if (closing()) {
        return; // the program ended while the dialog was open
    }
    openMachineFile(cdlDateiFileName);
}

bool frmTuring::openMachineFile(const QString& path) {
    cdlDateiFileName = path;
    if (!path.endsWith(text(bandomat::menu::kMachineFileExtension), Qt::CaseSensitive)) {
        return false; // not a machine file, or the dialog was cancelled
    }
    // The whole file is read and checked before anything in the window changes.
    const bandomat::ReadResult read = bandomat::readMachineFile(bandomat::localPath(path));
    QString reason;
    if (!read.machine) {
        reason =
            QString::fromStdString(bandomat::loadFailureReason(read.problem, path.toStdString()));
    } else if (const int field = bandomat::firstFieldTooLong(*this, *read.machine); field >= 0) {
        reason = QString::fromStdString(
            bandomat::textTooLongReason(read.fieldLines.at(field), txtBand[0]->maxLength()));
    }
    if (!reason.isEmpty() || !read.machine) {
        dialogs().message(this, text(bandomat::menu::kLoadFailedText),
                          text(bandomat::menu::kLoadFailedTitle), Dialogs::Icon::Critical, reason);
        return false;
    }
    bandomat::applyMachineFile(*this, *read.machine);
    // Unlike "Startposition", the other tape cells keep their colours and the stop picture
    // stays as it is.
    toStartPosition(TapeMarks::Keep);
    setWindowTitle(text(bandomat::menu::kTitleWithFile) + path);
    return true;
}
