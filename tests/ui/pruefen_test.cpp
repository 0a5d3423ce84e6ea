// The checking window frmPruefen on its real widgets: a class checked with a case file and
// compared with a model, the grid's marks, colours and totals, a cell's detail, sorting, a check
// called off, the exports read back and "Im Bandomat öffnen" through the dialogs' seam.
#include "tests/support/file_fixtures.h"
#include "tests/ui/pruefen_fixture.h"
#include "ui/pruefen/frm_pruefen.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace pruefen_test;
using bandomat::pruefen::ExportFormat;

// Drives a real frmPruefen from the choice of its inputs to its exports and reads the outcome from
// its widgets. A test first puts the answers into dialogs (source, folder, machineFiles, sheet,
// exportFile), then clicks or triggers the control that asks for them. A check goes on after the
// call that started it, so a test waits until isChecking() is false before it reads the final
// grid. Messages gather in dialogs.problems and launches in dialogs.started. Googletest builds the
// fixture anew for each test, so window and dialogs carry nothing over, while the files under
// kClass are shared and only read; tests that need other files make them in a TempFolder.
const QString kClass = QStringLiteral(BANDOMAT_CLI_TEST_DIR "/class");

class Pruefen : public ::testing::Test {
protected:
    // The fake dialogs must be in place before the first click, as the buttons take their answers
    // from them.
    void SetUp() override { window.setDialogs(&dialogs); }

    // Chooses through the buttons, as a user would, and presses "Prüfen".
    void checkThroughTheButtons(const QString& source, const QString& folder) {
        // The answers come before the click, because the window asks for them while it handles the
        // click.
        dialogs.source = source;
        dialogs.folder = folder;
        QTest::mouseClick(window.cmdFaelle, Qt::LeftButton);
        // Triggering the action runs its slot without opening the button's popup menu.
        window.mnuOrdner->trigger(); // "Maschinen…", then its "Ordner…"
        // With both choices made the button must be enabled. A click on a disabled button does
        // nothing, and the wait below would then end at once, with no check made.
        ASSERT_TRUE(window.cmdPruefen->isEnabled());
        QTest::mouseClick(window.cmdPruefen, Qt::LeftButton);
        // A failed ASSERT leaves only this helper, not the test that called it. The caller goes on
        // with whatever grid there is, so a failure here can bring further ones after it.
        ASSERT_TRUE(waitFor([&] { return !window.isChecking(); }));
    }

    // Declared before window and so destroyed after it: the window is given a pointer to this
    // object and must not outlive it.
    FakePruefenDialogs dialogs;
    frmPruefen window;
};

