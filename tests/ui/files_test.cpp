// Saving and loading machine files through the window: the menu items "speichern" and "öffnen"
// with scripted file dialogs, the file that the worked example gives, the ".tur" rule, the file
// name the dialogs keep, what a load puts where, and that a failed load or save changes nothing
// (neither the window nor an existing file) and shows its message box.
#include "edit_fixture.h"

#include "tests/support/file_fixtures.h"
#include "ui/controls/control_look.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/twips.h"
#include "ui/window/machine_file_io.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <optional>
#include <string>

namespace bandomat::testing {
namespace {

const QString kTitlePrefix = QStringLiteral("Bandomat   ");

QByteArray workedExampleBytes() {
    return QByteArray::fromStdString(joinLines(workedExampleLines(), "\r\n"));
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The first `count` lines of the worked example's file.
QByteArray firstLines(int count) {
    std::vector<std::string> lines = workedExampleLines();
    lines.resize(static_cast<std::size_t>(count));
    return QByteArray::fromStdString(joinLines(lines, "\r\n"));
}

// What a load may change, and what a failed one must leave as it was.
struct WindowState {
    MachineFile machine;
    int head = 0;
    int state = 0;
    int view = 0;
    int currentStateSpinner = 0;
    QString title;
    QColor cell50;
    QColor cell53;

    friend bool operator==(const WindowState&, const WindowState&) = default;
};

class Files : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(folder.isValid());
    }

    QString path(const QString& name) const { return folder.filePath(name); }

    WindowState state() const {
        const frmTuring& w = *window;
        return {machineFileFromWindow(w),
                w.Kopf,
                w.Zustand,
                w.hscBand->value(),
                w.vscStartZu->value(),
                w.windowTitle(),
                backColor(w.txtBand[50]),
                backColor(w.txtBand[53])};
    }

    void save(const std::optional<QString>& answer) {
        dialogs.saveAnswers.push_back(answer);
        window->cmdspeichern->trigger();
    }
    void load(const std::optional<QString>& answer) {
        dialogs.openAnswers.push_back(answer);
        window->cmdladen->trigger();
    }

    // The worked example as a user builds it: the two rules with the picker, the input word
    // typed into the tape.
    void buildWorkedExample() {
        frmTuring& w = *window;
        moveOver(w.txtSchreibe[0]); // state 1, the blank
        click(w.lblWasDuSchreibe[1]);
        click(w.lblWoduWolle[2]);
        click(w.cmdRunter); // state 1, "1"
        click(w.lblWasDuSchreibe[1]);
        click(w.lblWoduWolle[0]);
        click(w.lblZustand[0]);
        for (int k = 50; k <= 52; ++k) {
            QTest::keyClicks(w.txtBand[k], QStringLiteral("1"));
        }
    }

