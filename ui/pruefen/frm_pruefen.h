// frmPruefen, the window "Bandomat – Prüfen": a class's machine files checked against a case
// file or compared with a model solution, in the background across the cores, the results in a
// grid as they come, a selected cell's case with its protocol, the pupil's machine opened in
// the Bandomat window on that case's word, and the exports. The checking itself is the
// checking library's (grading/), run by a CheckRunner; each check is one CheckSnapshot, which
// the grid (a ResultsModel over it), the detail, "Im Bandomat öffnen" and the exports read. A
// new choice of cases, model or machines clears the grid.
#pragma once

#include "core/machine.h"
#include "files/cases_reader.h"
#include "ui/pruefen/check_snapshot.h"
#include "ui/pruefen/pruefen_dialogs.h"
#include "ui/pruefen/results_grid.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableView;
class QTemporaryDir;

namespace bandomat::pruefen {
class CheckRunner;
class ResultsModel;
class ResultsSortModel;
} // namespace bandomat::pruefen

class frmPruefen : public QWidget {
    Q_OBJECT

public:
    explicit frmPruefen(QWidget* parent = nullptr);
    ~frmPruefen() override; // calls off a running check

    // The dialogs and the Bandomat start the window asks; nullptr puts the real ones back.
    void setDialogs(bandomat::pruefen::PruefenDialogs* dialogs);

    // A case file or (a .tur file) a model solution; a file that cannot be read is reported in
    // a message and the earlier choice stays. True when it was taken; a new choice clears the
    // grid. Nothing is taken while a check runs.
    bool setSource(const QString& path);
    // Machine files, folders and Moodle's zip (a folder: its .tur files and Moodle's submission
    // folders). False, with a message, when a folder holds none; otherwise as setSource.
    bool setMachines(const QStringList& paths);
    // The program's arguments: the first the cases or the model unless it is a folder or a zip
    // (then every argument is machines), the rest the machines; with both, the check starts.
    void openArguments(QStringList arguments);

    // "Prüfen": starts the check of the present choice (with the comparison's settings for a
    // model) in the background; nothing when a choice is missing or, with a message, when the
    // settings' symbols will not do.
    void startCheck();
    // "Abbrechen": at once; what is done stays in the grid, the rest is "nicht geprüft".
    void cancelCheck();
    bool isChecking() const;

    // Writes the finished result; false (with a message) when it could not be written, and
    // false when there is no ended check in the grid.
    bool exportResult(const QString& path, bandomat::pruefen::ExportFormat format,
                      const QString& gradingSheet = QString());

    // The arguments "Im Bandomat öffnen" gives the Bandomat window for the selected cell:
    // --tape WORT -- DATEI; empty when the cell has no machine and word.
    QStringList bandomatArguments() const;

    QPushButton* cmdFaelle = nullptr;     // "Fälle oder Musterlösung…"
    QPushButton* cmdMaschinen = nullptr;  // "Maschinen…", with the menu of the two below
    QAction* mnuDateien = nullptr;        // "Maschinendateien…"
    QAction* mnuOrdner = nullptr;         // "Ordner (auch Moodle-Abgaben)…"
    QPushButton* cmdPruefen = nullptr;    // "Prüfen"
    QPushButton* cmdAbbrechen = nullptr;  // "Abbrechen"
    QPushButton* cmdImBandomat = nullptr; // "Im Bandomat öffnen"
    QPushButton* cmdExport = nullptr;     // "Exportieren", with the menu of the four below
    QAction* mnuXlsx = nullptr;           // "Excel-Arbeitsmappe…"
    QAction* mnuCsv = nullptr;            // "CSV-Tabelle…"
    QAction* mnuJson = nullptr;           // "JSON…"
    QAction* mnuMoodle = nullptr;      // "Moodle-Bewertungstabelle ausfüllen…": the sheet first
    QPushButton* cmdDrucken = nullptr; // "Drucken…": the class overview, A4 landscape
    // "Vorhandene Bewertungen überschreiben": rows of Moodle's sheet that hold a grade get the
    // new one; off, they keep theirs.
    QCheckBox* chkUeberschreiben = nullptr;
    QPushButton* cmdDateiZeigen = nullptr; // "Datei zeigen": the selected file's folder
    QLabel* lblQuelle = nullptr;           // the case file or model chosen
    QLabel* lblMaschinen = nullptr;        // how many machine files
    QLabel* lblStand = nullptr;            // how far the check is
    QLabel* lblLegende = nullptr;          // the marks that occur in the grid
    QLabel* lblZusammenfassung = nullptr;  // under the grid: average, full marks, the rest
    QProgressBar* prgFortschritt = nullptr;
    // Over the shown check's ResultsModel, sortable; file name and score frozen at the left.
    bandomat::pruefen::ResultsGrid* grdErgebnis = nullptr;
    QPlainTextEdit* txtDetail = nullptr;