TEST_F(Pruefen, AClassWithACaseFileGivesTheGridOfTheCommandLine) {
    EXPECT_EQ(window.objectName(), QStringLiteral("frmPruefen"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Bandomat – Prüfen"));
    checkThroughTheButtons(kClass + "/faelle.txt", kClass);
    const QTableView* grid = window.grdErgebnis;
    // One row for each machine file in the folder; the unreadable kaputt.tur keeps its row as
    // well.
    ASSERT_EQ(rowCount(grid), 4);
    // Seven columns: the file name, one for each of the five cases, and the score. Case n
    // therefore stands in column n, and the score in column 6.
    ASSERT_EQ(columnCount(grid), 7);
    EXPECT_EQ(headerText(grid, 6), QStringLiteral("bestanden"));
    EXPECT_EQ(rowOf(grid, "richtig.tur"),
              (QStringList{"richtig.tur", "✓", "✓", "✓", "✓", "✗", "4 von 5"}));
    // Only a ✓ counts towards the score: one ✓ beside "!" and three "∞" gives 1 von 5.
    EXPECT_EQ(rowOf(grid, "endlos.tur"),
              (QStringList{"endlos.tur", "!", "∞", "∞", "∞", "✓", "1 von 5"}));
    const QStringList broken = rowOf(grid, "kaputt.tur");
    ASSERT_EQ(broken.size(), 7);
    // A file that cannot be read has its reason in the first case column, and it is still scored
    // out of all five cases.
    EXPECT_TRUE(broken[1].startsWith(QStringLiteral("Die Datei lässt sich nicht lesen")))
        << broken[1].toStdString();
    EXPECT_EQ(broken[6], QStringLiteral("0 von 5"));
    const int richtig = rowNamed(grid, "richtig.tur");
    // Green for the passed case 1 and red for the failed case 5 of the same row, so the colour
    // goes with the cell and not with the file.
    EXPECT_EQ(cellColour(grid, richtig, 1), QColor(0xC6, 0xEF, 0xCE));
    EXPECT_EQ(cellColour(grid, richtig, 5), QColor(0xFF, 0xC7, 0xCE));
    // Progress counts files, not cases, and the unreadable file counts as done: 4, not 3.
    EXPECT_EQ(window.prgFortschritt->value(), 4);
    EXPECT_EQ(window.lblStand->text(), QStringLiteral("Fertig: 4 Dateien geprüft"));
    EXPECT_TRUE(window.cmdExport->isEnabled());
    EXPECT_TRUE(dialogs.problems.isEmpty()) << dialogs.problems.join('\n').toStdString();
}

TEST_F(Pruefen, ACellShowsItsCaseWithTheProtocolAndOpensInBandomat) {
    checkThroughTheButtons(kClass + "/faelle.txt", kClass);
    const int richtig = rowNamed(window.grdErgebnis, "richtig.tur");
    // Column 5 is case 5, the one richtig.tur fails: the case wants 11 not to halt, but the
    // machine halts with 100. Its detail thus has both an expectation and a differing result to
    // show. The case's number and its line in the file differ, 5 and 8.
    selectCell(window.grdErgebnis, richtig, 5);
    const QString detail = window.txtDetail->toPlainText();
    for (const char* piece :
         {"Fall 5: 11 -> hält nicht (Zeile 8)\n", "Erwartet: hält nicht\n",
          "Erhalten: 100, Kopf auf Feld 49\n", "nicht bestanden: hält, soll aber nicht halten\n",
          "Protokoll:\n", "Schritt Nr. 1\n", "Maschine geht in den Haltezustand!"}) {
        EXPECT_TRUE(detail.contains(QString::fromUtf8(piece))) << piece << "\n"
                                                               << detail.toStdString();
    }
    ASSERT_TRUE(window.cmdImBandomat->isEnabled());
    QTest::mouseClick(window.cmdImBandomat, Qt::LeftButton);
    ASSERT_EQ(dialogs.started.size(), 1);
    // The tape is the selected case's input. The "--" ends the options, so a path that begins with
    // a dash is not taken for one, and the absolute path holds whatever folder the started program
    // runs in.
    EXPECT_EQ(
        dialogs.started.front(),
        (QStringList{"--tape", "11", "--", QFileInfo(kClass + "/richtig.tur").absoluteFilePath()}));

    // The unreadable file: its reason, and nothing to open.
    selectCell(window.grdErgebnis, rowNamed(window.grdErgebnis, "kaputt.tur"), 2);
    // The reason stands in column 1 of the grid, yet the detail gives it for the cell beside it
    // too.
    EXPECT_TRUE(window.txtDetail->toPlainText().contains(
        QStringLiteral("Die Datei lässt sich nicht lesen")));
    EXPECT_FALSE(window.cmdImBandomat->isEnabled());
}

TEST_F(Pruefen, SortsByNameAndByScore) {
    checkThroughTheButtons(kClass + "/faelle.txt", kClass);
    QTableView* grid = window.grdErgebnis;
    // Column 6 holds the score: 4 von 5 comes before 1 von 5.
    grid->sortByColumn(6, Qt::DescendingOrder);
    EXPECT_EQ(cellText(grid, 0, 0), QStringLiteral("richtig.tur"));
    EXPECT_EQ(cellText(grid, 1, 0), QStringLiteral("endlos.tur"));
    grid->sortByColumn(0, Qt::AscendingOrder);
    EXPECT_EQ(cellText(grid, 0, 0), QStringLiteral("endlos.tur"));
    // By name the class reads endlos, falsch, kaputt, richtig, so richtig.tur is the last of rows
    // 0 to 3.
    EXPECT_EQ(cellText(grid, 3, 0), QStringLiteral("richtig.tur"));
    grid->sortByColumn(0, Qt::DescendingOrder);
    EXPECT_EQ(cellText(grid, 0, 0), QStringLiteral("richtig.tur"));
    grid->sortByColumn(0, Qt::AscendingOrder);
    // After sorting a cell still shows its own file's case.
    selectCell(grid, 3, 1);
    // Row 3 is a place in the sorted view. A detail looked up by the unsorted row could show
    // another file's case, so the file's path is what is tested.
    EXPECT_TRUE(window.txtDetail->toPlainText().contains(
        "Datei: " + QFileInfo(kClass + "/richtig.tur").filePath()))
        << window.txtDetail->toPlainText().toStdString();
}

// Names sort as a German file manager shows them: case ignored, Ö with O.
TEST_F(Pruefen, NamesSortAsAGermanFileManagerShowsThem) {
    const bandomat::testing::TempFolder folder;
    // Plain byte order would give Zoe, oskar, Ömer, the exact reverse of what is expected below.
    // With case ignored and Ö read as O, m comes before s and both before Z: Ömer, oskar, Zoe. The
    // files are copies of one machine, so only their names tell them apart.
    for (const char* name : {"Zoe.tur", "oskar.tur", "Ömer.tur"}) {
        fs::copy_file(BANDOMAT_CLI_TEST_DIR "/class/richtig.tur", folder.file(name));
    }
    checkThroughTheButtons(kClass + "/faelle.txt", QString::fromStdString(folder.path()));
    QTableView* grid = window.grdErgebnis;
    // Sorting the other way first makes the ascending order the work of the second sort, not of
    // the order in which the files came in.
    grid->sortByColumn(0, Qt::DescendingOrder);
    grid->sortByColumn(0, Qt::AscendingOrder);
    ASSERT_EQ(rowCount(grid), 3);
    EXPECT_EQ(cellText(grid, 0, 0), QStringLiteral("Ömer.tur"));
    EXPECT_EQ(cellText(grid, 1, 0), QStringLiteral("oskar.tur"));
    EXPECT_EQ(cellText(grid, 2, 0), QStringLiteral("Zoe.tur"));
}

TEST_F(Pruefen, AModelSolutionGivesAgreedWordsAndTheShortestCounterexample) {
    // The model is among the machines too, so one row compares it with itself. These files are
    // picked through mnuDateien, not through the folder choice that the helper uses.
    dialogs.machineFiles = {kClass + "/richtig.tur", kClass + "/falsch.tur"};
    dialogs.source = kClass + "/richtig.tur";
    QTest::mouseClick(window.cmdFaelle, Qt::LeftButton);
    window.mnuDateien->trigger();
    QTest::mouseClick(window.cmdPruefen, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !window.isChecking(); }));
    const QTableView* grid = window.grdErgebnis;
    // With a model the columns are the name, a number of words, the shortest counterexample and
    // the score, however many words are compared.
    ASSERT_EQ(columnCount(grid), 4);
    const QStringList right = rowOf(grid, "richtig.tur");
    ASSERT_EQ(right.size(), 4);
    EXPECT_EQ(right[2], QString());
    // The model agrees with itself on every word, so both numbers of the score equal column 1 and
    // there is no counterexample. The count is read from the grid, not written here, so the test
    // holds for any word length set in the window.
    EXPECT_EQ(right[3], right[1] + " von " + right[1]);
    const QStringList wrong = rowOf(grid, "falsch.tur");
    ASSERT_EQ(wrong.size(), 4);
    // "_" stands for the empty word. The words compared start at length 0 (two symbols up to
    // length 2 give 1 + 2 + 4 = 7), so no counterexample can be shorter.
    EXPECT_EQ(wrong[2], QStringLiteral("_"));
    selectCell(window.grdErgebnis, rowNamed(grid, "falsch.tur"), 2);
    const QString detail = window.txtDetail->toPlainText();
    EXPECT_TRUE(detail.contains(
        QStringLiteral("Kürzestes Gegenbeispiel: _\n  Muster:   1 (Haltezustand erreicht)")))
        << detail.toStdString();
    EXPECT_TRUE(detail.contains(QStringLiteral("Protokoll auf _:\n")));
    QTest::mouseClick(window.cmdImBandomat, Qt::LeftButton);
    ASSERT_EQ(dialogs.started.size(), 1);
    // The empty word reaches the tape as "_", not as an empty argument.
    EXPECT_EQ(dialogs.started.front().mid(0, 2), (QStringList{"--tape", "_"}));
}

