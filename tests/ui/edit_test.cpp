// Editing in the window, driven through the real controls with the pointer: the transition cell
// picker and what its choices write, "hoch", "runter" and "X", where the picker stands when the
// pointer moves over the table, the help line, and the menu commands "Programm löschen" and "i".
#include "edit_fixture.h"

#include "ui/controls/control_look.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/twips.h"
#include "ui/window/help_texts.h"
#include "ui/window/machine_file_io.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <string>

namespace bandomat::testing {
namespace {

QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

// The picker's place in twips, rounded as the design's twips are (15 a pixel).
QPoint pickerPlace(const frmTuring& w) {
    return w.frmWahlGehe->pos();
}

QPoint placeTwips(double left, double top) {
    return pointPx(left, top);
}

enum class Choice { Symbol, Move, State };

struct ChoiceCase {
    const char* name;
    Choice kind;
    int index;
    Column column; // the cell of row Feld it fills
    const char* written;
};

class Picker : public WindowTest {
protected:
    QLabel* choice(Choice kind, int index) const {
        switch (kind) {
        case Choice::Symbol:
            return window->lblWasDuSchreibe.at(index);
        case Choice::Move:
            return window->lblWoduWolle.at(index);
        case Choice::State:
            return window->lblZustand.at(index);
        }
        return nullptr;
    }
    QLineEdit* cell(Column column, int row) const { return window->tableCell(column, row); }
};

// Every kind of choice writes its caption unchanged into its column of row Feld, which is 0
// before the pointer has been over the table; the picker stays where it is.
TEST_F(Picker, ChoiceBeforeAnyHoverWritesItsCaptionIntoRowZero) {
    const ChoiceCase cases[] = {
        {"blank symbol", Choice::Symbol, 0, Column::Print, ""},
        {"symbol 1", Choice::Symbol, 1, Column::Print, "1"},
        {"symbol 0", Choice::Symbol, 2, Column::Print, "0"},
        {"move R", Choice::Move, 0, Column::Move, "R"},
        {"move L", Choice::Move, 1, Column::Move, "L"},
        {"move S", Choice::Move, 2, Column::Move, "S"},
        {"state 1", Choice::State, 0, Column::NextState, "1"},
    };
    const QPoint designPlace = pickerPlace(*window);
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        cell(c.column, 0)->setText(QStringLiteral("x"));
        click(choice(c.kind, c.index));
        EXPECT_EQ(cell(c.column, 0)->text(), utf8(c.written));
        EXPECT_EQ(cell(c.column, 1)->text(), QString());
        EXPECT_EQ(window->Feld, 0);
        EXPECT_EQ(pickerPlace(*window), designPlace);
        EXPECT_TRUE(window->frmWahlGehe->isVisible());
    }
}

// The caption is copied without any check: a state choice beyond the state count (shown once
// the count allows it) and a symbol caption as the alphabet has it.
TEST_F(Picker, ChoicesFillOneRowAfterAnotherOnTheHoveredRow) {
    window->vscAnzZu->setValue(3);
    moveOverContainer();              // the picker at its design place covers state 3's rows
    moveOver(window->txtWechsel[25]); // state 3, row 1
    ASSERT_EQ(window->Feld, 25);
    click(window->lblWasDuSchreibe[1]);
    click(window->lblWoduWolle[2]);
    click(window->lblZustand[2]);
    EXPECT_EQ(cell(Column::Print, 25)->text(), QStringLiteral("1"));
    EXPECT_EQ(cell(Column::Move, 25)->text(), QStringLiteral("S"));
    EXPECT_EQ(cell(Column::NextState, 25)->text(), QStringLiteral("3"));
    EXPECT_EQ(cell(Column::Read, 25)->text(), QStringLiteral("1")); // never written here
    EXPECT_EQ(window->Feld, 25);
}

TEST_F(Picker, HochAtRowZeroAndRunterAtRowElevenDoNothing) {
    moveOver(window->txtLese[0]);
    const QPoint rowZero = pickerPlace(*window);
    click(window->cmdHoch);
    EXPECT_EQ(window->Feld, 0);
    EXPECT_EQ(pickerPlace(*window), rowZero);

    // Down through the hidden rows 3 to 11 of the block, one row pitch at a time.
    for (int row = 1; row <= 11; ++row) {
        click(window->cmdRunter);
        EXPECT_EQ(window->Feld, row);
        EXPECT_EQ(pickerPlace(*window), placeTwips(120, 132 + 360 * row));
    }
    click(window->cmdRunter);
    EXPECT_EQ(window->Feld, 11);
    EXPECT_EQ(pickerPlace(*window), placeTwips(120, 132 + 360 * 11));
}

TEST_F(Picker, HochFromStateThreeRowOneStopsAtTheTopOfTheBlock) {
    window->vscAnzZu->setValue(3);
    moveOverContainer();
    moveOver(window->txtSchreibe[25]);
    EXPECT_EQ(window->Feld, 25);
    EXPECT_EQ(pickerPlace(*window), placeTwips(3720, 492));
    click(window->cmdHoch);
    EXPECT_EQ(window->Feld, 24);
    EXPECT_EQ(pickerPlace(*window), placeTwips(3720, 132));
    click(window->cmdHoch);
    EXPECT_EQ(window->Feld, 24);
    EXPECT_EQ(pickerPlace(*window), placeTwips(3720, 132));
}

// With two symbols, "runter" from row 1 goes on into row 2, whose cells are hidden, and the
// choices fill them there.
TEST_F(Picker, RunterIntoAHiddenRowWritesThere) {
    window->vscAlphaAnz->setValue(2);
    ASSERT_FALSE(window->txtGehe[2]->isVisible());
    moveOver(window->txtGehe[1]);
    click(window->cmdRunter);
    EXPECT_EQ(window->Feld, 2);
    EXPECT_EQ(pickerPlace(*window), placeTwips(120, 132 + 720));
    click(window->lblWasDuSchreibe[1]);
    click(window->lblWoduWolle[1]);
    click(window->lblZustand[0]);
    EXPECT_EQ(cell(Column::Print, 2)->text(), QStringLiteral("1"));
    EXPECT_EQ(cell(Column::Move, 2)->text(), QStringLiteral("L"));
    EXPECT_EQ(cell(Column::NextState, 2)->text(), QStringLiteral("1"));
    EXPECT_EQ(cell(Column::Move, 1)->text(), QString());
}

TEST_F(Picker, AClickIntoAPrintCellEmptiesItAndNoOtherCell) {
    window->txtSchreibe[1]->setText(QStringLiteral("1"));
    window->txtGehe[1]->setText(QStringLiteral("R"));
    window->txtSchreibe[2]->setText(QStringLiteral("0"));
    click(window->txtSchreibe[1]);
    EXPECT_EQ(window->txtSchreibe[1]->text(), QString());
    EXPECT_EQ(window->txtGehe[1]->text(), QStringLiteral("R"));
    EXPECT_EQ(window->txtSchreibe[2]->text(), QStringLiteral("0"));
}

TEST_F(Picker, XHidesThePickerUntilThePointerIsOverATableCellAgain) {
    moveOver(window->txtLese[1]);
    click(window->Command5);
    EXPECT_FALSE(window->frmWahlGehe->isVisible());
    EXPECT_EQ(window->Feld, 1);
    moveOver(window->Command2);
    moveOver(window->txtBand[50]);
    moveTo(window->Picture3, 60, 60, window->Picture3->surface());
    EXPECT_FALSE(window->frmWahlGehe->isVisible());
    moveOver(window->txtWechsel[2]);
    EXPECT_TRUE(window->frmWahlGehe->isVisible());
    EXPECT_EQ(window->Feld, 2);
}

// ---- Placement over the table ----

struct PlacementCase {
    const char* name;
    int states;           // state count, so the panel is shown
    Column column;        // the hovered cell
    int index;            // its table cell index
    double left, top;     // where the picker goes, twips
    const char* helpText; // the column's sentence
};

using Placement = Picker;

TEST_F(Placement, ThePickerStandsOverTheRowsAboveTheHoveredOne) {
    const PlacementCase cases[] = {
        {"state 3 row 1", 3, Column::Move, 25, 3720, 492, help::kMoveCell},
        {"state 1 row 0", 1, Column::Read, 0, 120, 132, help::kReadCell},
        {"state 1 row 2", 1, Column::NextState, 2, 120, 852, help::kNextStateCell},
        {"state 8 row 1", 8, Column::Print, 85, 12600, 492, help::kPrintCell},
        {"state 7 row 0", 8, Column::Read, 72, 10860, 132, help::kReadCell},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        window->vscAnzZu->setValue(c.states);
        moveOverContainer(); // hides it
        ASSERT_FALSE(window->frmWahlGehe->isVisible());
        moveOver(cell(c.column, c.index));
        EXPECT_TRUE(window->frmWahlGehe->isVisible());
        EXPECT_EQ(pickerPlace(*window), placeTwips(c.left, c.top));
        EXPECT_EQ(window->Feld, c.index);
        EXPECT_EQ(window->txtHilfe->text(), utf8(c.helpText));
        // The hovered row stays uncovered: the picker ends above it.
        const QWidget* hovered = cell(c.column, c.index);
        const QPoint rowTop = hovered->mapTo(window->Picture1->surface(), QPoint(0, 0));
        EXPECT_LE(window->frmWahlGehe->geometry().bottom(), rowTop.y());
    }
}

TEST_F(Placement, MovingAlongARowChangesOnlyTheHelpText) {
    moveOver(window->txtLese[1]);
    const QPoint place = pickerPlace(*window);
    const struct {
        QLineEdit* cell;
        const char* text;
    } along[] = {{window->txtSchreibe[1], help::kPrintCell},
                 {window->txtGehe[1], help::kMoveCell},
                 {window->txtWechsel[1], help::kNextStateCell},
                 {window->txtLese[1], help::kReadCell}};
    for (const auto& step : along) {
        SCOPED_TRACE(step.cell->objectName().toStdString());
        // A second place within the same cell, so every step is a real move.
        moveTo(step.cell, 60, 60, step.cell);
        EXPECT_EQ(window->txtHilfe->text(), utf8(step.text));
        EXPECT_EQ(pickerPlace(*window), place);
        EXPECT_EQ(window->Feld, 1);
    }
}

TEST_F(Placement, MovingOntoAnotherStateMovesThePickerSideways) {
    window->vscAnzZu->setValue(2);
    moveOver(window->txtSchreibe[1]);
    EXPECT_EQ(pickerPlace(*window), placeTwips(120, 492));
    moveOver(window->txtSchreibe[13]);
    EXPECT_EQ(pickerPlace(*window), placeTwips(1920, 492));
    EXPECT_EQ(window->Feld, 13);
}

// Rows hidden by the alphabet count are not there for the pointer: it meets the panel behind.
TEST_F(Placement, AHiddenRowDoesNotPlaceThePicker) {
    moveOver(window->txtLese[0]);
    moveTo(window->picZustand[0], 420 + 150, 480 + 360 * 4 + 150, window->picZustand[0]->surface());
    EXPECT_EQ(window->Feld, 0);
    EXPECT_EQ(pickerPlace(*window), placeTwips(120, 132));
}

// ---- The help line ----

struct HoverCase {
    const char* name;
    QWidget* target; // what the pointer is over
    QPoint twips;    // where, in the target's client area
    const char* helpText;
    bool pickerHidden;
};

class HelpLine : public WindowTest {
protected:
    // Starts every case with the picker shown over row 0 of state 1 and a help text that no
    // handler writes.
    void reset() {
        moveOver(window->txtLese[0]);
        window->txtHilfe->setText(QStringLiteral("unverändert"));
        ASSERT_TRUE(window->frmWahlGehe->isVisible());
    }
};

TEST_F(HelpLine, EachElementWritesItsSentenceAndOnlyTheContainerHidesThePicker) {
    frmTuring& w = *window;
    const QString unchanged = QStringLiteral("unverändert");
    const HoverCase cases[] = {
        {"container background", w.Picture1->surface(), {14300, 4000}, help::kProcedure, true},
        {"configuration panel", w.Picture3->surface(), {5300, 150}, help::kConfiguration, false},
        {"tape cell", w.txtBand[51], {100, 100}, help::kProcedure, false},
        {"head picture", w.picKopf->surface(), {200, 200}, help::kHeadPicture, false},
        {"start button", w.Command2, {200, 200}, help::kStartButton, false},
        {"picker background", w.frmWahlGehe->surface(), {60, 60}, help::kPicker, false},
        {"move choice R", w.lblWoduWolle[0], {100, 100}, help::kMoveChoices[0], false},
        {"move choice L", w.lblWoduWolle[1], {100, 100}, help::kMoveChoices[1], false},
        {"move choice S", w.lblWoduWolle[2], {100, 100}, help::kMoveChoices[2], false},
    };
    for (const HoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        moveTo(c.target, c.twips.x(), c.twips.y(), c.target);
        EXPECT_EQ(w.txtHilfe->text(), utf8(c.helpText));
        EXPECT_EQ(w.frmWahlGehe->isVisible(), !c.pickerHidden);
        EXPECT_EQ(w.Feld, 0);
    }
    EXPECT_NE(unchanged, utf8(help::kProcedure));
}

// Elements without a handler leave the help line and the picker as they are; in particular the
// movement over a control inside a container does not count as movement over the container.
TEST_F(HelpLine, ElementsWithoutAHandlerChangeNothing) {
    frmTuring& w = *window;
    w.vscAnzZu->setValue(2);
    const struct {
        const char* name;
        QWidget* target;
    } cases[] = {
        {"symbol choice", w.lblWasDuSchreibe[1]},
        {"state choice", w.lblZustand[0]},
        {"hoch", w.cmdHoch},
        {"X", w.Command5},
        {"phase box", w.Text3[1]},
        {"step counter", w.txtSchritte},
        {"alphabet cell", w.txtAlphabet[1]},
        {"count spinner", w.vscAlphaAnz},
        {"delay bar", w.hscZeit},
        {"delay label", w.Label6},
        {"help line", w.txtHilfe},
        {"head left", w.cmdLinks},
        {"tape scroll bar", w.hscBand},
        {"panel title", w.txtZNr[1]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        moveOver(w.txtLese[0]);
        w.txtHilfe->setText(QStringLiteral("unverändert"));
        moveOver(c.target);
        EXPECT_EQ(w.txtHilfe->text(), QStringLiteral("unverändert"));
        EXPECT_TRUE(w.frmWahlGehe->isVisible());
    }
    // The state panel between its cells.
    moveOver(w.txtLese[0]);
    w.txtHilfe->setText(QStringLiteral("unverändert"));
    moveTo(w.picZustand[0], 30, 440, w.picZustand[0]->surface());
    EXPECT_EQ(w.txtHilfe->text(), QStringLiteral("unverändert"));
    EXPECT_TRUE(w.frmWahlGehe->isVisible());
}

// ---- Menu commands ----

using Menu = WindowTest;

TEST_F(Menu, ProgrammLoeschenEmptiesTheRulesAndKeepsTheRest) {
    frmTuring& w = *window;
    w.vscAnzZu->setValue(2);
    w.vscAlphaAnz->setValue(2);
    for (int r = 0; r < kRuleRows; ++r) { // hidden rows included
        w.txtSchreibe[r]->setText(QStringLiteral("1"));
        w.txtGehe[r]->setText(QStringLiteral("R"));
        w.txtWechsel[r]->setText(QStringLiteral("2"));
    }
    w.txtBand[50]->setText(QStringLiteral("1"));
    w.txtBand[51]->setText(QStringLiteral("0"));
    click(w.cmdRechts);
    ASSERT_EQ(w.Kopf, 51);
    moveOver(w.txtLese[1]);
    const QPoint pickerAt = w.frmWahlGehe->pos();
    const QColor headBack = backColor(w.txtBand[51]);
    const QColor readBack = backColor(w.txtLese[0]);

    w.cmdPrgloesch->trigger();

    for (int r = 0; r < kRuleRows; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(w.txtSchreibe[r]->text(), QString());
        EXPECT_EQ(w.txtGehe[r]->text(), QString());
        EXPECT_EQ(w.txtWechsel[r]->text(), QString());
        EXPECT_EQ(w.txtLese[r]->text(), w.txtAlphabet[r % 12]->text());
    }
    EXPECT_EQ(w.txtBand[50]->text(), QStringLiteral("1"));
    EXPECT_EQ(w.txtBand[51]->text(), QStringLiteral("0"));
    EXPECT_EQ(w.Kopf, 51);
    EXPECT_EQ(backColor(w.txtBand[51]), headBack);
    EXPECT_EQ(backColor(w.txtLese[0]), readBack);
    EXPECT_EQ(w.frmWahlGehe->pos(), pickerAt);
    EXPECT_EQ(w.vscAnzZu->value(), 2);
    EXPECT_EQ(w.vscAlphaAnz->value(), 2);
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(Menu, InfoShowsTheCreditAndChangesNothing) {
    frmTuring& w = *window;
    w.txtSchreibe[0]->setText(QStringLiteral("1"));
    w.txtBand[52]->setText(QStringLiteral("1"));
    const MachineFile before = machineFileFromWindow(w);
    const QString title = w.windowTitle();
    const QString help = w.txtHilfe->text();

    w.cmdInfo->trigger();

    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].title, QStringLiteral("Programmiert von"));
    EXPECT_EQ(dialogs.boxes[0].icon, Dialogs::Icon::Information);
    EXPECT_FALSE(dialogs.boxes[0].text.isEmpty());
    EXPECT_FALSE(dialogs.boxes[0].text.contains(QLatin1Char('\n')));
    EXPECT_EQ(machineFileFromWindow(w), before);
    EXPECT_EQ(w.windowTitle(), title);
    EXPECT_EQ(w.txtHilfe->text(), help);
    EXPECT_EQ(w.Kopf, 50);
    EXPECT_EQ(w.Zustand, 1);
}

// "beenden" right after a change: the event loop ends at once, without a question or a save.
TEST_F(Menu, BeendenEndsTheProgramWithoutAsking) {
    frmTuring& w = *window;
    w.txtSchreibe[0]->setText(QStringLiteral("1"));
    QTimer::singleShot(0, &w, [&w] { w.cmdEnde->trigger(); });
    QTimer guard; // ends a loop that "beenden" failed to end
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(5000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(w.closing());
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_TRUE(dialogs.saves.empty());
    EXPECT_TRUE(dialogs.opens.empty());
}

} // namespace
} // namespace bandomat::testing
