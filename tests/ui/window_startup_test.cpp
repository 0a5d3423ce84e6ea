// The window right after start-up, as the user first sees it: the configuration displays, the
// one yellow state panel with its three rows in their normal colours, the empty tape with the
// head on cell 50 and the view on it, the phase buttons, the picker at its design place, the
// random-digit strip, the help line, the menu bar, the fonts and what MachineAccess reads.
#include "window_test_support.h"

#include "ui/controls/control_look.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/shape.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

namespace {

using window_test::WindowTest;

using window_test::idx;

// Checks a freshly shown window against expected values written out in the tests, control by
// control. The fixture builds and shows a new window for a test and drops it afterwards, so
// typing, setting or triggering something in one test cannot disturb another. Controls are found
// by object name, and the larger checks run a table or an index range through a loop that mostly
// streams the name or index into the failure message. Rule cells are numbered through all panels
// with twelve rows each, so cell n is row n % 12 of panel n / 12.
const QColor kYellow(255, 255, 0);
const QColor kDesignGrey(192, 192, 192);
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);

// Adds nothing to the fixture; the separate name makes these tests a suite of their own, which a
// gtest filter can pick as StartUp.*.
class StartUp : public WindowTest {};

// The leading blank belongs to the expected text: the symbol count 3 and the state count 1 carry
// it, while the other three displays stand without it. The comparison is exact, so a display
// switched to the other form fails.
TEST_F(StartUp, DisplaysShowTheCountsWithALeadingBlankAndTheStatePlain) {
    struct Case {
        const char* name;
        const char* text;
    } const cases[] = {
        {"txtAlphaAnz", " 3"}, {"txtAnzZu", " 1"}, {"txtStartZu", "1"},
        {"txtSchritte", "0"},  {"txtZeit", "1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(control<QLineEdit>(QString::fromLatin1(c.name))->text(),
                  QString::fromLatin1(c.text))
            << c.name;
    }
    EXPECT_EQ(control<QScrollBar>("vscAlphaAnz")->value(), 3);
    EXPECT_EQ(control<QScrollBar>("vscAnzZu")->value(), 1);
    EXPECT_EQ(control<QScrollBar>("vscStartZu")->value(), 1);
    EXPECT_EQ(control<QScrollBar>("vscStartZu")->maximum(), 1);
    EXPECT_FALSE(shown("vscStartZu"));
    EXPECT_EQ(window->Kopf, 50);
    EXPECT_EQ(window->Zustand, 1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Bandomat"));
}

TEST_F(StartUp, AlphabetCellsZeroToTwoAreShownAndReadOnly) {
    // The order is blank, 1, 0, 2, so a symbol's position is not its digit: 0 stands at position 2
    // and 2 at position 3. The unused cells carry their texts too, although they are hidden.
    const char* const texts[12] = {"", "1", "0", "2", "3", "4", "5", "6", "7", "8", "9", "A"};
    for (int i = 0; i < 12; ++i) {
        const auto* cell = control<QLineEdit>(idx("txtAlphabet", i));
        EXPECT_EQ(cell->text(), QString::fromLatin1(texts[i])) << i;
        EXPECT_EQ(shown(idx("txtAlphabet", i)), i < 3) << i;
        // The read-only range is wider than the shown range: cells 3 and 4 are hidden and still
        // read-only, and from cell 5 on a cell can be edited.
        EXPECT_EQ(cell->isReadOnly(), i <= 4) << i;
    }
}

TEST_F(StartUp, OnlyPanelZeroIsShownAndItIsYellow) {
    EXPECT_TRUE(shown("picZustand(0)"));
    EXPECT_EQ(back("picZustand(0)"), kYellow);
    for (int k = 1; k < 10; ++k) {
        EXPECT_FALSE(shown(idx("picZustand", k))) << k;
        EXPECT_EQ(back(idx("picZustand", k)), kDesignGrey) << k;
    }
    EXPECT_EQ(control<QLineEdit>("txtZNr(0)")->text(), QStringLiteral("Zustand 1"));
    EXPECT_EQ(control<QLineEdit>("txtZNr(9)")->text(), QStringLiteral("Zustand 10"));
}

TEST_F(StartUp, RowsOfTheSymbolsInUseAreShownWithTheirReadSymbols) {
    const char* const symbols[3] = {"", "1", "0"};
    for (int k = 0; k < 8; ++k) {
        for (int r = 0; r < 12; ++r) {
            // Cell 25, for example, is 12 * 2 + 1, row 1 of panel 2, which is the rule of state 3
            // for the symbol 1.
            const int n = 12 * k + r;
            for (const char* column : {"txtLese", "txtSchreibe", "txtGehe", "txtWechsel"}) {
                const auto* cell = control<QLineEdit>(idx(column, n));
                // Shown within its panel for rows 0 to 2 (the panel itself may be hidden).
                EXPECT_EQ(cell->isVisibleTo(cell->parentWidget()), r < 3) << column << n;
            }
            if (r < 3) {
                EXPECT_EQ(control<QLineEdit>(idx("txtLese", n))->text(),
                          QString::fromLatin1(symbols[r]));
            }
        }
    }
    EXPECT_TRUE(shown("txtLese(2)"));
    EXPECT_FALSE(shown("txtLese(3)"));
    // All ten panels carry the read symbols, also the two that are never shown.
    EXPECT_EQ(control<QLineEdit>("txtLese(109)")->text(), QStringLiteral("1"));
    // 109 is 12 * 9 + 1 and 112 is 12 * 9 + 4, rows 1 and 4 of panel 9, so the texts are those at
    // positions 1 and 4 of the alphabet.
    EXPECT_EQ(control<QLineEdit>("txtLese(112)")->text(), QStringLiteral("3"));
}

TEST_F(StartUp, RuleRowsWearTheirNormalColoursAndTheUnusedPanelsTheirDesign) {
    // The cells sit at the edges: 95 is the last row of panel 7 and 96 the first of panel 8, where
    // the design colours begin. 119 is the last rule cell of the ten panels.
    struct Case {
        const char* column;
        int n;
        QColor back;
        QColor fore;
    } const cases[] = {
        {"txtLese", 0, {160, 160, 160}, kWhite},
        {"txtLese", 95, {160, 160, 160}, kWhite},
        {"txtSchreibe", 1, {100, 100, 100}, {220, 220, 220}},
        {"txtGehe", 4, {100, 100, 100}, {220, 220, 220}},
        {"txtGehe", 50, {100, 100, 100}, {220, 220, 220}},
        {"txtWechsel", 0, kWhite, {255, 50, 50}},
        {"txtWechsel", 95, kWhite, {255, 50, 50}},
        // States 9 and 10 keep the design colours.
        {"txtLese", 96, kWhite, kBlack},
        {"txtSchreibe", 100, {224, 224, 224}, kBlack},
        {"txtGehe", 119, {192, 192, 255}, kBlack},
    };
    for (const Case& c : cases) {
        const QString name = idx(c.column, c.n);
        EXPECT_EQ(back(name), c.back) << name.toStdString();
        EXPECT_EQ(fore(name), c.fore) << name.toStdString();
    }
    for (int n = 0; n < 96; ++n) {
        const auto* read = control<QLineEdit>(idx("txtLese", n));
        const auto* next = control<QLineEdit>(idx("txtWechsel", n));
        EXPECT_TRUE(read->isReadOnly()) << n;
        EXPECT_TRUE(read->font().bold()) << n;
        EXPECT_TRUE(control<QLineEdit>(idx("txtSchreibe", n))->font().bold()) << n;
        EXPECT_TRUE(control<QLineEdit>(idx("txtGehe", n))->font().bold()) << n;
        EXPECT_TRUE(next->font().bold()) << n;
        // alignment() also holds the vertical flag, so the mask leaves just the horizontal part
        // for the comparison.
        EXPECT_EQ(next->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter) << n;
        EXPECT_FALSE(control<QLineEdit>(idx("txtSchreibe", n))->isReadOnly()) << n;
    }
}

TEST_F(StartUp, TheReadSymbolCellsTakeNoTyping) {
    auto* read = control<QLineEdit>("txtLese(1)");
    read->setFocus();
    QTest::keyClicks(read, QStringLiteral("x"));
    EXPECT_EQ(read->text(), QStringLiteral("1"));
    // The same kind of key click does arrive in the neighbouring print cell, so the unchanged read
    // cell is due to its being read-only and not to lost keys.
    auto* print = control<QLineEdit>("txtSchreibe(1)");
    print->setFocus();
    QTest::keyClicks(print, QStringLiteral("0"));
    EXPECT_EQ(print->text(), QStringLiteral("0"));
}

TEST_F(StartUp, TheTapeHas401EmptyCellsAndTheHeadOnCell50) {
    for (int k = 0; k <= 400; ++k) {
        const auto* cell = control<QLineEdit>(idx("txtBand", k));
        // control() reports a null cell but goes on; the assertion ends the test before the
        // pointer is used.
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->text().isEmpty()) << k;
        EXPECT_TRUE(cell->isVisibleTo(cell->parentWidget())) << k;
        if (k != 50) {
            EXPECT_EQ(bandomat::backColor(cell), kWhite) << k;
            EXPECT_EQ(bandomat::foreColor(cell), kBlack) << k;
        }
    }
    // findChild is called directly because control() would fail the test on the null pointer that
    // is expected here.
    EXPECT_EQ(window->findChild<QLineEdit*>("txtBand(401)"), nullptr);
    EXPECT_EQ(back("txtBand(50)"), QColor(185, 185, 155));
    EXPECT_EQ(fore("txtBand(50)"), kWhite);
    EXPECT_EQ(control("shpKopf")->x(), control("txtBand(50)")->x());
}

