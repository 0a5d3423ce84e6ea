// The checking window's grid for a class: the window opens showing a class of 30, the file name
// and the score stay at the left while many cases scroll, columns fit their marks under the
// cases' words, and the legend and the summary line say what the grid holds. The program has
// one offscreen screen of 1920 x 1200, as a classroom's computer.
#include "tests/support/file_fixtures.h"
#include "tests/support/qt_application.h"
#include "tests/ui/pruefen_fixture.h"
#include "ui/pruefen/frm_pruefen.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace pruefen_test;

void useALargeScreen() {
    static QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString config = folder.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"screens": [
            {"name": "gross", "x": 0, "y": 0, "width": 1920, "height": 1200, "logicalDpi": 96}
        ]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
}
const auto* const kScreen = ::testing::AddGlobalTestEnvironment(
    new test_support::QtApplicationEnvironment("pruefen_grid_tests", useALargeScreen));

const std::string kClass = BANDOMAT_CLI_TEST_DIR "/class";

class PruefenGrid : public ::testing::Test {
protected:
    void SetUp() override { window.setDialogs(&dialogs); }

    // `files` pupils by turns right, wrong and cycling, and `cases` cases "n -> n + 1" in binary.
    void checkAClass(int files, int cases) {
        const char* kinds[] = {"richtig.tur", "falsch.tur", "endlos.tur"};
        fs::create_directory(folder.file("klasse"));
        for (int i = 0; i < files; ++i) {
            fs::copy_file(kClass + "/" + kinds[i % 3],
                          folder.file("klasse/schueler" + std::to_string(i + 1) + ".tur"));
        }
        std::ofstream list(folder.file("faelle.txt"));
        for (int n = 1; n <= cases; ++n) {
            list << binary(n) << " -> " << binary(n + 1) << "\n";
        }
        list.close();
        ASSERT_TRUE(window.setSource(QString::fromStdString(folder.file("faelle.txt"))));
        ASSERT_TRUE(window.setMachines({QString::fromStdString(folder.file("klasse"))}));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.startCheck();
        ASSERT_TRUE(waitFor([&] { return !window.isChecking(); }));
    }
    static std::string binary(int n) {
        std::string text;
        for (; n > 0; n /= 2) {
            text.insert(text.begin(), static_cast<char>('0' + n % 2));
        }
        return text;
    }

    FakePruefenDialogs dialogs;
    frmPruefen window;
    const bandomat::testing::TempFolder folder;
};

TEST_F(PruefenGrid, TheWindowOpensShowingAClassOf30) {
    checkAClass(30, 10);
    const QRect screen = window.screen()->availableGeometry();
    EXPECT_LE(window.frameGeometry().height(), screen.height());
    EXPECT_LE(window.frameGeometry().width(), screen.width());
    bandomat::pruefen::ResultsGrid* grid = window.grdErgebnis;
    ASSERT_EQ(rowCount(grid), 30);
    const QRect last = grid->visualRect(grid->model()->index(29, 1));
    EXPECT_GE(last.top(), 0);
    EXPECT_LE(last.bottom(), grid->viewport()->height()) << "the 30th row is cut off";
    EXPECT_EQ(grid->verticalScrollBar()->maximum(), 0);
}

TEST_F(PruefenGrid, NameAndScoreStayAtTheLeftWhileTheCasesScroll) {
    checkAClass(6, 60);
    bandomat::pruefen::ResultsGrid* grid = window.grdErgebnis;
    const int score = grid->scoreColumn();
    ASSERT_EQ(score, 61);
    EXPECT_EQ(headerText(grid, score), QStringLiteral("bestanden"));
    // The score beside the name.
    EXPECT_EQ(grid->horizontalHeader()->visualIndex(score), 1);
    ASSERT_GT(grid->horizontalScrollBar()->maximum(), 0) << "the cases do not scroll";
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());

    QTableView* frozen = grid->frozenColumns();
    ASSERT_TRUE(frozen->isVisible());
    EXPECT_EQ(frozen->geometry().left(), grid->frameWidth());
    EXPECT_EQ(frozen->width(), grid->columnWidth(0) + grid->columnWidth(score));
    for (int c = 0; c <= score; ++c) {
        EXPECT_EQ(frozen->isColumnHidden(c), c != 0 && c != score) << c;
    }
    // What the frozen part shows is the row's own name and score, also sorted.
    grid->sortByColumn(score, Qt::DescendingOrder);
    const QRect name = frozen->visualRect(frozen->model()->index(2, 0));
    QTest::mouseClick(frozen->viewport(), Qt::LeftButton, {}, name.center());
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_EQ(grid->currentIndex().column(), 0);
    EXPECT_TRUE(window.txtDetail->toPlainText().contains(cellText(grid, 2, 0)))
        << window.txtDetail->toPlainText().toStdString();
    EXPECT_EQ(frozen->visualRect(frozen->model()->index(0, score)).left(), grid->columnWidth(0));
    // A case reached by the keyboard to the left is not hidden under the frozen part.
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 60));
    for (int i = 0; i < 30; ++i) {
        QTest::keyClick(grid, Qt::Key_Left);
    }
    EXPECT_GE(grid->visualRect(grid->currentIndex()).left(), frozen->width());
}

