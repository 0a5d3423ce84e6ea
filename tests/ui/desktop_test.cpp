// The window among the desktop's ways: a machine file named on the command line, the command
// line itself (the file, --scale, mistakes), the keyboard (F10 and Alt for the menu bar, the
// spinners and the delay bar by Tab and arrow keys) and what a screen reader is told (accessible
// names by what a control gives, the protocol's text), all asked through QAccessible.
#include "edit_fixture.h"

#include "tests/support/file_fixtures.h"
#include "ui/controls/picture_box.h"
#include "ui/views/protocol_pane.h"
#include "ui/window/command_line.h"
#include "ui/window/frm_turing.h"
#include "ui/window/machine_file_io.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

namespace bandomat::testing {
namespace {

// Feeds argument lists to the two command line parsers, starts the real program for its exit
// status and messages, and drives a live window by file loads, key presses and accessibility
// queries. The window fixtures build on WindowTest, whose dialogs object records message boxes and
// open requests, so a test can check them as data. Each derived fixture adds what its tests need
// first: a temporary folder, an active window or the accessible names. Expected texts are the
// German ones the user sees, so a change of wording in the program has to be made here too.
const QString kTitlePrefix = QStringLiteral("Bandomat   ");

// The German quotation marks that the messages put round a path; used to fill in %1 in an expected
// reason.
QString quoted(const QString& path) {
    return QStringLiteral("„") + path + QStringLiteral("“");
}

// ---- The command line ----

struct ArgumentsCase {
    std::vector<const char*> arguments; // after the program's name
    // nullopt when no file is taken, which includes the cases with an error: of "a.tur" and
    // "b.tur" neither is kept.
    std::optional<QString> file;
    // Whether there is an error text at all; the wording is compared separately below.
    bool error;
};

// The value of --scale must not count as a file: "--scale 1.5 maschine.tur" holds one file, not
// two. After "--" even "--scale.tur" is a file name.
TEST(CommandLine, TakesOneFileAndRefusesTwoOrAnUnknownOption) {
    const ArgumentsCase cases[] = {
        {{}, std::nullopt, false},
        {{"maschine.tur"}, QStringLiteral("maschine.tur"), false},
        {{"--scale", "1.5", "maschine.tur"}, QStringLiteral("maschine.tur"), false},
        {{"--scale=2"}, std::nullopt, false},
        {{"--", "--scale.tur"}, QStringLiteral("--scale.tur"), false},
        {{"a.tur", "b.tur"}, std::nullopt, true},
        {{"--gibt-es-nicht"}, std::nullopt, true},
        {{"-x", "a.tur"}, std::nullopt, true},
    };
    for (const ArgumentsCase& c : cases) {
        QStringList arguments{QStringLiteral("bandomat")};
        for (const char* a : c.arguments) {
            arguments << QString::fromUtf8(a);
        }
        const StartRequest request = parseStartArguments(arguments);
        EXPECT_EQ(request.file, c.file) << arguments.join(' ').toStdString();
        EXPECT_EQ(!request.error.isEmpty(), c.error) << arguments.join(' ').toStdString();
        // A wrong command line must not turn into a request for help, so this holds for the error
        // cases as well.
        EXPECT_FALSE(request.helpShown);
    }
    EXPECT_TRUE(
        parseStartArguments({QStringLiteral("bandomat"), QStringLiteral("--help")}).helpShown);
    EXPECT_TRUE(parseStartArguments({QStringLiteral("bandomat"), QStringLiteral("--version")})
                    .versionShown);
    const StartRequest two = parseStartArguments(
        {QStringLiteral("bandomat"), QStringLiteral("a.tur"), QStringLiteral("b.tur")});
    // The message gives the number of files and then their names in the order they were typed.
    EXPECT_EQ(two.error,
              QStringLiteral("Es lässt sich nur eine Datei öffnen, angegeben sind 2: „a.tur“, "
                             "„b.tur“"));
}

// --tape WORT: the word's cells for after the file is open, written from cell 50 on an emptied
// tape; a word too long for the tape is refused with the limit.
TEST(CommandLine, TapeWordIsWrittenFromCell50) {
    // The underscore stands for a blank cell, so "10_1" gives four cells with an empty third one.
    // The "--" ends the options, and the file after it is still found.
    const StartRequest request = parseStartArguments(
        {QStringLiteral("bandomat"), QStringLiteral("--tape"), QStringLiteral("10_1"),
         QStringLiteral("--"), QStringLiteral("a.tur")});
    EXPECT_TRUE(request.error.isEmpty()) << request.error.toStdString();
    EXPECT_EQ(request.file, QStringLiteral("a.tur"));
    ASSERT_TRUE(request.tape);
    EXPECT_EQ(*request.tape, (std::vector<std::string>{"1", "0", "", "1"}));
    // The shortest word that is too long: cells 50 to 400 are 400 - 50 + 1 = 351 places, and this
    // word has 352 characters.
    const StartRequest tooLong = parseStartArguments(
        {QStringLiteral("bandomat"), QStringLiteral("--tape"), QString(352, QLatin1Char('1'))});
    EXPECT_TRUE(tooLong.error.startsWith(QStringLiteral(
        "Das Wort nach --tape passt nicht auf das Band (höchstens 351 Zeichen ab Feld 50)")))
        << tooLong.error.toStdString();

    frmTuring window;
    // Two words in a row on the same window: the second must replace the first, so cell 51 goes
    // from "1" to "0". Cell 49 shows that nothing is written to the left of the start.
    window.putTapeWord({"1", "1"});
    window.putTapeWord(*request.tape);
    EXPECT_EQ(window.tape(49), "");
    EXPECT_EQ(window.tape(50), "1");
    EXPECT_EQ(window.tape(51), "0");
    EXPECT_EQ(window.tape(52), "");
    EXPECT_EQ(window.tape(53), "1");
}

// A file whose name looks like options: the message says how to open it, and only when such a
// file is there.
TEST(CommandLine, AFileNamedLikeAnOptionIsNamedWithHowToOpenIt) {
    const testing::TempFolder folder;
    testing::writeBytes(folder.file("-x.tur"), "");
    // The parser is given a bare name, so whether the file exists depends on the current folder.
    // That folder belongs to the whole process and has to be put back.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(folder.path())));
    const StartRequest request =
        parseStartArguments({QStringLiteral("bandomat"), QStringLiteral("-x.tur")});
    // The counterpart without a file of that name: still an error, but without the advice to use
    // "--".
    const StartRequest none =
        parseStartArguments({QStringLiteral("bandomat"), QStringLiteral("-y.tur")});
    // Back before the checks, so that tests later in the same process do not run in the temporary
    // folder.
    QDir::setCurrent(before);
    EXPECT_TRUE(request.error.contains(
        QStringLiteral("„-x.tur“ ist eine Datei; so wird sie geöffnet: bandomat -- -x.tur")))
        << request.error.toStdString();
    EXPECT_FALSE(none.error.isEmpty());
    EXPECT_FALSE(none.error.contains(QStringLiteral("ist eine Datei"))) << none.error.toStdString();
}

struct ScaleCase {
    std::vector<const char*> arguments;
    // nullopt when no factor was given or when it was refused; the error flag tells the two apart.
    std::optional<double> scale;
    bool error;
};

// Both ends of the range belong to it: 1 and 4 pass, 0.5 and 4.01 do not. A decimal comma works
// like a point, and the last of two factors wins. "nan" and "inf" need their own cases because
// common number parsers accept them as numbers, and a nan passes a test that merely asks whether a
// value is below 1 or above 4.
TEST(CommandLine, ScaleTakesFactorsFromOneToFourAndRefusesNonsense) {
    const ScaleCase cases[] = {
        {{}, std::nullopt, false},
        {{"maschine.tur"}, std::nullopt, false},
        {{"--scale", "1.5"}, 1.5, false},
        {{"--scale", "1,5"}, 1.5, false},
        {{"--scale=2"}, 2.0, false},
        {{"--scale", "1"}, 1.0, false},
        {{"--scale", "4"}, 4.0, false},
        {{"--scale", "2", "--scale", "3"}, 3.0, false},
        {{"--", "--scale", "abc"}, std::nullopt, false}, // a file name after "--"
        {{"--scale", "abc"}, std::nullopt, true},
        {{"--scale", "0"}, std::nullopt, true},
        {{"--scale", "-1"}, std::nullopt, true},
        {{"--scale", "100"}, std::nullopt, true},
        {{"--scale", "0.5"}, std::nullopt, true},
        {{"--scale", "4.01"}, std::nullopt, true},
        {{"--scale", "nan"}, std::nullopt, true},
        {{"--scale", "inf"}, std::nullopt, true},
        {{"--scale", ""}, std::nullopt, true},
        {{"--scale="}, std::nullopt, true},
        {{"--scale"}, std::nullopt, true},
    };
    for (const ScaleCase& c : cases) {
        std::vector<const char*> argv{"bandomat"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        // Unlike the argv of main, this array has no null pointer after its last entry, so the
        // count alone marks the end. The case with a bare "--scale" last would read past the array
        // if the parser fetched a value without looking at the count.
        const ScaleRequest request = scaleFromArguments(static_cast<int>(argv.size()), argv.data());
        // The command line as typed, to tell the cases of the table apart in a failure.
        std::string shown;
        for (const char* a : argv) {
            shown += std::string(a) + " ";
        }
        EXPECT_EQ(request.scale, c.scale) << shown;
        EXPECT_EQ(!request.error.isEmpty(), c.error) << shown;
    }
    const char* nonsense[] = {"bandomat", "--scale", "abc"};
    // The refused text is quoted back as the user typed it, together with the range and an
    // example.
    EXPECT_EQ(scaleFromArguments(3, nonsense).error,
              QStringLiteral("Ungültiger Vergrößerungsfaktor „abc“: erlaubt ist eine Zahl von 1 "
                             "bis 4, etwa 1.5"));
}

// The real program, for what it does before a window exists.
TEST(CommandLine, TheProgramEndsWithStatusTwoAndAGermanMessageForAWrongCommandLine) {
    struct Case {
        QStringList arguments;
        const char* message;
    } const cases[] = {
        {{QStringLiteral("a.tur"), QStringLiteral("b.tur")}, "nur eine Datei"},
        {{QStringLiteral("--gibt-es-nicht")}, "Unbekannte Option"},
        {{QStringLiteral("--scale"), QStringLiteral("abc")}, "Ungültiger Vergrößerungsfaktor"},
        {{QStringLiteral("--scale"), QStringLiteral("0")}, "Ungültiger Vergrößerungsfaktor"},
    };
    for (const Case& c : cases) {
        QProcess program;
        // Starts from the tests' own environment, so that search paths and the like stay, and
        // changes three things: the offscreen platform needs no display, and the C locale shows
        // that the messages are German whatever the system's language is.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("LANG"), QStringLiteral("C"));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        program.setProcessEnvironment(environment);
        // BANDOMAT_PROGRAM has to be defined as a string literal, since QStringLiteral works on
        // literals and not on a variable.
        program.start(QStringLiteral(BANDOMAT_PROGRAM), c.arguments);
        // False when the program could not be started or still runs after 30 seconds, as it would
        // if it opened its window instead of ending. The exit code means nothing then, so the test
        // stops here.
        ASSERT_TRUE(program.waitForFinished(30000)) << c.message;
        // Checked besides the code, because after a crash the exit code is not valid.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 2) << c.message;
        const QString stderrText = QString::fromLocal8Bit(program.readAllStandardError());
        EXPECT_TRUE(stderrText.contains(QString::fromUtf8(c.message))) << stderrText.toStdString();
        // The usage line must follow the message in every case, not just for an unknown option.
        EXPECT_TRUE(stderrText.contains(QStringLiteral("Aufruf: bandomat")))
            << stderrText.toStdString();
    }
}

// ---- A file named on the command line ----

class CommandLineFile : public WindowTest {
protected:
    // Puts the bytes into the fixture's folder and returns the whole path. encodeName turns the
    // name into the bytes the file system expects.
    QString write(const QString& name, const std::string& bytes) {
        const QString path = folder.filePath(name);
        writeBytes(QFile::encodeName(path).toStdString(), bytes);
        return path;
    }
    // A new folder for each test, removed with its files when the fixture goes.
    QTemporaryDir folder;
};

TEST_F(CommandLineFile, AGoodFileIsLoadedAsOeffnenLoadsIt) {
    const QString path =
        write(QStringLiteral("beispiel.tur"), joinLines(workedExampleLines(), "\r\n"));
    // A mark on a cell that the example leaves empty: a load that wrote just the filled cells
    // would leave the "0" standing, and the tape comparison below would fail.
    window->txtBand[70]->setText(QStringLiteral("0"));

    EXPECT_TRUE(openFromCommandLine(*window, path));

    EXPECT_TRUE(dialogs.boxes.empty());
    const MachineFile shown = machineFileFromWindow(*window);
    const MachineFile expected = workedExample();
    // Compared part by part, so that a failure names the part that differs.
    EXPECT_EQ(shown.symbolCount, expected.symbolCount);
    EXPECT_EQ(shown.stateCount, expected.stateCount);
    EXPECT_EQ(shown.rows, expected.rows);
    EXPECT_EQ(shown.tape, expected.tape); // cell 70 too
    EXPECT_EQ(window->Kopf, 50);
    EXPECT_EQ(window->Zustand, 1);
    EXPECT_EQ(window->windowTitle(), kTitlePrefix + path);
    EXPECT_EQ(window->cdlDateiFileName, path); // the save dialog offers it, as after "öffnen"
}

TEST_F(CommandLineFile, ARelativePathIsTakenFromTheCurrentFolderAndShownWhole) {
    write(QStringLiteral("hier.tur"), joinLines(workedExampleLines(), "\r\n"));
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    // The result is kept and checked after the folder is restored. The title must hold the whole
    // path, because the short name would mean another file once the current folder changes.
    const bool loaded = openFromCommandLine(*window, QStringLiteral("hier.tur"));
    QDir::setCurrent(before);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(window->windowTitle(), kTitlePrefix + folder.filePath(QStringLiteral("hier.tur")));
}

// The three cases fail at different points: too few lines, a count out of range in a file of full
// length, and no file at all.
TEST_F(CommandLineFile, ABadOrMissingFileShowsTheBoxOfAFailedOeffnenAndChangesNothing) {
    std::vector<std::string> nineStates = workedExampleLines();
    nineStates[3] = " 9";
    struct Case {
        const char* name;
        std::optional<std::string> bytes; // nullopt: no file
        const char* reason;               // %1: the path
    } const cases[] = {
        {"kurz.tur", joinLines({" 3", " 3"}, "\r\n"),
         "Die Datei endet nach Zeile 2, erwartet werden 801"},
        {"neun.tur", joinLines(nineStates, "\r\n"), "Zeile 4: 9 Zustände, erlaubt sind 1 bis 8"},
        {"fehlt.tur", std::nullopt, "Die Datei %1 gibt es nicht"},
    };
    for (const Case& c : cases) {
        // Window and dialogs serve all three cases, so the box of the case before has to go or the
        // count of one would be wrong.
        dialogs.boxes.clear();
        const QString path = c.bytes ? write(QString::fromLatin1(c.name), *c.bytes)
                                     : folder.filePath(QString::fromLatin1(c.name));
        // Taken anew before each load, to be compared with the window after the failure.
        const MachineFile machine = machineFileFromWindow(*window);

        EXPECT_FALSE(openFromCommandLine(*window, path));

        ASSERT_EQ(dialogs.boxes.size(), 1u) << c.name;
        EXPECT_EQ(dialogs.boxes[0].text, QStringLiteral("Ungültiger Dateiname!"));
        EXPECT_EQ(dialogs.boxes[0].title, QStringLiteral("Fehler"));
        EXPECT_EQ(dialogs.boxes[0].icon, Dialogs::Icon::Critical);
        EXPECT_EQ(dialogs.boxes[0].informative,
                  QString::fromUtf8(c.reason).replace(QStringLiteral("%1"), quoted(path)));
        EXPECT_EQ(machineFileFromWindow(*window), machine) << c.name;
        // No path in the title: a failed load must not make the window claim the file as its own.
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Bandomat")) << c.name;
    }
}

// The content is a good machine file, so the name alone decides. The refusal is silent: the call
// returns false and no box appears, unlike with a file that cannot be read.
TEST_F(CommandLineFile, ANameWithoutTurIsNotOpenedAsByOeffnen) {
    const QString path =
        write(QStringLiteral("beispiel.txt"), joinLines(workedExampleLines(), "\r\n"));
    const MachineFile machine = machineFileFromWindow(*window);
    EXPECT_FALSE(openFromCommandLine(*window, path));
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(machineFileFromWindow(*window), machine);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Bandomat"));
}

// ---- The keyboard ----

class Keyboard : public WindowTest {
protected:
    // The base class makes the window, so it goes first. Without an active window QApplication has
    // no focus widget, and the key presses and focus checks below would have nothing to work on; a
    // failure here keeps the test body from running.
    void SetUp() override {
        WindowTest::SetUp();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // A key as the user types it: to the open menu, else to the widget with the focus.
    static void press(Qt::Key key) { QTest::keyClick(static_cast<QWidget*>(nullptr), key); }
    // Tabs through the window until `target` has the focus; false if it never gets it.
    bool tabTo(QWidget* target) {
        // A fixed place to start from, so that the way to the target does not depend on where the
        // focus was before.
        window->txtHilfe->setFocus(Qt::TabFocusReason);
        // The limit ends the walk when the target is not in the tab order; the focus would
        // otherwise go round the window for ever.
        for (int i = 0; i < 1500 && QApplication::focusWidget() != target; ++i) {
            press(Qt::Key_Tab);
        }
        return QApplication::focusWidget() == target;
    }
};

// The arrow keys run against Qt's habit: a plain vertical scroll bar lowers its value on Up, while
// here Up has to raise it, as the top arrow does.
TEST_F(Keyboard, TheSpinnersAreReachedByTabAndCountUpWithTheUpArrow) {
    // Starts at 3 symbols, so the first Up gives 4. The range is 1 to 5, and the steps run into
    // both ends. A page key moves by one, like an arrow.
    QScrollBar* spinner = window->vscAlphaAnz;
    ASSERT_TRUE(tabTo(spinner));
    struct Step {
        Qt::Key key;
        int value;
    } const steps[] = {
        {Qt::Key_Up, 4},   {Qt::Key_Up, 5},       {Qt::Key_Up, 5}, // stops at the top end
        {Qt::Key_Down, 4}, {Qt::Key_PageDown, 3}, {Qt::Key_PageUp, 4}, {Qt::Key_Down, 3},
        {Qt::Key_Down, 2}, {Qt::Key_Down, 1},     {Qt::Key_Down, 1},
    };
    for (const Step& s : steps) {
        press(s.key);
        EXPECT_EQ(spinner->value(), s.value);
        // The display beside the spinner has to follow each key, with a space before the number.
        EXPECT_EQ(window->txtAlphaAnz->text(), QStringLiteral(" %1").arg(s.value));
    }
    ASSERT_TRUE(tabTo(window->vscAnzZu));
    // From one state to two; the picture at index 1 belongs to state 2 and must appear with it.
    press(Qt::Key_Up);
    EXPECT_EQ(window->vscAnzZu->value(), 2);
    EXPECT_TRUE(window->picZustand[1]->isVisible());
}

TEST_F(Keyboard, AClickOnASpinnerArrowLeavesTheFocusWhereItWas) {
    window->txtBand[50]->setFocus(Qt::MouseFocusReason);
    QScrollBar* spinner = window->vscAlphaAnz;
    // Two pixels below the top edge, in the middle of the width, is inside the upper arrow.
    QTest::mouseClick(spinner, Qt::LeftButton, Qt::NoModifier, QPoint(spinner->width() / 2, 2));
    EXPECT_EQ(spinner->value(), 4); // the top arrow raises the value, as before
    // Reachable by Tab must not mean taking the focus on a click: someone typing on the tape can
    // change the count and go on typing.
    EXPECT_EQ(QApplication::focusWidget(), window->txtBand[50]);
}

// The bar starts at 1, so two steps to the right give 3. End goes to its upper limit, 1000.
TEST_F(Keyboard, TheDelayBarIsReachedByTabAndFollowsTheArrowKeys) {
    ASSERT_TRUE(tabTo(window->hscZeit));
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    EXPECT_EQ(window->hscZeit->value(), 3);
    EXPECT_EQ(window->txtZeit->text(), QStringLiteral(" 3"));
    press(Qt::Key_Left);
    EXPECT_EQ(window->hscZeit->value(), 2);
    press(Qt::Key_End);
    EXPECT_EQ(window->hscZeit->value(), 1000);
}

TEST_F(Keyboard, F10OpensTheFirstMenuAndTheArrowsAndEnterChooseAnItem) {
    window->txtBand[50]->setFocus();
    press(Qt::Key_F10);
    // Stops the test if no menu is open, since the next keys would then go to the tape cell
    // instead.
    ASSERT_EQ(QApplication::activePopupWidget(), window->cmdDatei);
    press(Qt::Key_Down); // "öffnen"
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(dialogs.opens.size(), 1u); // the open dialog was asked for (and cancelled)
}

TEST_F(Keyboard, AltAloneTakesTheKeyboardToTheMenuBar) {
    // Something for "Programm löschen" to delete; the emptied cell later proves that Return really
    // set off the item.
    window->txtGehe[1]->setText(QStringLiteral("R"));
    window->txtBand[50]->setFocus();
    press(Qt::Key_Alt);
    QMenuBar* bar = window->menuBar();
    EXPECT_TRUE(bar->hasFocus());
    EXPECT_EQ(bar->activeAction(), window->cmdDatei->menuAction());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr); // only the bar, no menu yet
    press(Qt::Key_Right);                                  // "Programm löschen"
    EXPECT_EQ(bar->activeAction(), window->cmdPrgloesch);
    press(Qt::Key_Return);
    EXPECT_EQ(window->txtGehe[1]->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), window->txtBand[50]); // back where it was
}

// Walks through the menu items by hand, so an item added to the menus has to be added to this list
// to be covered.
TEST_F(Keyboard, NoMenuItemHasAShortcut) {
    for (QAction* item :
         {window->cmdladen, window->cmdspeichern, window->cmdEnde, window->cmdPrgloesch,
          window->cmdBlank, window->cmdStartposition, window->cmdInfo}) {
        EXPECT_TRUE(item->shortcut().isEmpty()) << item->objectName().toStdString();
    }
}

// ---- Screen readers ----

class ScreenReader : public WindowTest {
protected:
    // The names are set by a call of their own, which needs the finished window from the base
    // class and has to come before any name is asked for.
    void SetUp() override {
        WindowTest::SetUp();
        window->applyAccessibleNames();
    }
    static QString nameOf(QObject* object) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
        // A control without an accessible interface gives "(none)", so a failure shows it apart
        // from one whose name is empty.
        return face != nullptr ? face->text(QAccessible::Name) : QStringLiteral("(none)");
    }
};

// The index is not what is read out: symbol choices 0, 1 and 2 give blank, "1" and "0", and the
// state choice at index 2 gives state 3.
TEST_F(ScreenReader, PickerChoicesAreNamedByTheSymbolMoveOrStateTheyGive) {
    struct Case {
        QObject* control;
        const char* name;
    } const cases[] = {
        {window->lblWasDuSchreibe[0], "Schreibzeichen leer wählen"},
        {window->lblWasDuSchreibe[1], "Schreibzeichen 1 wählen"},
        {window->lblWasDuSchreibe[2], "Schreibzeichen 0 wählen"},
        {window->lblWoduWolle[0], "Zug R wählen, nach rechts"},
        {window->lblWoduWolle[1], "Zug L wählen, nach links"},
        {window->lblWoduWolle[2], "Zug S wählen, Halt"},
        {window->lblZustand[2], "Folgezustand 3 wählen"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nameOf(c.control), QString::fromUtf8(c.name));
    }
}

// Each state takes 12 rows, one for each place in the alphabet from 0 on. Row 13 is 12 + 1, state
// 2 at place 1, which reads "1". Row 88 is 7 * 12 + 4, state 8 at place 4, which reads "3". That
// state has its name although the window starts with a single state.
TEST_F(ScreenReader, TableCellsAreNamedByStateReadSymbolAndColumn) {
    struct Case {
        QObject* control;
        const char* name;
    } const cases[] = {
        {window->txtLese[0], "Zustand 1, gelesenes Zeichen leer: Lesezeichen"},
        {window->txtSchreibe[13], "Zustand 2, gelesenes Zeichen 1: Schreibzeichen"},
        {window->txtGehe[14], "Zustand 2, gelesenes Zeichen 0: Zug"},
        {window->txtWechsel[88], "Zustand 8, gelesenes Zeichen 3: Folgezustand"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nameOf(c.control), QString::fromUtf8(c.name));
    }
}

TEST_F(ScreenReader, TheMenuBarItemIIsInfoAndStillPressable) {
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(window->menuBar());
    ASSERT_NE(bar, nullptr);
    QStringList names;
    QAccessibleInterface* info = nullptr;
    for (int i = 0; i < bar->childCount(); ++i) {
        QAccessibleInterface* item = bar->child(i);
        names << item->text(QAccessible::Name);
        // Found by its action and not by its name, so the checks below still reach the item when
        // the name is wrong.
        if (item->object() == window->cmdInfo) {
            info = item;
        }
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("Datei"), QStringLiteral("Programm löschen"),
                                  QStringLiteral("Band löschen"), QStringLiteral("Startposition"),
                                  QStringLiteral("Info")}));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->role(), QAccessible::MenuItem);
    // Screen readers walk the tree both ways, so the item must lead back to the bar that listed it
    // as a child.
    EXPECT_EQ(info->parent(), bar);
    EXPECT_EQ(window->cmdInfo->text(), QStringLiteral("i")); // the bar still shows "i"
    ASSERT_NE(info->actionInterface(), nullptr);
    // Pressed through the accessibility interface and not by trigger(), as a screen reader would
    // do it; the info box shows that the press arrived.
    info->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].title, QStringLiteral("Programmiert von"));
}