    QTemporaryDir folder;
};

TEST_F(Files, TheWorkedExampleBuiltInTheWindowSavesAsTheDescribedFile) {
    buildWorkedExample();
    save(path(QStringLiteral("plus1")));

    const QString saved = path(QStringLiteral("plus1.tur"));
    const QByteArray bytes = bytesOf(saved);
    EXPECT_EQ(bytes.size(), 2115);
    EXPECT_EQ(bytes, workedExampleBytes());
    EXPECT_EQ(window->windowTitle(), kTitlePrefix + saved);
    EXPECT_TRUE(dialogs.boxes.empty());
    ASSERT_EQ(dialogs.saves.size(), 1u);
    EXPECT_EQ(dialogs.saves[0].dir, QDir::currentPath());
    EXPECT_EQ(dialogs.saves[0].fileName, QString()); // empty the first time
}

// ".tur" is appended unless the name ends in exactly ".tur".
TEST_F(Files, SavingAppendsTheExtensionCaseSensitively) {
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {
        {"plus1", "plus1.tur"},           {"x.TUR", "x.TUR.tur"},         {"m.tur", "m.tur"},
        {"m.Tur", "m.Tur.tur"},           {"m.tur.bak", "m.tur.bak.tur"}, {"mtur", "mtur.tur"},
        {"Maschine ä", "Maschine ä.tur"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        const QString chosen = path(QString::fromUtf8(c.chosen));
        const QString written = path(QString::fromUtf8(c.written));
        save(chosen);
        EXPECT_TRUE(QFileInfo(written).isFile());
        if (chosen != written) {
            EXPECT_FALSE(QFileInfo::exists(chosen));
        }
        EXPECT_EQ(window->windowTitle(), kTitlePrefix + written);
        // The path as chosen is what the next dialog starts with.
        EXPECT_EQ(window->cdlDateiFileName, chosen);
    }
    EXPECT_TRUE(dialogs.boxes.empty());
}

// Empty at first, then the path last chosen; "*tur" from the moment an open dialog starts.
TEST_F(Files, TheDialogsKeepTheirFileNameFromOneToTheNext) {
    writeFile(path(QStringLiteral("w.tur")), workedExampleBytes());
    save(path(QStringLiteral("a")));
    save(std::nullopt);
    load(std::nullopt);
    save(std::nullopt);
    load(path(QStringLiteral("w.tur")));
    save(std::nullopt);

    ASSERT_EQ(dialogs.saves.size(), 4u);
    EXPECT_EQ(dialogs.saves[0].fileName, QString());
    EXPECT_EQ(dialogs.saves[1].fileName, path(QStringLiteral("a")));
    EXPECT_EQ(dialogs.saves[2].fileName, QStringLiteral("*tur"));
    EXPECT_EQ(dialogs.saves[3].fileName, path(QStringLiteral("w.tur")));
    ASSERT_EQ(dialogs.opens.size(), 2u);
    for (const FakeDialogs::FileAsk& ask : dialogs.opens) {
        EXPECT_EQ(ask.fileName, QStringLiteral("*tur"));
        EXPECT_EQ(ask.dir, QDir::currentPath());
    }
    EXPECT_TRUE(dialogs.boxes.empty());
}

// A count display whose spinner value changes is written again by the spinner's handler; one
// whose value stays shows the file's text, which reads back without its blank.
TEST_F(Files, LoadingPutsTheMachineIntoTheWindowWithHeadAndStateAtTheStart) {
    const struct {
        const char* name;
        bool otherCounts;
        const char* symbolDisplay;
        const char* stateDisplay;
    } cases[] = {{"counts change", true, " 3", " 1"}, {"counts stay", false, "3", "1"}};
    writeFile(path(QStringLiteral("w.tur")), workedExampleBytes());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp(); // a fresh window for each case
        frmTuring& w = *window;
        if (c.otherCounts) {
            buildOtherMachine();
        } else {
            w.txtBand[60]->setText(QStringLiteral("0"));
            w.txtGehe[2]->setText(QStringLiteral("R"));
        }
        load(path(QStringLiteral("w.tur")));

        EXPECT_TRUE(dialogs.boxes.empty());
        EXPECT_EQ(w.txtAlphaAnz->text(), QString::fromLatin1(c.symbolDisplay));
        EXPECT_EQ(w.txtAnzZu->text(), QString::fromLatin1(c.stateDisplay));
        MachineFile expected = workedExample();
        expected.symbolCountText = c.symbolDisplay;
        expected.stateCountText = c.stateDisplay;
        EXPECT_EQ(machineFileFromWindow(w), expected);
        EXPECT_FALSE(w.picZustand[1]->isVisible());
        EXPECT_TRUE(w.txtGehe[2]->isVisible());
        EXPECT_EQ(w.Kopf, 50);
        EXPECT_EQ(w.Zustand, 1);
        EXPECT_EQ(w.vscStartZu->value(), 1);
        EXPECT_EQ(w.txtStartZu->text(), QStringLiteral("1"));
        EXPECT_EQ(w.hscBand->value(), 256);
        EXPECT_EQ(w.windowTitle(), kTitlePrefix + path(QStringLiteral("w.tur")));
    }
}

// What is saved comes back, apart from the count displays, which show the counts without the
// blank when the spinners keep their values.
TEST_F(Files, SavingAndLoadingAgainGivesBackTheMachine) {
    frmTuring& w = *window;
    w.vscAnzZu->setValue(3);
    w.vscAlphaAnz->setValue(5);
    const char* const prints[] = {"", "1", "0", "2", "3"};
    const char* const moves[] = {"R", "L", "S", "r", ""};
    for (int r = 0; r < kRuleRows; ++r) {
        w.txtSchreibe[r]->setText(QString::fromLatin1(prints[r % 5]));
        w.txtGehe[r]->setText(QString::fromLatin1(moves[r % 5]));
        w.txtWechsel[r]->setText(r % 4 == 0 ? QString() : QString::number(r % 9));
    }
    for (int k = 0; k < kTapeCells; k += 7) {
        w.txtBand[k]->setText(QString::number(k % 4));
    }
    const MachineFile saved = machineFileFromWindow(w);
    save(path(QStringLiteral("rund.tur")));

    w.cmdPrgloesch->trigger();
    w.cmdBlank->trigger();
    load(path(QStringLiteral("rund.tur")));

    MachineFile expected = saved;
    expected.symbolCountText = "5";
    expected.stateCountText = "3";
    EXPECT_EQ(machineFileFromWindow(w), expected);
    EXPECT_TRUE(dialogs.boxes.empty());
}

// The head cell before the load keeps its colours; the head shows on cell 50 and the view is
// at cell 50's home.
TEST_F(Files, LoadingWithTheHeadOnCell70LeavesCell70Coloured) {
    frmTuring& w = *window;
    writeFile(path(QStringLiteral("w.tur")), workedExampleBytes());
    const QColor normal = backColor(w.txtBand[70]);
    const QColor head = backColor(w.txtBand[50]);
    ASSERT_NE(normal, head);
    for (int step = 0; step < 20; ++step) {
        click(w.cmdRechts);
    }
    ASSERT_EQ(w.Kopf, 70);
    ASSERT_EQ(backColor(w.txtBand[70]), head);
    ASSERT_NE(w.hscBand->value(), 256);
    const bool stopShown = w.picStop->isVisible();
    const QString steps = w.txtSchritte->text();

    load(path(QStringLiteral("w.tur")));

    EXPECT_EQ(w.Kopf, 50);
    EXPECT_EQ(backColor(w.txtBand[50]), head);
    EXPECT_EQ(backColor(w.txtBand[70]), head);
    EXPECT_EQ(backColor(w.txtBand[60]), normal);
    EXPECT_EQ(w.hscBand->value(), 256);
    EXPECT_EQ(w.picBand->x(), -viewUnitsPx(256));
    EXPECT_EQ(w.picStop->isVisible(), stopShown);
    EXPECT_EQ(w.txtSchritte->text(), steps);
}

// The loaded worked example runs: over the three "1"s, a "1" printed into cell 53, halt.
TEST_F(Files, TheLoadedWorkedExampleRunsToItsHalt) {
    frmTuring& w = *window;
    writeFile(path(QStringLiteral("w.tur")), workedExampleBytes());
    load(path(QStringLiteral("w.tur")));
    click(w.Command2);
    for (int k = 50; k <= 53; ++k) {
        EXPECT_EQ(w.txtBand[k]->text(), QStringLiteral("1")) << k;
    }
    EXPECT_EQ(w.txtBand[54]->text(), QString());
    EXPECT_EQ(w.Kopf, 53);
    EXPECT_EQ(w.txtSchritte->text(), QStringLiteral(" 4"));
    EXPECT_TRUE(w.picStop->isVisible());
}

// A name that does not end in ".tur", or a cancelled dialog: the command ends without a word.
TEST_F(Files, LoadingWithoutTheExtensionOrCancelledEndsSilently) {
    writeFile(path(QStringLiteral("x.TUR")), workedExampleBytes());
    writeFile(path(QStringLiteral("x")), workedExampleBytes());
    buildOtherMachine();
    const WindowState before = state();
    const std::optional<QString> answers[] = {path(QStringLiteral("x.TUR")),
                                              path(QStringLiteral("x")), std::nullopt};
    for (const std::optional<QString>& answer : answers) {
        SCOPED_TRACE(answer.value_or(QStringLiteral("cancelled")).toStdString());
        load(answer);
        EXPECT_TRUE(dialogs.boxes.empty());
        EXPECT_TRUE(state() == before);
    }
}

TEST_F(Files, CancellingTheSaveDialogWritesNothing) {
    buildOtherMachine();
    const WindowState before = state();
    save(std::nullopt);
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_TRUE(state() == before);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

// The program ends while a file dialog is open: the command returns without touching a file
// or the window.
TEST_F(Files, NothingHappensWhenTheProgramEndsDuringAFileDialog) {
    writeFile(path(QStringLiteral("w.tur")), workedExampleBytes());
    buildOtherMachine();
    const MachineFile before = machineFileFromWindow(*window);
    dialogs.whileDialogOpen = [this] { window->endProgram(); };
    load(path(QStringLiteral("w.tur")));
    save(path(QStringLiteral("neu.tur")));
    EXPECT_TRUE(window->closing());
    EXPECT_EQ(machineFileFromWindow(*window), before);
    EXPECT_EQ(window->Kopf, 53);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Bandomat"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("neu.tur"))));
    EXPECT_TRUE(dialogs.boxes.empty());
}

// A file that cannot be read completely changes nothing in the window, not even the displays
// read before the fault; the box says so.
TEST_F(Files, AFailedLoadShowsTheBoxAndChangesNothing) {
    QByteArray sixSymbols = workedExampleBytes();
    sixSymbols.replace(0, 8, " 6\r\n 6\r\n");
    QByteArray nineStates = workedExampleBytes();
    nineStates.replace(8, 8, " 9\r\n 9\r\n");
    const struct {
        const char* name;
        std::optional<QByteArray> bytes; // none: no such file
        bool isFolder = false;
    } cases[] = {
        {"the first 500 lines", firstLines(500)},
        {"800 lines", firstLines(800)},
        {"six symbols", sixSymbols},
        {"nine states", nineStates},
        {"no such file", std::nullopt},
        {"a folder", std::nullopt, true},
    };
    buildOtherMachine();
    save(path(QStringLiteral("vorher.tur"))); // the title names a file
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QString::fromLatin1(c.name) + QStringLiteral(".tur"));
        if (c.bytes) {
            writeFile(file, *c.bytes);
        } else if (c.isFolder) {
            ASSERT_TRUE(QDir().mkpath(file));
        }
        dialogs.boxes.clear();
        const WindowState before = state();
        load(file);
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].text, QStringLiteral("Ungültiger Dateiname!"));
        EXPECT_EQ(dialogs.boxes[0].title, QStringLiteral("Fehler"));
        EXPECT_EQ(dialogs.boxes[0].icon, Dialogs::Icon::Critical);
        EXPECT_TRUE(state() == before);
        EXPECT_EQ(window->txtAlphaAnz->text(), QStringLiteral(" 4"));
    }
}

