// What the checking window asks the user and the desktop: the files to check, where an export
// goes, the print preview, the file manager and starting the Bandomat window. Tests replace it
// with answers of their own.
#pragma once

#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <functional>

class QPrinter;
class QWidget;

namespace bandomat::pruefen {

// The formats of "Exportieren".
enum class ExportFormat { Xlsx, Csv, Json, Moodle };

class PruefenDialogs {
public:
    virtual ~PruefenDialogs() = default;
    // A case file (.txt, .cases) or a model solution (.tur); empty when cancelled.
    virtual QString chooseSource(QWidget* parent) = 0;
    // Machine files or Moodle's downloaded zip; empty when cancelled.
    virtual QStringList chooseMachineFiles(QWidget* parent) = 0;
    // A folder of machine files (or Moodle's unpacked submissions); empty when cancelled.
    virtual QString chooseMachineFolder(QWidget* parent) = 0;
    // Moodle's downloaded grading sheet; empty when cancelled.
    virtual QString chooseGradingSheet(QWidget* parent) = 0;
    // Where an export in `format` is written, `suggested` offered; empty when cancelled.
    virtual QString chooseExportFile(QWidget* parent, ExportFormat format,
                                     const QString& suggested) = 0;
    virtual void showProblem(QWidget* parent, const QString& text) = 0;
    // Starts the Bandomat window with these arguments; false when it cannot be started.
    virtual bool startBandomat(const QStringList& arguments) = 0;
    // Opens a folder in the desktop's file manager; false when it cannot be opened.
    virtual bool showFolder(const QString& folder) = 0;
    // The print preview of pages laid out as `layout`; `print` paints them on the printer the
    // user prints to (a PDF file among them).
    virtual void printPreview(QWidget* parent, const QPageLayout& layout,
                              const std::function<void(QPrinter* printer)>& print) = 0;
};

// The real dialogs in German, the desktop and the real program beside this one.
class QtPruefenDialogs final : public PruefenDialogs {
public:
    QString chooseSource(QWidget* parent) override;
    QStringList chooseMachineFiles(QWidget* parent) override;
    QString chooseMachineFolder(QWidget* parent) override;
    QString chooseGradingSheet(QWidget* parent) override;
    QString chooseExportFile(QWidget* parent, ExportFormat format,
                             const QString& suggested) override;
    void showProblem(QWidget* parent, const QString& text) override;
    bool startBandomat(const QStringList& arguments) override;
    bool showFolder(const QString& folder) override;
    void printPreview(QWidget* parent, const QPageLayout& layout,
                      const std::function<void(QPrinter* printer)>& print) override;
};

// The Bandomat program: beside this one (installed), one folder up (the build tree), else the
// one on PATH.
QString bandomatProgram();

} // namespace bandomat::pruefen