TEST_F(Pruefen, ACheckCalledOffKeepsWhatIsDoneAndNamesTheRest) {
    const bandomat::testing::TempFolder folder;
    // Machines that count on without repeating: each case runs to its step limit.
    for (int i = 0; i < 400; ++i) {
        fs::copy_file(BANDOMAT_CLI_TEST_DIR "/machines/zaehler.tur",
                      folder.file("z" + std::to_string(1000 + i) + ".tur"));
    }
    // Four cases of 4,000,000 steps are 16 million steps for a file and 6.4 billion for all 400,
    // enough for the check to be still running when it is called off.
    std::ofstream(folder.file("lang.txt"))
        << "1 -> hält nicht max 4000000\n0 -> hält nicht max 4000000\n"
           "11 -> hält nicht max 4000000\n10 -> hält nicht max 4000000\n";
    ASSERT_TRUE(window.setSource(QString::fromStdString(folder.file("lang.txt"))));
    ASSERT_TRUE(window.setMachines({QString::fromStdString(folder.path())}));
    window.startCheck();
    // startCheck() returns while the check is still running, which lets the test press "Abbrechen"
    // at all.
    ASSERT_TRUE(window.isChecking());
    EXPECT_TRUE(window.cmdAbbrechen->isEnabled());
    EXPECT_FALSE(window.cmdPruefen->isEnabled());
    // At least one file must be done before the click, or there would be no finished result to
    // keep.
    ASSERT_TRUE(waitFor([&] { return window.prgFortschritt->value() > 0; }));
    QTest::mouseClick(window.cmdAbbrechen, Qt::LeftButton);
    // The click only asks for the end; isChecking() may stay true for a while, hence a second wait
    // with a longer limit of its own.
    ASSERT_TRUE(waitFor([&] { return !window.isChecking(); }, 60000));
    EXPECT_TRUE(window.lblStand->text().startsWith(QStringLiteral("Abgebrochen: ")))
        << window.lblStand->text().toStdString();
    // Numbering from 1000 gives all names four digits, so sorted by name they are in order of
    // number and z1399 is the last. Its six columns are the name, four cases and the score.
    const QStringList last = rowOf(window.grdErgebnis, "z1399.tur");
    ASSERT_EQ(last.size(), 6);
    EXPECT_EQ(last[1], QString());
    EXPECT_EQ(last[5], QStringLiteral("nicht geprüft")); // in place of its score
    EXPECT_LT(window.prgFortschritt->value(), 400);
    EXPECT_TRUE(window.cmdPruefen->isEnabled());
}

