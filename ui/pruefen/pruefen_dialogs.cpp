// The checking window's file dialogs, message box, print preview, the file manager and the start
// of the Bandomat window.
#include "ui/pruefen/pruefen_dialogs.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QUrl>

namespace bandomat::pruefen {

namespace {

// Decodes the literals as UTF-8, so that umlauts and the dash in titles and filters arrive whole.
QString de(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

QString QtPruefenDialogs::chooseSource(QWidget* parent) {
    return QFileDialog::getOpenFileName(
        parent, de("Fälle oder Musterlösung wählen"), QString(),
        de("Falldatei oder Musterlösung (*.txt *.cases *.tur *.TUR);;Alle Dateien (*)"));
}

QStringList QtPruefenDialogs::chooseMachineFiles(QWidget* parent) {
    return QFileDialog::getOpenFileNames(
        parent, de("Maschinen wählen"), QString(),
        de("Maschinen oder Moodle-Download (*.tur *.TUR *.zip);;Alle Dateien (*)"));
}

QString QtPruefenDialogs::chooseMachineFolder(QWidget* parent) {
    return QFileDialog::getExistingDirectory(
        parent, de("Ordner mit Maschinen oder entpackte Moodle-Abgaben wählen"));
}

QString QtPruefenDialogs::chooseGradingSheet(QWidget* parent) {
    return QFileDialog::getOpenFileName(
        parent, de("Heruntergeladene Bewertungstabelle aus Moodle wählen"), QString(),
        de("Bewertungstabelle (*.csv);;Alle Dateien (*)"));
}

QString QtPruefenDialogs::chooseExportFile(QWidget* parent, ExportFormat format,
                                           const QString& suggested) {
    // Whatever is not Xlsx, Csv or Json takes the last branch, so a format added to the enum would
    // get Moodle's filter until it has a case here.
    const QString filter = format == ExportFormat::Xlsx   ? de("Excel-Arbeitsmappe (*.xlsx)")
                           : format == ExportFormat::Csv  ? de("CSV-Tabelle (*.csv)")
                           : format == ExportFormat::Json ? de("JSON (*.json)")
                                                          : de("Moodle-Bewertungstabelle (*.csv)");
    // A dialog object rather than the static getSaveFileName, because the default suffix can be
    // set only on an object.
    QFileDialog dialog(parent, format == ExportFormat::Moodle
                                   ? de("Ausgefüllte Bewertungstabelle speichern")
                                   : de("Ergebnis exportieren"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(filter);
    // The suffix comes from the suggested name: with "klasse.xlsx" suggested, a typed "ergebnis"
    // comes back as "ergebnis.xlsx".
    dialog.setDefaultSuffix(QFileInfo(suggested).suffix());
    dialog.setDirectory(QFileInfo(suggested).absolutePath());
    dialog.selectFile(QFileInfo(suggested).fileName());
    // The list is checked before front(), which must not be called on an empty list.
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
               ? dialog.selectedFiles().front()
               : QString();
}

void QtPruefenDialogs::showProblem(QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, de("Bandomat – Prüfen"), text);
}

bool QtPruefenDialogs::startBandomat(const QStringList& arguments) {
    // Detached, so the started window lives on when this program ends. The arguments go as a list
    // without a shell, so a file name with spaces stays one argument. True means that the process
    // started, not how it ended.
    return QProcess::startDetached(bandomatProgram(), arguments);
}

bool QtPruefenDialogs::showFolder(const QString& folder) {
    // fromLocalFile takes the text as a path, so a "#" or "%" in a folder name is not read as URL
    // syntax.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void QtPruefenDialogs::printPreview(QWidget* parent, const QPageLayout& layout,
                                    const std::function<void(QPrinter* printer)>& print) {
    // Declared before the dialog, which keeps a pointer to it, and therefore destroyed after it.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(layout);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(de("Klassenübersicht drucken"));
    // The preview emits this whenever it lays out its pages anew and again for the real printing,
    // so `print` must paint the complete document on each call.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, print);
    dialog.exec();
}

QString bandomatProgram() {
    const QDir here(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {here.filePath(QStringLiteral("bandomat")),
                                     here.filePath(QStringLiteral("../bandomat"))}) {
        const QFileInfo info(candidate);
        // isFile() passes over a folder that happens to be called "bandomat", and the search goes
        // on with the next candidate.
        if (info.isFile() && info.isExecutable()) {
            return info.canonicalFilePath();
        }
    }
    // A bare name without a path leaves the search along PATH to the start of the process.
    return QStringLiteral("bandomat");
}

} // namespace bandomat::pruefen
