// The checking window's file dialogs, message box and the start of the Bandomat window.
#include "ui/pruefen/pruefen_dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>

namespace bandomat::pruefen {

namespace {

QString de(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

QString QtPruefenDialogs::chooseSource(QWidget* parent) {
    return QFileDialog::getOpenFileName(
        parent, de("Fälle oder Musterlösung wählen"), QString(),
        de("Falldatei oder Musterlösung (*.txt *.tur *.TUR);;Alle Dateien (*)"));
}

QStringList QtPruefenDialogs::chooseMachineFiles(QWidget* parent) {
    return QFileDialog::getOpenFileNames(parent, de("Maschinen wählen"), QString(),
                                         de("Maschinen (*.tur *.TUR);;Alle Dateien (*)"));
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

ExportChoice QtPruefenDialogs::chooseExport(QWidget* parent) {
    const QString xlsx = de("Excel-Arbeitsmappe (*.xlsx)");
    const QString csv = de("CSV-Tabelle (*.csv)");
    const QString json = de("JSON (*.json)");
    const QString moodle = de("Moodle-Bewertungstabelle, ausgefüllt (*.csv)");
    QString filter = xlsx;
    const QString path =
        QFileDialog::getSaveFileName(parent, de("Ergebnis exportieren"), QString(),
                                     xlsx + QStringLiteral(";;") + csv + QStringLiteral(";;") +
                                         json + QStringLiteral(";;") + moodle,
                                     &filter);
    ExportChoice choice;
    choice.path = path;
    choice.format = filter == csv      ? ExportFormat::Csv
                    : filter == json   ? ExportFormat::Json
                    : filter == moodle ? ExportFormat::Moodle
                                       : ExportFormat::Xlsx;
    return choice;
}

void QtPruefenDialogs::showProblem(QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, de("Bandomat – Prüfen"), text);
}

bool QtPruefenDialogs::startBandomat(const QStringList& arguments) {
    return QProcess::startDetached(bandomatProgram(), arguments);
}

QString bandomatProgram() {
    const QDir here(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {here.filePath(QStringLiteral("bandomat")),
                                     here.filePath(QStringLiteral("../bandomat"))}) {
        const QFileInfo info(candidate);
        if (info.isFile() && info.isExecutable()) {
            return info.canonicalFilePath();
        }
    }
    return QStringLiteral("bandomat");
}

} // namespace bandomat::pruefen