TEST_F(StartUp, TheViewStandsAt256WithCell50AtItsHomePosition) {
    const auto* bar = control<QScrollBar>("hscBand");
    EXPECT_EQ(bar->value(), 256);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 2300);
    // Scrolling moves the strip itself: at value 256 it starts 256 * 99.4281 / 15 = 1696.9 pixels
    // left of its container's edge, which rounds to the -1697 below.
    const QWidget* strip = control("picBand");
    // -256 view units of 99.4281 twips, 15 twips a pixel.
    EXPECT_EQ(strip->x(), -1697);
    // 2400 * 99.4281 / 15 is 15908.5, so one pixel of tolerance takes rounding in either
    // direction.
    EXPECT_NEAR(strip->width(), 15908, 1); // 2400 view units
    // Cell 50's left edge about 6384 twips (425.6 pixels) from the viewport's left edge.
    const int cell50 = strip->x() + control("txtBand(50)")->x();
    // Strip position plus cell position gives the cell's place in the viewport; 425 and 426 are
    // the whole pixels that pass.
    EXPECT_NEAR(cell50, 6384 / 15.0, 1.0);
    // The stop picture lies under cell 0, outside the view.
    const QWidget* stop = control("picStop");
    // isVisibleTo() asks only whether the picture or a container is hidden, not whether it is
    // scrolled out, so its place is checked separately below.
    EXPECT_TRUE(stop->isVisibleTo(window.get()));
    EXPECT_EQ(stop->x(), control("txtBand(0)")->x());
    EXPECT_LT(strip->x() + stop->x() + stop->width(), 0);
}