TEST_F(ScreenReader, TheProtocolPaneOffersItsTextAndSelection) {
    ProtocolPane* pane = window->Text1;
    pane->appendLine(QStringLiteral("Schritt 1"));
    pane->appendLine(QStringLiteral("Zustand: 1"));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(pane);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Protokoll"));
    EXPECT_TRUE(face->state().readOnly);
    QAccessibleTextInterface* text = face->textInterface();
    ASSERT_NE(text, nullptr);
    // Every appended line brings its own line end, so the text ends with one too: 10 characters
    // for the first line and 11 for the second.
    const QString all = QStringLiteral("Schritt 1\nZustand: 1\n");
    EXPECT_EQ(text->characterCount(), all.size());
    EXPECT_EQ(text->text(0, text->characterCount()), all);
    EXPECT_EQ(face->text(QAccessible::Value), all);
    // Offsets count through the whole text, line ends included. The second line begins at 10, and
    // the seven letters of "Zustand" end before 17.
    EXPECT_EQ(text->text(10, 17), QStringLiteral("Zustand"));

    // A selection made by the screen reader is the pane's, and the other way round.
    text->setSelection(0, 10, 17);
    EXPECT_EQ(pane->selectedText(), QStringLiteral("Zustand"));
    // The pane counts in line and column, the interface in offsets; in the first line the two
    // agree, so column 7 comes back as 7.
    pane->setSelection({0, 0}, {0, 7});
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 7);
    // The cursor stands at the end of the selection, where a user who dragged from left to right
    // would have left it.
    EXPECT_EQ(text->cursorPosition(), 7);

    // The text follows the protocol.
    window->Command6->click(); // "x" clears the protocol
    // Read through the interface fetched before the clearing, so it must look up the present text
    // and not keep a copy.
    pane->appendLine(QStringLiteral("neu"));
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("neu\n"));
}

} // namespace
} // namespace bandomat::testing