TEST_F(Pruefen, ExportsEachFormatThroughTheLibrarysWriters) {
    checkThroughTheButtons(kClass + "/faelle.txt", kClass);
    const bandomat::testing::TempFolder folder;
    // Sets the answer to the file question, triggers the format's menu entry and returns the
    // file's bytes. It reads at once, without waitFor, so the export must have written the file by
    // the time trigger() returns.
    const auto exported = [&](ExportFormat format, const std::string& name) {
        dialogs.exportFile = QString::fromStdString(folder.file(name));
        (format == ExportFormat::Csv    ? window.mnuCsv
         : format == ExportFormat::Json ? window.mnuJson
                                        : window.mnuXlsx)
            ->trigger();
        return readFile(folder.file(name));
    };
    const std::string csv = exported(ExportFormat::Csv, "klasse.csv");
    // The semicolon after the score leaves one more field, empty for this file, and the line ends
    // in CR LF.
    EXPECT_NE(csv.find("richtig.tur;✓;✓;✓;✓;✗;4 von 5;\r\n"), std::string::npos) << csv;

    const std::string json = exported(ExportFormat::Json, "klasse.json");
    const QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
    EXPECT_EQ(object.value("cases").toArray().size(), 5);
    EXPECT_EQ(object.value("files").toArray().size(), 4);

    const std::string xlsx = exported(ExportFormat::Xlsx, "klasse.xlsx");
    EXPECT_EQ(xlsx.substr(0, 2), "PK"); // a zip, as every xlsx
    // The workbook is opened only where this Python has openpyxl, as the command then exits with
    // 0. Elsewhere the two bytes above are the whole test of the xlsx.
    if (std::system("/usr/bin/python3 -c 'import openpyxl' 2>/dev/null") == 0) {
        // The script and the path stand in single quotes for the shell, so the Python text uses
        // only double quotes, and its line breaks stay part of the one argument.
        const std::string command = "/usr/bin/python3 -c 'import sys, openpyxl\n"
                                    "grid = openpyxl.load_workbook(sys.argv[1])[\"Ergebnis\"]\n"
                                    "print(grid.max_row, grid[\"A1\"].value)' '" +
                                    folder.file("klasse.xlsx") + "'";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char answer[64] = {};
        // Reads at most 63 of the 64 bytes; the string compared below is built from the count
        // read, not from a terminating zero.
        const std::size_t n = std::fread(answer, 1, sizeof answer - 1, pipe);
        pclose(pipe);
        EXPECT_EQ(std::string(answer, n), "8 Datei\n"); // header, 4 files, totals, legend
    }
    EXPECT_TRUE(dialogs.problems.isEmpty()) << dialogs.problems.join('\n').toStdString();
}