TEST_F(StartUp, TheHeadPictureStandsAbout2037TwipsIntoTheStrip) {
    // 2037.47 / 15 is 135.8, so 135 and 136 pass.
    EXPECT_NEAR(control("picKopf")->x(), 2037.47 / 15.0, 1.0);
}

TEST_F(StartUp, PhasesProtocolAndDelayAreAsDesigned) {
    EXPECT_TRUE(control<QPushButton>("Command3")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("Command4")->isEnabled());
    EXPECT_EQ(control("Text1")->property("plainText").toString(), QString());
    EXPECT_EQ(control<QScrollBar>("hscZeit")->value(), 1);
    EXPECT_EQ(control<QLineEdit>("Text3(0)")->text(), QStringLiteral("Lesen"));
    EXPECT_EQ(control<QLineEdit>("Text3(1)")->text(), QStringLiteral("Reagieren"));
    EXPECT_EQ(control("shpSchalten")->x(), 3120 / 15); // between the phase boxes
    EXPECT_EQ(control<QPushButton>("Command2")->text(), QStringLiteral("Start"));
    EXPECT_EQ(control<QPushButton>("Command2")->toolTip(), QStringLiteral("Maschine starten"));
    EXPECT_FALSE(control<QPushButton>("Command1")->icon().isNull());
}