// A save that fails shows its box, keeps the title and leaves whatever was at the target as
// it was.
TEST_F(Files, AFailedSaveShowsTheBoxAndLeavesTheOldFileWhole) {
    const QByteArray old = workedExampleBytes();
    writeFile(path(QStringLiteral("alt.tur")), old);
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("ordner.tur"))));
    buildOtherMachine();
    const struct {
        const char* name;
        const char* target;
        const char* unwritableText; // typed into tape cell 60 first, when given
    } cases[] = {
        {"folder missing", "fehlt/m.tur", nullptr},
        {"target is a folder", "ordner.tur", nullptr},
        {"a text Windows-1252 cannot hold", "alt.tur", "Ω"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.unwritableText != nullptr) {
            window->txtBand[60]->setText(QString::fromUtf8(c.unwritableText));
        }
        dialogs.boxes.clear();
        const WindowState before = state();
        save(path(QString::fromLatin1(c.target)));
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].text, QStringLiteral("Speichern abgebrochen!"));
        EXPECT_EQ(dialogs.boxes[0].title, QStringLiteral("Eingabeproblem"));
        EXPECT_EQ(dialogs.boxes[0].icon, Dialogs::Icon::Critical);
        EXPECT_TRUE(state() == before);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Bandomat"));
    }
    EXPECT_EQ(bytesOf(path(QStringLiteral("alt.tur"))), old);
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("ordner.tur"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("fehlt"))));
    // Nothing left behind beside the targets.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{QStringLiteral("alt.tur"), QStringLiteral("ordner.tur")}));
}

// The owner of a read-only folder cannot replace a file in it (root can, so this needs an
// ordinary user).
TEST_F(Files, ASaveIntoAReadOnlyFolderLeavesTheOldFileWhole) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    const QString readOnly = path(QStringLiteral("nur_lesen"));
    ASSERT_TRUE(QDir().mkpath(readOnly));
    const QString target = readOnly + QStringLiteral("/m.tur");
    const QByteArray old = workedExampleBytes();
    writeFile(target, old);
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    buildOtherMachine();

    save(target);

    QFile::setPermissions(readOnly,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, QStringLiteral("Speichern abgebrochen!"));
    EXPECT_EQ(bytesOf(target), old);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Bandomat"));
}

} // namespace
} // namespace bandomat::testing