TEST_F(PruefenGrid, ColumnsFitTheirMarksUnderTheCasesWords) {
    checkAClass(3, 20);
    bandomat::pruefen::ResultsGrid* grid = window.grdErgebnis;
    const QFontMetrics header(grid->horizontalHeader()->font());
    for (int c = 1; c <= 20; ++c) {
        // The case's word in full, the whole case as its tooltip.
        EXPECT_EQ(headerText(grid, c), QString::fromStdString(binary(c)));
        EXPECT_EQ(headerText(grid, c, Qt::ToolTipRole),
                  QString::fromStdString(binary(c) + " -> " + binary(c + 1)));
        EXPECT_GE(grid->columnWidth(c), header.horizontalAdvance(headerText(grid, c))) << c;
    }
    // As wide as what they show: a word of one digit gives a narrower column than one of five.
    EXPECT_LT(grid->columnWidth(1), grid->columnWidth(16));
    EXPECT_LT(grid->columnWidth(1), 60);
}

// The reason a file cannot be read spans the cases of its row, also after sorting.
TEST_F(PruefenGrid, AnUnreadableFilesReasonSpansItsRow) {
    ASSERT_TRUE(window.setSource(QString::fromStdString(kClass + "/faelle.txt")));
    ASSERT_TRUE(window.setMachines({QString::fromStdString(kClass)}));
    window.startCheck();
    ASSERT_TRUE(waitFor([&] { return !window.isChecking(); }));
    bandomat::pruefen::ResultsGrid* grid = window.grdErgebnis;
    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        grid->sortByColumn(0, order);
        for (int row = 0; row < rowCount(grid); ++row) {
            const bool broken = cellText(grid, row, 0) == QStringLiteral("kaputt.tur");
            EXPECT_EQ(grid->columnSpan(row, 1), broken ? 5 : 1) << row;
        }
    }
    // The reason does not widen the column it starts in, also in a comparison.
    EXPECT_LT(grid->columnWidth(1), 80);
    ASSERT_TRUE(window.setSource(QString::fromStdString(kClass + "/richtig.tur")));
    window.spnWortlaenge->setValue(2);
    window.startCheck();
    ASSERT_TRUE(waitFor([&] { return !window.isChecking(); }));
    EXPECT_EQ(grid->columnSpan(rowNamed(grid, "kaputt.tur"), 1), 2);
    EXPECT_LT(grid->columnWidth(1), 200);
}

// The frozen columns' header is the one a user sees and clicks: it sorts the grid.
TEST_F(PruefenGrid, AClickOnTheFrozenHeaderSorts) {
    checkAClass(6, 12);
    bandomat::pruefen::ResultsGrid* grid = window.grdErgebnis;
    QHeaderView* header = grid->frozenColumns()->horizontalHeader();
    const int score = grid->scoreColumn();
    const auto clickHeader = [&](int column) {
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    };
    const auto scores = [&] {
        QStringList texts;
        for (int r = 0; r < rowCount(grid); ++r) {
            texts << cellText(grid, r, score);
        }
        return texts;
    };
    clickHeader(score);
    EXPECT_EQ(scores(), (QStringList{"0 von 12", "0 von 12", "0 von 12", "0 von 12", "12 von 12",
                                     "12 von 12"}));
    clickHeader(score);
    EXPECT_EQ(scores().front(), QStringLiteral("12 von 12"));
    clickHeader(0);
    EXPECT_EQ(cellText(grid, 0, 0), QStringLiteral("schueler1.tur"));
    EXPECT_EQ(cellText(grid, 5, 0), QStringLiteral("schueler6.tur"));
}

