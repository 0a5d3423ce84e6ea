// What the tests of the checking window share: its dialogs answered by the test, waiting for a
// check, and the grid read by its cells' texts and colours as a user sees them.
#pragma once

#include "ui/pruefen/frm_pruefen.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPageLayout>
#include <QPrinter>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace pruefen_test {

// Forgets what an earlier test left remembered.
inline void forgetSettings() {
    QSettings(QStringLiteral("bandomat"), QStringLiteral("bandomat-pruefen")).clear();
}

// What the window remembers between starts goes to a folder of the test program's own, never
// to the user's settings; each test begins with none.
class IsolatedSettings final : public ::testing::Environment {
public:
    void SetUp() override {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path());
        class ForgetBeforeEachTest final : public ::testing::EmptyTestEventListener {
            void OnTestStart(const ::testing::TestInfo&) override { forgetSettings(); }
        };
        ::testing::UnitTest::GetInstance()->listeners().Append(new ForgetBeforeEachTest);
    }

private:
    QTemporaryDir folder_;
};

inline ::testing::Environment* const kIsolatedSettings =
    ::testing::AddGlobalTestEnvironment(new IsolatedSettings);

class FakePruefenDialogs final : public bandomat::pruefen::PruefenDialogs {
public:
    QString source;
    QStringList machineFiles;
    QString folder;
    QString sheet;
    QString exportFile; // the answer of the export's file dialog
    QStringList asked;  // "Bewertungstabelle", "Export NAME" in the order asked
    QStringList problems;
    QList<QStringList> started;
    QStringList shownFolders;
    QString printTo; // the PDF file the print preview prints to
    QPageLayout printedLayout;

    QString chooseSource(QWidget*) override { return source; }
    QStringList chooseMachineFiles(QWidget*) override { return machineFiles; }
    QString chooseMachineFolder(QWidget*) override { return folder; }
    QString chooseGradingSheet(QWidget*) override {
        asked << QStringLiteral("Bewertungstabelle");
        return sheet;
    }
    QString chooseExportFile(QWidget*, bandomat::pruefen::ExportFormat,
                             const QString& suggested) override {
        asked << QStringLiteral("Export ") + suggested;
        return exportFile;
    }
    void showProblem(QWidget*, const QString& text) override { problems << text; }
    bool startBandomat(const QStringList& arguments) override {
        started << arguments;
        return true;
    }
    bool showFolder(const QString& shown) override {
        shownFolders << shown;
        return true;
    }
    void printPreview(QWidget*, const QPageLayout& layout,
                      const std::function<void(QPrinter*)>& print) override {
        printedLayout = layout;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printTo);
        printer.setPageLayout(layout);
        print(&printer);
    }
};

// Lets the event loop run until `done` holds, at most `ms` milliseconds.
inline bool waitFor(const std::function<bool()>& done, int ms = 20000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return done();
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline int rowCount(const QTableView* grid) {
    return grid->model()->rowCount();
}

inline int columnCount(const QTableView* grid) {
    return grid->model()->columnCount();
}

inline QString cellText(const QTableView* grid, int row, int column) {
    return grid->model()->index(row, column).data().toString();
}

inline QColor cellColour(const QTableView* grid, int row, int column) {
    return grid->model()->index(row, column).data(Qt::BackgroundRole).value<QBrush>().color();
}

inline QString headerText(const QTableView* grid, int column, int role = Qt::DisplayRole) {
    return grid->model()->headerData(column, Qt::Horizontal, role).toString();
}

// The texts of a grid row, by the name in its first column; empty when there is none.
inline QStringList rowOf(const QTableView* grid, const QString& name) {
    for (int r = 0; r < rowCount(grid); ++r) {
        if (cellText(grid, r, 0) == name) {
            QStringList texts;
            for (int c = 0; c < columnCount(grid); ++c) {
                texts << cellText(grid, r, c);
            }
            return texts;
        }
    }
    return {};
}

inline int rowNamed(const QTableView* grid, const QString& name) {
    for (int r = 0; r < rowCount(grid); ++r) {
        if (cellText(grid, r, 0) == name) {
            return r;
        }
    }
    return -1;
}

// Makes a cell the current one, as a click or the arrow keys do.
inline void selectCell(QTableView* grid, int row, int column) {
    grid->setCurrentIndex(grid->model()->index(row, column));
}

} // namespace pruefen_test
