// What the checking window hands on: the exports with a file name suggested and Moodle's sheet
// asked for first, the class overview printed on A4 landscape with the file and the score on
// every page, the selected pupil's folder opened in the file manager, and case files by their
// extensions.
#include "grading/zip_archive.h"
#include "tests/support/file_fixtures.h"
#include "tests/ui/pruefen_fixture.h"
#include "ui/pruefen/frm_pruefen.h"

#include <QAction>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace pruefen_test;

// The macro is a string literal that joins with "/class" at compile time. Where a test needs a
// QString at once, it puts the bare macro into QStringLiteral instead.
const std::string kClass = BANDOMAT_CLI_TEST_DIR "/class";

// What a command prints on standard output.
std::string outputOf(const std::string& command) {
    std::string out;
    // A command that cannot be started gives the same empty string as one that prints nothing. The
    // printing test relies on this to notice that pdfinfo is missing.
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return out;
    }
    char buffer[4096];
    // fread may fill only part of the buffer, and the buffer has no terminating zero, so exactly n
    // bytes are appended. A count of 0 means the end of the output.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        out.append(buffer, n);
    }
    // The exit status is not handed on, so callers judge a command by its text alone.
    pclose(pipe);
    return out;
}

// The window holds a pointer to the fake dialogs from SetUp on. Members are destroyed in reverse
// order, so dialogs has to stay declared before window to outlive it.
class PruefenOutput : public ::testing::Test {
protected:
    void SetUp() override { window.setDialogs(&dialogs); }

    // Runs one whole check and returns when it is over, so that the exports, the printing and the
    // grid have results to work on. waitFor keeps the event loop running meanwhile, for 20 seconds
    // at most. A failed ASSERT here leaves only this helper; the calling test goes on with its
    // next line.
    void check(const std::string& source, const QStringList& machines) {
        ASSERT_TRUE(window.setSource(QString::fromStdString(source)));
        ASSERT_TRUE(window.setMachines(machines));
        window.startCheck();
        ASSERT_TRUE(waitFor([&] { return !window.isChecking(); }));
    }

    FakePruefenDialogs dialogs;
    frmPruefen window;
    const bandomat::testing::TempFolder folder;
};

// Each export suggests a name beside the case file; Moodle's asks for the downloaded sheet first
// and suggests the filled one beside it; a sheet not chosen asks nothing more.
TEST_F(PruefenOutput, ExportsSuggestANameAndMoodleAsksForTheSheetFirst) {
    check(kClass + "/faelle.txt", {QString::fromStdString(kClass)});
    // The names the window suggests are compared as absolute paths, whatever form the macro's path
    // has.
    const QString classFolder = QFileInfo(QString::fromStdString(kClass)).absoluteFilePath();
    const struct {
        QAction* action;
        QStringList asked;
    } exports[] = {
        {window.mnuXlsx, {"Export " + classFolder + "/faelle_ergebnis.xlsx"}},
        {window.mnuCsv, {"Export " + classFolder + "/faelle_ergebnis.csv"}},
        {window.mnuJson, {"Export " + classFolder + "/faelle_ergebnis.json"}},
        {window.mnuMoodle,
         {"Bewertungstabelle",
          "Export " + QString::fromStdString(folder.file("Bewertungen_neu.csv"))}},
    };
    // The sheet is copied into the temporary folder because the filled one is suggested beside it:
    // Bewertungen.csv there leads to Bewertungen_neu.csv there.
    fs::copy_file(BANDOMAT_CLI_TEST_DIR "/moodle/bewertungen.csv", folder.file("Bewertungen.csv"));
    dialogs.sheet = QString::fromStdString(folder.file("Bewertungen.csv"));
    for (const auto& e : exports) {
        // The fake dialogs add to this list with each question, so it is emptied first. The
        // comparison then covers the number and the order of the questions of this one export.
        dialogs.asked.clear();
        e.action->trigger(); // the file dialog answers nothing: nothing is written
        EXPECT_EQ(dialogs.asked, e.asked) << e.action->objectName().toStdString();
    }
    dialogs.asked.clear();
    dialogs.sheet.clear();
    // An answer for the file dialog is ready this time. If the window went on after the sheet was
    // declined, it would show as a second question and as a file neu.csv.
    dialogs.exportFile = QString::fromStdString(folder.file("neu.csv"));
    window.mnuMoodle->trigger();
    EXPECT_EQ(dialogs.asked, QStringList{"Bewertungstabelle"});
    EXPECT_FALSE(fs::exists(folder.file("neu.csv")));
    // The copied sheet is still the only file here, so neither run of the Moodle export left
    // anything in the folder.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"Bewertungen.csv"});
}

