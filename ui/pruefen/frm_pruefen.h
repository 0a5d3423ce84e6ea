// frmPruefen, the window "Bandomat – Prüfen": a class's machine files checked against a case
// file or compared with a model solution, in the background across the cores, the results in a
// grid as they come, a selected cell's case with its protocol, the pupil's machine opened in
// the Bandomat window on that case's word, and the exports. The checking itself is the
// checking library's (grading/); this window only shows it.
#pragma once

#include "core/machine.h"
#include "files/cases_reader.h"
#include "grading/class_check.h"
#include "grading/model_compare.h"
#include "ui/pruefen/pruefen_dialogs.h"

#include <QWidget>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QThread;
class QTimer;

class frmPruefen : public QWidget {
    Q_OBJECT

public:
    explicit frmPruefen(QWidget* parent = nullptr);
    ~frmPruefen() override; // calls off a running check and waits for it

    // The dialogs and the Bandomat start the window asks; nullptr puts the real ones back.
    void setDialogs(bandomat::pruefen::PruefenDialogs* dialogs);

    // A case file or (a .tur file) a model solution; a file that cannot be read is reported in
    // a message and the earlier choice stays. True when it was taken.
    bool setSource(const QString& path);
    // Machine files and folders (a folder: its .tur files and Moodle's submission folders).
    // False, with a message, when a folder holds none.
    bool setMachines(const QStringList& paths);

    // "Prüfen": starts the check in the background; nothing when a choice is missing.
    void startCheck();
    // "Abbrechen": no further file is begun; what is done stays in the grid.
    void cancelCheck();
    bool isChecking() const { return worker_ != nullptr; }

    // Writes the finished result; false (with a message) when it could not be written.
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
    QPushButton* cmdExport = nullptr;     // "Exportieren…"
    QLabel* lblQuelle = nullptr;          // the case file or model chosen
    QLabel* lblMaschinen = nullptr;       // how many machine files
    QLabel* lblStand = nullptr;           // how far the check is
    QLabel* lblLegende = nullptr;
    QProgressBar* prgFortschritt = nullptr;
    QTableWidget* grdErgebnis = nullptr;
    QPlainTextEdit* txtDetail = nullptr;

signals:
    // The check has ended, finished or called off; the grid is complete.
    void checkEnded();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildControls();
    void updateButtons();
    void chooseSource();
    void chooseMachineFiles();
    void chooseMachineFolder();
    void openInBandomat();
    void exportChosen();

    // The grid: one row per file, set up when a check starts and filled as files arrive.
    void prepareGrid();
    void showFile(std::size_t index);
    // Takes what the check's threads have handed over into the grid, in one batch.
    void takeArrived();
    void checkFinished(quint64 run);
    void showDetail();
    // The file index of a grid row (the grid may be sorted).
    std::size_t fileOfRow(int row) const;

    bandomat::pruefen::QtPruefenDialogs qtDialogs_;
    bandomat::pruefen::PruefenDialogs* dialogs_ = &qtDialogs_;

    // The choice.
    QString sourcePath_;
    std::optional<bandomat::Machine> model_; // set for a model solution
    std::vector<bandomat::TestCase> cases_;  // otherwise the cases
    std::vector<std::string> machinePaths_;

    // The run: its number (results of an earlier one are dropped), the results so far.
    quint64 run_ = 0;
    QThread* worker_ = nullptr;
    std::shared_ptr<std::atomic<bool>> cancelled_;
    bool comparing_ = false; // the run compares with a model
    bool finished_ = false;  // a run ended and its result is complete
    bandomat::grading::ClassCheck check_;
    bandomat::grading::ModelComparison comparison_;
    std::vector<bool> arrived_;
    std::size_t arrivedCount_ = 0;
    // What the check's threads hand over, taken into the grid every few milliseconds, so that
    // a class of thousands of files never floods the window's event loop.
    std::mutex handedOverGuard_;
    std::vector<std::pair<std::size_t, bandomat::grading::FileOutcome>> handedOverFiles_;
    std::vector<std::pair<std::size_t, bandomat::grading::MachineComparison>> handedOverMachines_;
    QTimer* takeTimer_ = nullptr;
};