TEST_F(Pruefen, FillsMoodlesSheetAndNeverOverwritesIt) {
    const QString moodle = QStringLiteral(BANDOMAT_CLI_TEST_DIR "/moodle");
    checkThroughTheButtons(kClass + "/faelle.txt", moodle + "/abgaben");
    // Submissions lie in a folder for each pupil, and the row is named by that folder and the
    // file. rowNamed gives -1 for a name not in the grid.
    EXPECT_NE(rowNamed(window.grdErgebnis, "Anna Berg/anna.tur"), -1);
    const bandomat::testing::TempFolder folder;
    const std::string downloaded = folder.file("Bewertungen.csv");
    fs::copy_file(BANDOMAT_CLI_TEST_DIR "/moodle/bewertungen.csv", downloaded);
    dialogs.sheet = QString::fromStdString(downloaded);
    // Source and target are the same file here, which the export must refuse.
    dialogs.exportFile = QString::fromStdString(downloaded);
    window.mnuMoodle->trigger();
    ASSERT_EQ(dialogs.problems.size(), 1);
    EXPECT_TRUE(dialogs.problems.front().contains(QStringLiteral("nicht überschrieben")));
    // Compared with the untouched original, byte for byte: the refusal has to come before anything
    // is written.
    EXPECT_EQ(readFile(downloaded), readFile(BANDOMAT_CLI_TEST_DIR "/moodle/bewertungen.csv"));

    dialogs.problems.clear();
    dialogs.exportFile = QString::fromStdString(folder.file("neu.csv"));
    window.mnuMoodle->trigger();
    const std::string filled = readFile(folder.file("neu.csv"));
    // The grade has a decimal comma in a sheet that separates its fields by commas, so it must be
    // quoted to stay one field.
    EXPECT_NE(filled.find("Teilnehmer/in101,\"Anna Berg\",anna@schule.example,\"Zur "
                          "Bewertung abgegeben\",\"8,00\""),
              std::string::npos)
        << filled;
    // The sheet is written in spite of this message: a submission that has no row is reported and
    // does not stop the others from being graded.
    ASSERT_EQ(dialogs.problems.size(), 1); // the submission without a row
    EXPECT_TRUE(dialogs.problems.front().contains(
        QStringLiteral("Für emil.tur (Teilnehmer/in 105) gibt es keine Zeile")));
}