TEST_F(StartUp, ThePickerStandsAtItsDesignPlaceWithTheChoicesInUse) {
    EXPECT_TRUE(shown("frmWahlGehe"));
    EXPECT_EQ(control("frmWahlGehe")->geometry(), QRect(272, 160, 105, 225));
    EXPECT_EQ(window->Feld, 0);
    const char* const symbols[3] = {"", "1", "0"};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(shown(idx("lblWasDuSchreibe", i)), i < 3) << i;
        if (i < 3) {
            EXPECT_EQ(control<QLabel>(idx("lblWasDuSchreibe", i))->text(),
                      QString::fromLatin1(symbols[i]));
        }
    }
    const char* const moves[3] = {"R", "L", "S"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(control<QLabel>(idx("lblWoduWolle", i))->text(), QString::fromLatin1(moves[i]));
    }
    for (int k = 0; k < 8; ++k) {
        // Label k stands for state k + 1, so one state in use leaves only label 0 visible.
        EXPECT_EQ(shown(idx("lblZustand", k)), k == 0) << k;
        EXPECT_EQ(control<QLabel>(idx("lblZustand", k))->text(), QString::number(k + 1));
    }
}

TEST_F(StartUp, TheDigitStripHoldsTwoEmptyLinesAnd101Digits) {
    const QStringList lines = control("Picture5")->property("printedLines").toStringList();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].isEmpty());
    EXPECT_TRUE(lines[1].isEmpty());
    // Each digit as a number continuing the line: sign blank, digit, blank.
    const QRegularExpression digits(QStringLiteral("^( [01] ){101}$"));
    EXPECT_TRUE(digits.match(lines[2]).hasMatch()) << lines[2].toStdString();
    EXPECT_EQ(control<PictureBox>("Picture5")->foreColor(), kWhite);
    EXPECT_EQ(control("Picture5")->toolTip(), QStringLiteral("Protokoll löschen"));
}

TEST_F(StartUp, ThePrintedDigitsAreDrawnAgainEveryStep) {
    auto* strip = control<PictureBox>("Picture5");
    QStringList seen;
    for (int i = 0; i < 5; ++i) {
        window->printRandomDigits();
        const QStringList lines = strip->printedLines();
        // Three lines after every call show that printing replaces the strip's content instead of
        // adding to it, so lines[2] stays the digit line.
        ASSERT_EQ(lines.size(), 3);
        seen << lines[2];
    }
    // One differing line among the five is enough; for fair, independent digits all five would
    // agree with odds of 2^-404.
    seen.removeDuplicates();
    EXPECT_GT(seen.size(), 1); // 101 random digits repeat with odds of 2^-101
}

