// The checking window's result is the check it made: a choice changed after a check clears the
// grid, no cell of the old grid reaches past the new choice, and the exports write only what a
// check gave.
#include "files/machine_conversion.h"
#include "files/tur_writer.h"
#include "tests/support/file_fixtures.h"
#include "tests/support/rules.h"
#include "tests/ui/pruefen_fixture.h"
#include "ui/pruefen/frm_pruefen.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace pruefen_test;
using bandomat::pruefen::ExportFormat;

const QString kClass = QStringLiteral(BANDOMAT_CLI_TEST_DIR "/class");

struct NewChoice {
    const char* name;
    // Changes the window's choice to a smaller one; the grid then has `rows` rows and `columns`
    // columns after the next check.
    bool (*choose)(frmPruefen& window, const QString& oneCase);
    int rows;
    int columns;
};

const NewChoice kNewChoices[] = {
    {"FewerCases", [](frmPruefen& w, const QString& oneCase) { return w.setSource(oneCase); }, 4,
     3},
    {"FewerMachines",
     [](frmPruefen& w, const QString&) { return w.setMachines({kClass + "/falsch.tur"}); }, 1, 7},
    {"AModelInsteadOfCases",
     [](frmPruefen& w, const QString&) { return w.setSource(kClass + "/richtig.tur"); }, 4, 4},
};

class ChoiceAfterACheck : public ::testing::TestWithParam<NewChoice> {
protected:
    void SetUp() override {
        window.setDialogs(&dialogs);
        window.resize(900, 600);
        window.show();
        std::ofstream(folder.file("ein_fall.txt")) << "1 -> 10\n";
    }

    pruefen_test::FakePruefenDialogs dialogs;
    frmPruefen window;
    const bandomat::testing::TempFolder folder;
};

TEST_P(ChoiceAfterACheck, ClearsTheGridAndOldCellsReachNothing) {
    ASSERT_TRUE(window.setSource(kClass + "/faelle.txt"));
    ASSERT_TRUE(window.setMachines({kClass}));
    window.startCheck();
    ASSERT_TRUE(waitFor([&] { return !window.isChecking(); }));
    // The last case of the last file: past the end of every smaller choice.
    const int lastRow = rowCount(window.grdErgebnis) - 1;
    const QRect oldCell = window.grdErgebnis->visualRect(
        window.grdErgebnis->model()->index(lastRow, columnCount(window.grdErgebnis) - 2));
    selectCell(window.grdErgebnis, lastRow, columnCount(window.grdErgebnis) - 2);
    ASSERT_FALSE(window.txtDetail->toPlainText().isEmpty());

    ASSERT_TRUE(GetParam().choose(window, QString::fromStdString(folder.file("ein_fall.txt"))));
    EXPECT_EQ(rowCount(window.grdErgebnis), 0);
    EXPECT_TRUE(window.txtDetail->toPlainText().isEmpty());
    EXPECT_FALSE(window.cmdExport->isEnabled());
    EXPECT_FALSE(window.cmdImBandomat->isEnabled());
    EXPECT_TRUE(window.bandomatArguments().isEmpty());
    // A click where the old cell was, and the keys that walk the grid.
    QTest::mouseClick(window.grdErgebnis->viewport(), Qt::LeftButton, {}, oldCell.center());
    QTest::keyClick(window.grdErgebnis, Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(window.txtDetail->toPlainText().isEmpty());
    EXPECT_TRUE(window.bandomatArguments().isEmpty());
    // Nothing to export until the new choice is checked.
    const std::string csv = folder.file("vorher.csv");
    EXPECT_FALSE(window.exportResult(QString::fromStdString(csv), ExportFormat::Csv));
    EXPECT_FALSE(fs::exists(csv));

    window.startCheck();
    ASSERT_TRUE(waitFor([&] { return !window.isChecking(); }));
    EXPECT_EQ(rowCount(window.grdErgebnis), GetParam().rows);
    EXPECT_EQ(columnCount(window.grdErgebnis), GetParam().columns);
    // Every cell of the new grid, clicked: its detail names a file of the new check.
    for (int r = 0; r < rowCount(window.grdErgebnis); ++r) {
        for (int c = 0; c < columnCount(window.grdErgebnis); ++c) {
            selectCell(window.grdErgebnis, r, c);
            EXPECT_TRUE(window.txtDetail->toPlainText().startsWith(QStringLiteral("Datei: ")));
        }
    }
    EXPECT_TRUE(dialogs.problems.isEmpty()) << dialogs.problems.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Pruefen, ChoiceAfterACheck, ::testing::ValuesIn(kNewChoices),
                         [](const ::testing::TestParamInfo<NewChoice>& p) {
                             return std::string(p.param.name);
                         });

class PruefenSnapshot : public ::testing::Test {
protected:
    void SetUp() override { window.setDialogs(&dialogs); }

    pruefen_test::FakePruefenDialogs dialogs;
    frmPruefen window;
    const bandomat::testing::TempFolder folder;
};

// An export writes the check that was made, whatever was chosen after it and given up again:
// a failed choice keeps the grid and its export.
TEST_F(PruefenSnapshot, AFailedChoiceKeepsTheCheckAndItsExport) {
    ASSERT_TRUE(window.setSource(kClass + "/faelle.txt"));
    ASSERT_TRUE(window.setMachines({kClass + "/richtig.tur", kClass + "/falsch.tur"}));
    window.startCheck();
    ASSERT_TRUE(waitFor([&] { return !window.isChecking(); }));
    EXPECT_FALSE(window.setSource(kClass + "/kaputt.tur"));
    EXPECT_FALSE(window.setMachines({QString::fromStdString(folder.path())})); // holds none
    ASSERT_EQ(rowCount(window.grdErgebnis), 2);
    const std::string csv = folder.file("klasse.csv");
    ASSERT_TRUE(window.exportResult(QString::fromStdString(csv), ExportFormat::Csv));
    const std::string written = readFile(csv);
    EXPECT_NE(written.find("richtig.tur;✓;✓;✓;✓;✗;4 von 5;"), std::string::npos) << written;
    EXPECT_EQ(written.find("endlos.tur"), std::string::npos) << written;
}

// A model that ends with a "Stop: " line on every word compares nothing: the window says so and
// writes no export, which would grade every pupil 0.
TEST_F(PruefenSnapshot, AComparisonOfNoWordIsNamedAndWritesNothing) {
    bandomat::Machine stops;
    for (int p = 0; p < 3; ++p) {
        test_support::setRule(stops, 1, p, "X", "S"); // "X" is no symbol
    }
    ASSERT_TRUE(bandomat::writeMachineFile(folder.file("stop.tur"), bandomat::machineFileOf(stops),
                                           nullptr));
    ASSERT_TRUE(window.setSource(QString::fromStdString(folder.file("stop.tur"))));
    ASSERT_TRUE(window.setMachines({kClass + "/richtig.tur"}));
    window.spnWortlaenge->setValue(2);
    window.startCheck();
    ASSERT_TRUE(waitFor([&] { return !window.isChecking(); }));
    ASSERT_EQ(dialogs.problems.size(), 1);
    EXPECT_TRUE(dialogs.problems.front().startsWith(QStringLiteral("Kein Wort verglichen")))
        << dialogs.problems.front().toStdString();
    for (const ExportFormat format : {ExportFormat::Csv, ExportFormat::Json, ExportFormat::Xlsx}) {
        const std::string file = folder.file("bericht");
        EXPECT_FALSE(window.exportResult(QString::fromStdString(file), format));
        EXPECT_FALSE(fs::exists(file));
    }
}

} // namespace
