// What the checking window asks the user and the desktop: the files to check, where an export
// goes, and starting the Bandomat window. Tests replace it with answers of their own.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace bandomat::pruefen {

// The formats of "Exportieren…".
enum class ExportFormat { Xlsx, Csv, Json, Moodle };

struct ExportChoice {
    QString path; // empty: cancelled
    ExportFormat format = ExportFormat::Xlsx;
};

class PruefenDialogs {
public:
    virtual ~PruefenDialogs() = default;
    // A case file (.txt) or a model solution (.tur); empty when cancelled.
    virtual QString chooseSource(QWidget* parent) = 0;
    // Machine files; empty when cancelled.
    virtual QStringList chooseMachineFiles(QWidget* parent) = 0;
    // A folder of machine files (or Moodle's unpacked submissions); empty when cancelled.
    virtual QString chooseMachineFolder(QWidget* parent) = 0;
    // Moodle's downloaded grading sheet; empty when cancelled.
    virtual QString chooseGradingSheet(QWidget* parent) = 0;
    virtual ExportChoice chooseExport(QWidget* parent) = 0;
    virtual void showProblem(QWidget* parent, const QString& text) = 0;
    // Starts the Bandomat window with these arguments; false when it cannot be started.
    virtual bool startBandomat(const QStringList& arguments) = 0;
};

// The real dialogs in German and the real program beside this one.
class QtPruefenDialogs final : public PruefenDialogs {
public:
    QString chooseSource(QWidget* parent) override;
    QStringList chooseMachineFiles(QWidget* parent) override;
    QString chooseMachineFolder(QWidget* parent) override;
    QString chooseGradingSheet(QWidget* parent) override;
    ExportChoice chooseExport(QWidget* parent) override;
    void showProblem(QWidget* parent, const QString& text) override;
    bool startBandomat(const QStringList& arguments) override;
};

// The Bandomat program: beside this one (installed), one folder up (the build tree), else the
// one on PATH.
QString bandomatProgram();

} // namespace bandomat::pruefen