TEST_F(StartUp, TheHelpLineHoldsItsInitialSentence) {
    EXPECT_EQ(control<QLineEdit>("txtHilfe")->text(),
              QStringLiteral("Ablauf (wichtig): Vor der Eingabe der Banddaten und \"Start\" "
                             "unbedingt \"Startposition\" anklicken, sonst kann es zu Abstürzen "
                             "kommen."));
}

TEST_F(StartUp, TheMenuBarHoldsFiveItemsAndTheFileMenuThree) {
    const QList<QAction*> bar = window->menuBar()->actions();
    const char* const barNames[5] = {"cmdDatei", "cmdPrgloesch", "cmdBlank", "cmdStartposition",
                                     "cmdInfo"};
    const char* const barTexts[5] = {"Datei", "Programm löschen", "Band löschen", "Startposition",
                                     "i"};
    ASSERT_EQ(bar.size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(bar[i]->objectName(), QString::fromLatin1(barNames[i]));
        // The texts hold umlauts and are decoded as UTF-8; the object names are plain ASCII, for
        // which Latin-1 does.
        EXPECT_EQ(bar[i]->text(), QString::fromUtf8(barTexts[i]));
        EXPECT_TRUE(bar[i]->shortcut().isEmpty());
        EXPECT_FALSE(bar[i]->isCheckable());
    }
    // Action and menu share the object name, and the type given to control() tells them apart.
    // Comparing the pointers shows that the bar item opens this very menu.
    EXPECT_EQ(bar[0]->menu(), control<QMenu>("cmdDatei"));
    const QList<QAction*> file = control<QMenu>("cmdDatei")->actions();
    const char* const fileNames[3] = {"cmdladen", "cmdspeichern", "cmdEnde"};
    const char* const fileTexts[3] = {"öffnen", "speichern", "beenden"};
    ASSERT_EQ(file.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(file[i]->objectName(), QString::fromLatin1(fileNames[i]));
        EXPECT_EQ(file[i]->text(), QString::fromUtf8(fileTexts[i]));
        EXPECT_FALSE(file[i]->isSeparator());
    }
}

TEST_F(StartUp, FontsAreTheLiberationStandIns) {
    struct Case {
        const char* name;
        const char* family;
        double points;
        bool bold;
    } const cases[] = {
        {"txtBand(0)", "Liberation Serif", 15.6, false},
        {"txtBand(400)", "Liberation Serif", 15.6, false},
        {"txtAlphaAnz", "Liberation Serif", 13.2, true},
        {"txtAlphabet(0)", "Liberation Sans", 9.6, true},
        {"txtAlphabet(1)", "Liberation Serif", 10.8, true},
        {"Label5", "Liberation Sans", 9.6, true},
        {"txtLese(0)", "Liberation Sans", 8, true},
        {"txtZNr(3)", "Liberation Serif", 9.6, true},
        {"Picture5", "Liberation Sans Narrow", 10.2, false},
        {"lblZustand(0)", "Liberation Sans", 7.8, true},
        {"Label1(1)", "Liberation Sans", 8, false},
        {"txtHilfe", "Liberation Serif", 10.8, false},
        {"Command2", "Liberation Serif", 12, true},
        {"Text1", "Liberation Serif", 9, true},
    };
    for (const Case& c : cases) {
        const QWidget* w = control(QString::fromLatin1(c.name));
        ASSERT_NE(w, nullptr);
        const QFontInfo info(w->font());
        EXPECT_EQ(info.family(), QString::fromLatin1(c.family)) << c.name;
        EXPECT_NEAR(w->font().pointSizeF(), c.points, 0.01) << c.name;
        EXPECT_EQ(w->font().bold(), c.bold) << c.name;
    }
}