// 60 cases do not fit beside each other: the overview goes over pages of A4 landscape, each with
// the file names and their scores.
TEST_F(PruefenOutput, PrintsTheClassOnA4LandscapeWithNameAndScoreOnEveryPage) {
    std::ofstream cases(folder.file("viele.txt"));
    for (int n = 0; n < 60; ++n) {
        // Gives 60 different words: even n a 1, odd n a 0, each followed by n / 2 ones. So n = 0
        // gives 1, n = 1 gives 0, n = 2 gives 11, n = 3 gives 01, and n = 58 and n = 59 give the
        // longest, of 30 digits.
        cases << (n % 2 == 0 ? "1" : "0") << std::string(static_cast<std::size_t>(n / 2), '1')
              << " -> hält nicht\n";
    }
    // Closing writes out what the stream still buffers; the window reads the file in the next
    // step.
    cases.close();
    check(folder.file("viele.txt"), {QString::fromStdString(kClass + "/richtig.tur"),
                                     QString::fromStdString(kClass + "/falsch.tur")});
    ASSERT_TRUE(window.cmdDrucken->isEnabled());
    // Must be set before the click: the fake preview prints straight into this file when the
    // window calls it.
    dialogs.printTo = QString::fromStdString(folder.file("klasse.pdf"));
    QTest::mouseClick(window.cmdDrucken, Qt::LeftButton);
    EXPECT_EQ(dialogs.printedLayout.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(dialogs.printedLayout.pageSize().id(), QPageSize::A4);

    const std::string pdf = folder.file("klasse.pdf");
    // Error messages are dropped so that a missing pdfinfo yields empty text and the test is
    // skipped. The page layout has been checked by then without the tool.
    const std::string info = outputOf("pdfinfo '" + pdf + "' 2>/dev/null");
    if (info.empty()) {
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    }
    // A4 landscape in points of 1/72 inch: 297 mm / 25.4 * 72 is about 842, and 210 mm gives about
    // 595.
    EXPECT_NE(info.find("842 x 595 pts (A4)"), std::string::npos) << info;
    const std::size_t at = info.find("Pages:");
    ASSERT_NE(at, std::string::npos) << info;
    // "Pages:" has 6 characters. stoi skips the blanks after it and stops at the end of the
    // number.
    const int pages = std::stoi(info.substr(at + 6));
    EXPECT_GE(pages, 2);
    std::string every;
    for (int p = 1; p <= pages; ++p) {
        // The same number for first and last page extracts just page p, so a name found on another
        // page cannot stand in for one missing here.
        const std::string text = outputOf("pdftotext -layout -f " + std::to_string(p) + " -l " +
                                          std::to_string(p) + " '" + pdf + "' -");
        for (const char* piece : {"Datei", "bestanden", "richtig.tur", "falsch.tur", "von 60"}) {
            EXPECT_NE(text.find(piece), std::string::npos) << "page " << p << ": " << piece;
        }
        EXPECT_NE(text.find("Seite " + std::to_string(p) + " von " + std::to_string(pages)),
                  std::string::npos)
            << text;
        every += text;
    }
    // Every case's word on some page.
    EXPECT_NE(every.find("011111111111111111111111111111"), std::string::npos);
}

// "Datei zeigen" opens the folder of the selected file; for Moodle's submissions the pupil's
// submission folder.
TEST_F(PruefenOutput, ShowsTheSelectedPupilsFolder) {
    const std::string download = folder.file("abgaben");
    const std::string anna = download + "/Anna Berg_101_assignsubmission_file_";
    // The machine lies one folder deeper than the submission, so that the submission folder and
    // the file's own folder differ and the test can tell which one is opened.
    fs::create_directories(anna + "/teil");
    fs::copy_file(kClass + "/richtig.tur", anna + "/teil/a.tur");
    fs::copy_file(kClass + "/falsch.tur", folder.file("lose.tur"));
    check(kClass + "/faelle.txt",
          {QString::fromStdString(download), QString::fromStdString(folder.file("lose.tur"))});
    EXPECT_FALSE(window.cmdDateiZeigen->isEnabled()); // nothing selected
    const struct {
        const char* row;
        std::string folder;
    } rows[] = {{"Anna Berg/teil/a.tur", anna}, {"lose.tur", folder.path()}};
    for (const auto& r : rows) {
        // The grid names a submission by the pupil and the path inside it, without the rest of
        // Moodle's folder name. rowNamed gives -1 for a name it does not find.
        const int row = rowNamed(window.grdErgebnis, QString::fromUtf8(r.row));
        ASSERT_GE(row, 0) << r.row;
        selectCell(window.grdErgebnis, row, 2);
        ASSERT_TRUE(window.cmdDateiZeigen->isEnabled());
        dialogs.shownFolders.clear();
        QTest::mouseClick(window.cmdDateiZeigen, Qt::LeftButton);
        EXPECT_EQ(dialogs.shownFolders,
                  QStringList{QFileInfo(QString::fromStdString(r.folder)).absoluteFilePath()})
            << r.row;
    }
}

// A grade a teacher gave stays unless "Vorhandene Bewertungen überschreiben" is ticked, and the
// status line says what the export did.
TEST_F(PruefenOutput, KeepsTheGradesATeacherGaveUnlessToldAndSaysWhatItDid) {
    check(kClass + "/faelle.txt", {QStringLiteral(BANDOMAT_CLI_TEST_DIR "/moodle/abgaben")});
    std::string sheet = readFile(BANDOMAT_CLI_TEST_DIR "/moodle/bewertungen.csv");
    const std::string annaBefore = "\"Zur Bewertung abgegeben\",,\"10,00\",Ja,\"Montag, 14. "
                                   "Dezember 2026, 10:12\",-,";
    // The text searched for has an empty grade between its two commas. The replacement puts 8,50
    // there and a remark at the end, as if a teacher had graded Anna by hand.
    const std::size_t anna = sheet.find(annaBefore);
    ASSERT_NE(anna, std::string::npos);
    sheet.replace(anna, annaBefore.size(),
                  "\"Zur Bewertung abgegeben\",\"8,50\",\"10,00\",Ja,\"Montag, 14. Dezember 2026, "
                  "10:12\",-,\"Mündlich nachgebessert\"");
    // The temporary stream closes at the end of the statement, so the sheet is complete before the
    // export reads it.
    std::ofstream(folder.file("Bewertungen.csv"), std::ios::binary) << sheet;
    dialogs.sheet = QString::fromStdString(folder.file("Bewertungen.csv"));
    EXPECT_FALSE(window.chkUeberschreiben->isChecked());
    const struct {
        bool overwrite;
        const char* anna;
        const char* status;
    } fillings[] = {
        {false, "\"8,50\",\"10,00\"", "1 vorhandene behalten"},
        {true, "\"8,00\",\"10,00\"", "0 vorhandene behalten"},
    };
    for (const auto& f : fillings) {
        window.chkUeberschreiben->setChecked(f.overwrite);
        // Both passes fill the same sheet but write to neu.csv, so the teacher's 8,50 is still in
        // the sheet when the second pass is told to overwrite it.
        dialogs.exportFile = QString::fromStdString(folder.file("neu.csv"));
        window.mnuMoodle->trigger();
        const std::string filled = readFile(folder.file("neu.csv"));
        const std::size_t row = filled.find("Teilnehmer/in101");
        ASSERT_NE(row, std::string::npos) << filled;
        // Cut down to Anna's own line, so that a grade in another pupil's row cannot match.
        const std::string line = filled.substr(row, filled.find('\n', row) - row);
        EXPECT_NE(line.find(f.anna), std::string::npos) << line;
        EXPECT_TRUE(window.lblStand->text().startsWith(QStringLiteral("Gespeichert: neu.csv – ")))
            << window.lblStand->text().toStdString();
        EXPECT_TRUE(window.lblStand->text().contains(QString::fromUtf8(f.status)))
            << window.lblStand->text().toStdString();
    }
}

// A machine inside Moodle's zip opens in the Bandomat as a copy on the disk, named as the pupil
// named it, and "Datei zeigen" shows the zip's folder.
TEST_F(PruefenOutput, AMachineInsideAZipOpensAsACopy) {
    const std::string zip = BANDOMAT_CLI_TEST_DIR "/moodle/abgaben.zip";
    check(kClass + "/faelle.txt", {QString::fromStdString(zip)});
    for (const char* shown : {"Anna Berg/anna.tur", "Greta Hahn/Abgabe/greta.tur"}) {
        const int row = rowNamed(window.grdErgebnis, QString::fromUtf8(shown));
        ASSERT_GE(row, 0) << shown;
        selectCell(window.grdErgebnis, row, 1);
        dialogs.started.clear();
        QTest::mouseClick(window.cmdImBandomat, Qt::LeftButton);
        ASSERT_EQ(dialogs.started.size(), 1) << dialogs.problems.join('\n').toStdString();
        // The path of the copy is the last argument of the start. The check for exactly one start
        // above keeps front() from being called on an empty list.
        const QString copy = dialogs.started.front().back();
        EXPECT_EQ(QFileInfo(copy).fileName(), QFileInfo(QString::fromUtf8(shown)).fileName());
        bandomat::grading::UnpackBudget budget;
        // The path runs through the zip as if it were a folder: the zip's absolute path, a slash,
        // then the entry's name. The entry has Moodle's full folder name, of which the grid shows
        // only the pupil's name.
        const std::string inside =
            QFileInfo(QString::fromStdString(zip)).absoluteFilePath().toStdString() + "/" +
            (std::string(shown).find("Anna") == 0
                 ? "Anna Berg_101_assignsubmission_file_/anna.tur"
                 : "Greta Hahn_107_assignsubmission_file_/Abgabe/greta.tur");
        const bandomat::grading::ArchivedFile entry =
            bandomat::grading::readThroughArchives(inside, 1 << 20, budget);
        ASSERT_TRUE(entry.found) << entry.error;
        // Compares the copy byte for byte with the entry read directly from the zip.
        EXPECT_EQ(readFile(copy.toStdString()), entry.bytes) << shown;

        dialogs.shownFolders.clear();
        QTest::mouseClick(window.cmdDateiZeigen, Qt::LeftButton);
        EXPECT_EQ(
            dialogs.shownFolders,
            QStringList{
                QFileInfo(QStringLiteral(BANDOMAT_CLI_TEST_DIR "/moodle")).absoluteFilePath()});
    }
    EXPECT_TRUE(dialogs.problems.isEmpty()) << dialogs.problems.join('\n').toStdString();
}

// A case file by any of its extensions, chosen or dropped.
TEST_F(PruefenOutput, TakesCaseFilesByTheirExtensions) {
    for (const char* name : {"faelle.txt", "faelle.cases", "FAELLE.CASES"}) {
        const std::string file = folder.file(name);
        // Overwriting lets the copy succeed also on a file system that takes faelle.cases and
        // FAELLE.CASES for one name.
        fs::copy_file(kClass + "/faelle.txt", file, fs::copy_options::overwrite_existing);
        // The events only point to this data and do not own it, so it has to live until both have
        // been delivered.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(file)),
                      QUrl::fromLocalFile(QString::fromStdString(kClass + "/richtig.tur"))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        // sendEvent returns after the window has handled the event, so the labels can be read
        // right after the drop without running the event loop.
        QCoreApplication::sendEvent(&window, &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &drop);
        EXPECT_EQ(window.lblQuelle->text(), QStringLiteral("Fälle: %1 (5)").arg(name)) << name;
        // The count stays at 1 in each round, although the same machine is dropped again with
        // every case file.
        EXPECT_EQ(window.lblMaschinen->text(), QStringLiteral("1 Maschine")) << name;
    }
    EXPECT_TRUE(dialogs.problems.isEmpty()) << dialogs.problems.join('\n').toStdString();
}

} // namespace