// The legend shows only the marks the grid holds.
TEST_F(PruefenGrid, TheLegendShowsOnlyTheMarksThatOccur) {
    const struct {
        std::vector<std::string> files;
        const char* legend;
    } classes[] = {
        {{"richtig.tur"}, "✓ bestanden  ✗ falsches Ergebnis"},
        {{"endlos.tur"}, "✓ bestanden  ∞ hält nicht  ! Stop-Meldung"},
        {{"kaputt.tur"}, ""},
    };
    for (const auto& c : classes) {
        QStringList paths;
        for (const std::string& f : c.files) {
            paths << QString::fromStdString(kClass + "/" + f);
        }
        ASSERT_TRUE(window.setSource(QString::fromStdString(kClass + "/faelle.txt")));
        ASSERT_TRUE(window.setMachines(paths));
        window.startCheck();
        ASSERT_TRUE(waitFor([&] { return !window.isChecking(); }));
        EXPECT_EQ(window.lblLegende->text(), QString::fromUtf8(c.legend)) << c.files.front();
    }
}

TEST_F(PruefenGrid, TheSummaryLineSaysHowTheClassDid) {
    ASSERT_TRUE(window.setSource(QString::fromStdString(kClass + "/faelle.txt")));
    ASSERT_TRUE(window.setMachines({QString::fromStdString(kClass)}));
    window.startCheck();
    ASSERT_TRUE(waitFor([&] { return !window.isChecking(); }));
    // 4 + 1 + 0 + 0 of 5 cases passed.
    EXPECT_EQ(window.lblZusammenfassung->text(),
              QStringLiteral("Durchschnitt: 1,3 von 5 Fällen – volle Punktzahl: 0 von 4"));

    ASSERT_TRUE(window.setSource(QString::fromStdString(kClass + "/richtig.tur")));
    ASSERT_TRUE(window.setMachines({QString::fromStdString(kClass + "/richtig.tur"),
                                    QString::fromStdString(kClass + "/falsch.tur")}));
    EXPECT_TRUE(window.lblZusammenfassung->text().isEmpty()); // a new choice
    window.startCheck();
    ASSERT_TRUE(waitFor([&] { return !window.isChecking(); }));
    // Every word length counts the same: richtig.tur 1, falsch.tur 0.0667 (14 of the 32,767 words
    // up to length 14, as the command line's JSON gives its share).
    EXPECT_EQ(window.lblZusammenfassung->text(),
              QStringLiteral("Durchschnitt: 53 % (jede Wortlänge zählt gleich) – volle Punktzahl: "
                             "1 von 2"));
}

// Moodle's download with a pupil who handed in no machine: a row names the submission, the
// summary counts it and the export names it.
TEST_F(PruefenGrid, ASubmissionWithoutAMachineIsARowAndCounted) {
    const std::string download = folder.file("abgaben");
    fs::create_directories(download + "/Anna Berg_101_assignsubmission_file_");
    fs::create_directories(download + "/Carla Dorn_103_assignsubmission_file_");
    fs::copy_file(kClass + "/richtig.tur",
                  download + "/Anna Berg_101_assignsubmission_file_/a.tur");
    std::ofstream(download + "/Carla Dorn_103_assignsubmission_file_/notiz.txt") << "vergessen\n";
    ASSERT_TRUE(window.setSource(QString::fromStdString(kClass + "/faelle.txt")));
    ASSERT_TRUE(window.setMachines({QString::fromStdString(download)}));
    window.startCheck();
    ASSERT_TRUE(waitFor([&] { return !window.isChecking(); }));
    EXPECT_EQ(window.lblZusammenfassung->text(),
              QStringLiteral("Durchschnitt: 4,0 von 5 Fällen – volle Punktzahl: 0 von 1 – ohne "
                             "Maschine: 1"));
    bandomat::pruefen::ResultsGrid* grid = window.grdErgebnis;
    ASSERT_EQ(rowCount(grid), 2);
    EXPECT_EQ(
        rowOf(grid, "Carla Dorn"),
        (QStringList{"Carla Dorn", "keine Maschine gefunden: notiz.txt", "", "", "", "", ""}));
    selectCell(grid, rowNamed(grid, "Carla Dorn"), 1);
    EXPECT_TRUE(window.txtDetail->toPlainText().endsWith("keine Maschine gefunden: notiz.txt"))
        << window.txtDetail->toPlainText().toStdString();
    EXPECT_FALSE(window.cmdImBandomat->isEnabled());
    grid->sortByColumn(0, Qt::AscendingOrder);
    EXPECT_EQ(cellText(grid, 1, 0), QStringLiteral("Carla Dorn"));

    const std::string json = folder.file("klasse.json");
    ASSERT_TRUE(
        window.exportResult(QString::fromStdString(json), bandomat::pruefen::ExportFormat::Json));
    EXPECT_NE(readFile(json).find("notiz.txt"), std::string::npos) << readFile(json);
}

} // namespace