TEST_F(StartUp, ControlsCarryGermanAccessibleNames) {
    // The numbers in the names follow from the index: 25 = 12 * 2 + 1 is panel 2, row 1, so state
    // 3 and symbol 1; 95 = 12 * 7 + 11 is panel 7, row 11, so state 8 and symbol A.
    struct Case {
        const char* name;
        const char* accessible;
    } const cases[] = {
        {"txtBand(50)", "Bandfeld 50"},
        {"Command2", "Start"},
        {"txtSchreibe(25)", "Zustand 3, gelesenes Zeichen 1: Schreibzeichen"},
        {"txtWechsel(95)", "Zustand 8, gelesenes Zeichen A: Folgezustand"},
        {"picZustand(3)", "Zustand 4"},
        {"lblWoduWolle(2)", "Zug S wählen, Halt"},
        {"vscAlphaAnz", "Anzahl der Zeichen einstellen"},
    };
    // The names arrive just after the first paint, which the fixture has waited for.
    for (const Case& c : cases) {
        EXPECT_EQ(control(QString::fromLatin1(c.name))->accessibleName(),
                  QString::fromUtf8(c.accessible))
            << c.name;
    }
}

// Leaves out the fixture, which would show the window and let the names arrive by themselves. Here
// they must come from the direct call alone; 13 = 12 * 1 + 1 is state 2, symbol 1.
TEST(StartUpWithoutShow, AccessibleNamesCanBeAskedForBeforeTheWindowIsShown) {
    frmTuring window;
    window.applyAccessibleNames();
    EXPECT_EQ(window.findChild<QWidget*>("txtGehe(13)")->accessibleName(),
              QStringLiteral("Zustand 2, gelesenes Zeichen 1: Zug"));
}

TEST_F(StartUp, MachineAccessReadsAndWritesTheControls) {
    const bandomat::MachineAccess& machine = *window;
    EXPECT_EQ(machine.symbolCount(), 3);
    EXPECT_EQ(machine.stateCount(), 1);
    EXPECT_EQ(machine.alphabet(0), "");
    EXPECT_EQ(machine.alphabet(2), "0");
    EXPECT_EQ(machine.cell(bandomat::Column::Read, 13), "1");
    struct Case {
        bandomat::Column column;
        const char* name;
    } const cases[] = {
        {bandomat::Column::Print, "txtSchreibe"},
        {bandomat::Column::Move, "txtGehe"},
        {bandomat::Column::NextState, "txtWechsel"},
    };
    for (const Case& c : cases) {
        // Cell 37 is row 1 of panel 3, which is hidden while one state is in use, so the access
        // must not depend on visibility. The umlaut takes two bytes in UTF-8 and shows that texts
        // are converted both ways.
        window->setCell(c.column, 37, "ä1");
        EXPECT_EQ(control<QLineEdit>(idx(c.name, 37))->text(), QStringLiteral("ä1"));
        EXPECT_EQ(machine.cell(c.column, 37), "ä1");
    }
    // The control is changed behind the interface; the next read must already give the new text,
    // and likewise the state count after the scroll bar moves.
    control<QLineEdit>("txtBand(7)")->setText(QStringLiteral("0"));
    EXPECT_EQ(machine.tape(7), "0");
    control<QScrollBar>("vscAnzZu")->setValue(4);
    EXPECT_EQ(machine.stateCount(), 4);
}

TEST_F(StartUp, ClearingTheTapeGivesEveryCellTheBlankAndTouchesNothingElse) {
    for (int k : {0, 1, 50, 400}) {
        control<QLineEdit>(idx("txtBand", k))->setText(QStringLiteral("1"));
    }
    window->cmdBlank->trigger();
    for (int k : {0, 1, 50, 400}) {
        EXPECT_TRUE(control<QLineEdit>(idx("txtBand", k))->text().isEmpty()) << k;
    }
    // Clearing removes texts only: head colour, head position and view must still be those of the
    // start.
    EXPECT_EQ(back("txtBand(50)"), QColor(185, 185, 155));
    EXPECT_EQ(window->Kopf, 50);
    EXPECT_EQ(control<QScrollBar>("hscBand")->value(), 256);
}

} // namespace