// Files and folders dropped onto the window: a case file becomes the cases, the rest the
// machines.
TEST_F(Pruefen, TheProgramsArgumentsAreTheCasesThenTheMachinesAndAZipIsMachines) {
    const QString zip = QStringLiteral(BANDOMAT_CLI_TEST_DIR "/moodle/abgaben.zip");
    // Machines without cases are a valid start: no message, and no check until cases are chosen.
    window.openArguments({zip}); // the machines alone: the cases are chosen in the window
    EXPECT_EQ(window.lblQuelle->text(), QStringLiteral("Keine Fälle gewählt"));
    EXPECT_NE(window.lblMaschinen->text(), QStringLiteral("Keine Maschinen gewählt"));
    EXPECT_TRUE(dialogs.problems.isEmpty()) << dialogs.problems.join('\n').toStdString();
    EXPECT_FALSE(window.isChecking());
    window.openArguments({kClass + "/faelle.txt", zip});
    // No button is pressed here: given both cases and machines, openArguments() starts the check
    // itself. Had none started, this wait would end at once and the row below would be missing.
    ASSERT_TRUE(waitFor([&] { return !window.isChecking(); }));
    EXPECT_EQ(window.lblQuelle->text(), QStringLiteral("Fälle: faelle.txt (5)"));
    // Files in a zip are named by their path inside it, just as those of an unpacked folder are.
    EXPECT_EQ(rowOf(window.grdErgebnis, "Anna Berg/anna.tur").last(), QStringLiteral("4 von 5"));
}

TEST_F(Pruefen, TakesDroppedCasesAndMachines) {
    // Both events hold only a pointer to this data, so it must outlive them. sendEvent() delivers
    // at once, which makes objects on the stack sufficient.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(kClass + "/faelle.txt"),
                  QUrl::fromLocalFile(kClass + "/richtig.tur"),
                  QUrl::fromLocalFile(kClass + "/falsch.tur")});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    // In a real drag Qt sends no drop to a widget that has refused the enter event. sendEvent()
    // goes past that rule, so acceptance is tested by itself.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &drop);
    EXPECT_EQ(window.lblQuelle->text(), QStringLiteral("Fälle: faelle.txt (5)"));
    // Beside a case file, a dropped .tur is a machine and not the model that setSource() would
    // make of it.
    EXPECT_EQ(window.lblMaschinen->text(), QStringLiteral("2 Maschinen"));
    // The drop only makes the choices; the check still has to be started.
    QTest::mouseClick(window.cmdPruefen, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !window.isChecking(); }));
    EXPECT_EQ(rowCount(window.grdErgebnis), 2);
}

