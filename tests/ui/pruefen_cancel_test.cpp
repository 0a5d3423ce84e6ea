// A check in the checking window that would not end by itself (a model that never halts, a case
// of a trillion steps) is called off by "Abbrechen" or by closing the window: at once for the
// window, and the library's thread stops inside its long run. What was done before stays, and
// the exports of a check called off write what it checked.
#include "tests/support/file_fixtures.h"
#include "tests/ui/pruefen_fixture.h"
#include "ui/pruefen/check_runner.h"
#include "ui/pruefen/frm_pruefen.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

namespace {

using namespace pruefen_test;
using bandomat::pruefen::ExportFormat;
using bandomat::pruefen::waitForBackgroundRuns;

const QString kTests = QStringLiteral(BANDOMAT_CLI_TEST_DIR);

// A machine that counts on without repeating: it never halts and never cycles.
const QString kCounter = kTests + "/machines/zaehler.tur";

struct EndlessCheck {
    const char* name;
    bool model;          // the source is the counter as a model solution, else a case file
    bool closeTheWindow; // called off by closing the window, else by "Abbrechen"
};

const EndlessCheck kEndless[] = {
    {"AModelThatNeverHalts", true, false},
    {"ACaseOfATrillionSteps", false, false},
    {"AModelThatNeverHaltsAndTheWindowClosed", true, true},
    {"ACaseOfATrillionStepsAndTheWindowClosed", false, true},
};

class EndlessCheckCalledOff : public ::testing::TestWithParam<EndlessCheck> {
protected:
    void SetUp() override { window.setDialogs(&dialogs); }

    pruefen_test::FakePruefenDialogs dialogs;
    frmPruefen window;
    const bandomat::testing::TempFolder folder;
};

TEST_P(EndlessCheckCalledOff, StopsTheWindowAtOnceAndTheLibrarysRun) {
    const EndlessCheck& call = GetParam();
    if (call.model) {
        ASSERT_TRUE(window.setSource(kCounter));
        ASSERT_TRUE(window.setMachines({kTests + "/class/richtig.tur"}));
    } else {
        std::ofstream(folder.file("lang.txt")) << "1 -> hält nicht max 1000000000000\n";
        ASSERT_TRUE(window.setSource(QString::fromStdString(folder.file("lang.txt"))));
        ASSERT_TRUE(window.setMachines({kCounter}));
    }
    window.show();
    window.startCheck();
    ASSERT_TRUE(window.isChecking());
    QTest::qWait(200); // well into the long run
    ASSERT_TRUE(window.isChecking());
    if (call.closeTheWindow) {
        window.close();
    } else {
        QTest::mouseClick(window.cmdAbbrechen, Qt::LeftButton);
    }
    // For the window the check has ended with the click.
    EXPECT_FALSE(window.isChecking());
    EXPECT_EQ(window.lblStand->text(), QStringLiteral("Abgebrochen: 0 von 1 Dateien geprüft"));
    ASSERT_EQ(rowCount(window.grdErgebnis), 1);
    EXPECT_EQ(cellText(window.grdErgebnis, 0, window.grdErgebnis->scoreColumn()),
              QStringLiteral("nicht geprüft"));
    EXPECT_TRUE(window.cmdPruefen->isEnabled());
    EXPECT_TRUE(window.cmdExport->isEnabled());
    // The library's thread has stopped inside its run (it would run for hours otherwise).
    EXPECT_TRUE(waitForBackgroundRuns(std::chrono::seconds(10)));
}

INSTANTIATE_TEST_SUITE_P(Pruefen, EndlessCheckCalledOff, ::testing::ValuesIn(kEndless),
                         [](const ::testing::TestParamInfo<EndlessCheck>& p) {
                             return std::string(p.param.name);
                         });

// A window taken down during an endless check (without being closed first) stops it on its way.
TEST(PruefenTakenDown, AWindowDestroyedDuringACheckStopsItsThread) {
    ASSERT_TRUE(waitForBackgroundRuns(std::chrono::seconds(10))); // none left by others
    {
        frmPruefen window;
        FakePruefenDialogs dialogs;
        window.setDialogs(&dialogs);
        ASSERT_TRUE(window.setSource(kCounter));
        ASSERT_TRUE(window.setMachines({kTests + "/class/richtig.tur"}));
        window.startCheck();
        QTest::qWait(100);
        ASSERT_TRUE(window.isChecking());
    }
    EXPECT_TRUE(waitForBackgroundRuns(std::chrono::milliseconds(0)));
}

class PruefenCancel : public ::testing::Test {
protected:
    void SetUp() override { window.setDialogs(&dialogs); }

    pruefen_test::FakePruefenDialogs dialogs;
    frmPruefen window;
    const bandomat::testing::TempFolder folder;
};

// Two files checked, the counter still running when the check is called off: the exports
// write the two as checked and the counter as not checked, never as a result of its own.
TEST_F(PruefenCancel, AnExportAfterACancelWritesWhatWasChecked) {
    std::ofstream(folder.file("faelle.txt")) << "1 -> 10\n11 -> hält nicht max 1000000000000\n";
    ASSERT_TRUE(window.setSource(QString::fromStdString(folder.file("faelle.txt"))));
    ASSERT_TRUE(window.setMachines(
        {kTests + "/class/richtig.tur", kTests + "/class/falsch.tur", kCounter}));
    window.startCheck();
    ASSERT_TRUE(waitFor([&] { return window.lblStand->text().startsWith("2 von 3"); }))
        << window.lblStand->text().toStdString();
    QTest::mouseClick(window.cmdAbbrechen, Qt::LeftButton);
    ASSERT_FALSE(window.isChecking());
    EXPECT_EQ(rowOf(window.grdErgebnis, "richtig.tur"),
              (QStringList{"richtig.tur", "✓", "✗", "1 von 2"}));
    EXPECT_EQ(rowOf(window.grdErgebnis, "zaehler.tur"),
              (QStringList{"zaehler.tur", "", "", "nicht geprüft"}));

    const std::string csv = folder.file("klasse.csv");
    ASSERT_TRUE(window.exportResult(QString::fromStdString(csv), ExportFormat::Csv));
    const std::string written = readFile(csv);
    EXPECT_NE(written.find("richtig.tur;✓;✗;1 von 2;"), std::string::npos) << written;
    const std::size_t counter = written.find("zaehler.tur;");
    ASSERT_NE(counter, std::string::npos) << written;
    const std::string counterLine = written.substr(counter, written.find('\n', counter) - counter);
    EXPECT_NE(counterLine.find("nicht geprüft"), std::string::npos) << counterLine;
    EXPECT_TRUE(dialogs.problems.isEmpty()) << dialogs.problems.join('\n').toStdString();
    EXPECT_TRUE(waitForBackgroundRuns(std::chrono::seconds(10)));
}

} // namespace