    // The comparison's settings, shown while a model solution is chosen and remembered between
    // starts; they take effect on the next "Prüfen".
    QWidget* fraVergleich = nullptr;
    QSpinBox* spnWortlaenge = nullptr;    // every word up to this length
    QLineEdit* txtZeichen = nullptr;      // the words' symbols; empty: the model's own
    QCheckBox* chkKopf = nullptr;         // the head's cell must agree too
    QSpinBox* spnSchrittgrenze = nullptr; // 0: "automatisch", the library's budget

signals:
    // The check has ended, finished or called off; the grid is complete.
    void checkEnded();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    // The size that shows the grid of a class of 30 where the screen has the room.
    void fitClassOf30();
    QWidget* buildSettings();
    // The settings remembered, with the model's own word length when none is.
    void loadSettings();
    void saveSettings() const;
    // The settings for the next comparison; nullopt, with a message, when the symbols will not do.
    std::optional<bandomat::pruefen::CompareSettings> chosenSettings();
    void updateButtons();
    void chooseSource();
    void chooseMachineFiles();
    void chooseMachineFolder();
    void openInBandomat();
    // A copy on the disk of a machine inside a zip, for the Bandomat window; empty (with a
    // message) when it cannot be made. The copies go when this window does.
    QString machineCopy(const std::string& path);
    // An export through the dialogs: for Moodle the downloaded sheet first, then where to.
    void exportAs(bandomat::pruefen::ExportFormat format);
    void printChosen();
    void showFileFolder();
    // The folder "Datei zeigen" opens for the selected row: the pupil's submission folder, else
    // the folder the file is in; empty for none.
    QString selectedFolder() const;

    // A new choice: the grid of an earlier check goes.
    void clearResult();
    void filesArrived(const std::vector<std::size_t>& files);
    // The legend and the summary line for what the grid shows now.
    void showTotals();
    void checkFinished();
    void showDetail();
    // The file index of a grid row (the grid may be sorted); nullopt for no row.
    std::optional<std::size_t> fileOfRow(int row) const;

    bandomat::pruefen::QtPruefenDialogs qtDialogs_;
    bandomat::pruefen::PruefenDialogs* dialogs_ = &qtDialogs_;

    // The choice for the next check.
    QString sourcePath_;
    std::optional<bandomat::Machine> model_; // set for a model solution
    std::vector<bandomat::TestCase> cases_;  // otherwise the cases
    std::vector<std::string> machinePaths_;
    std::vector<std::string> withoutMachine_; // submissions in which no machine was found
    std::shared_ptr<const bandomat::grading::UnpackedMachines> unpacked_;

    // The check shown in the grid (running or ended), and its run.
    std::shared_ptr<bandomat::pruefen::CheckSnapshot> snapshot_;
    bandomat::pruefen::CheckRunner* runner_ = nullptr;
    bandomat::pruefen::ResultsModel* results_ = nullptr;
    bandomat::pruefen::ResultsSortModel* sorted_ = nullptr;
    // The copies of machines inside zips opened in the Bandomat.
    std::unique_ptr<QTemporaryDir> copies_;
    int copyCount_ = 0;
};