TEST_F(Pruefen, EveryControlHasANameAndIsReachedByKeyboard) {
    // The order of this list is itself under test: it is the tab order expected below. A new
    // control belongs at the place where the Tab key should reach it.
    const std::initializer_list<QWidget*> reached = {
        window.cmdFaelle,   window.cmdMaschinen,      window.spnWortlaenge,  window.txtZeichen,
        window.chkKopf,     window.spnSchrittgrenze,  window.cmdPruefen,     window.cmdAbbrechen,
        window.grdErgebnis, window.txtDetail,         window.cmdDateiZeigen, window.cmdImBandomat,
        window.cmdDrucken,  window.chkUeberschreiben, window.cmdExport};
    for (QWidget* w : reached) {
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
        // focusPolicy() is a set of flags, so testing the one bit also accepts policies that add
        // focus by click or wheel.
        EXPECT_TRUE(w->focusPolicy() & Qt::TabFocus) << w->objectName().toStdString();
    }
    EXPECT_FALSE(window.prgFortschritt->accessibleName().isEmpty());
    // The tab order goes through them in the order they stand (their inner parts between).
    for (auto w = reached.begin(); w + 1 != reached.end(); ++w) {
        QWidget* next = (*w)->nextInFocusChain();
        // The focus chain is a ring. The walk skips widgets not in the list, such as a spin box's
        // inner line edit, and stops at the next listed one. If it comes round to where it began,
        // it stops too, and the comparison below fails instead of the loop running on.
        while (next != *w && std::find(reached.begin(), reached.end(), next) == reached.end()) {
            next = next->nextInFocusChain();
        }
        EXPECT_EQ(next, *(w + 1)) << (*w)->objectName().toStdString();
    }
    // Looking the widgets up by object name shows that the names are set and lead to the same
    // objects as the members.
    EXPECT_EQ(window.findChild<QTableView*>("grdErgebnis"), window.grdErgebnis);
    EXPECT_EQ(window.findChild<QPlainTextEdit*>("txtDetail"), window.txtDetail);
    EXPECT_EQ(window.findChild<QProgressBar*>("prgFortschritt"), window.prgFortschritt);
    // The machines' menu: both ways reached from the button, each with a mnemonic.
    ASSERT_NE(window.cmdMaschinen->menu(), nullptr);
    // Compares the actions as pointers and in order, so an added, missing or moved entry fails.
    EXPECT_EQ(window.cmdMaschinen->menu()->actions(),
              (QList<QAction*>{window.mnuDateien, window.mnuOrdner}));
    // In a Qt action's text "&" marks the letter that picks the entry by keyboard.
    EXPECT_TRUE(window.mnuDateien->text().contains('&'));
    EXPECT_TRUE(window.mnuOrdner->text().contains('&'));
    // The exports' menu likewise.
    ASSERT_NE(window.cmdExport->menu(), nullptr);
    EXPECT_EQ(window.cmdExport->menu()->actions(),
              (QList<QAction*>{window.mnuXlsx, window.mnuCsv, window.mnuJson, window.mnuMoodle}));
    for (const QAction* a : window.cmdExport->menu()->actions()) {
        EXPECT_TRUE(a->text().contains('&')) << a->objectName().toStdString();
    }
}

TEST_F(Pruefen, AnUnreadableChoiceIsNamedAndTheEarlierOneStays) {
    ASSERT_TRUE(window.setSource(kClass + "/faelle.txt"));
    // Each refused choice returns false and adds one message, first for a file that cannot be
    // read, then for one that does not exist.
    EXPECT_FALSE(window.setSource(kClass + "/kaputt.tur"));
    EXPECT_FALSE(window.setSource(kClass + "/richtig.tur.fehlt.txt"));
    ASSERT_EQ(dialogs.problems.size(), 2);
    EXPECT_TRUE(dialogs.problems[0].startsWith(QStringLiteral("Die Datei lässt sich nicht lesen")));
    // The label still names the first choice with its five cases, so neither failure has replaced
    // it.
    EXPECT_EQ(window.lblQuelle->text(), QStringLiteral("Fälle: faelle.txt (5)"));
    const bandomat::testing::TempFolder empty;
    // A folder without a machine is refused in the same way, with a third message.
    EXPECT_FALSE(window.setMachines({QString::fromStdString(empty.path())}));
    EXPECT_EQ(dialogs.problems.size(), 3);
}

} // namespace
