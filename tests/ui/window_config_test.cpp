// The configuration controls driven as the user drives them, by clicks on the spinners'
// arrows and tracks: the alphabet count shows and hides alphabet cells, picker choices and
// table rows; the state count shows and hides panels and state choices and keeps the current
// state in range; the current state marks its panel. Hidden controls keep their texts. And the
// table repaint that every read phase starts with.
#include "window_test_support.h"

#include "ui/controls/control_look.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

namespace {

using window_test::Arrow;
using window_test::clickArrow;
using window_test::clickTrack;
using window_test::WindowTest;

using window_test::idx;

const QColor kYellow(255, 255, 0);
const QColor kOther(200, 200, 200);
const QColor kDesignGrey(192, 192, 192);

class Spinners : public WindowTest {
protected:
    QScrollBar* alphaCount() const { return control<QScrollBar>("vscAlphaAnz"); }
    QScrollBar* stateCount() const { return control<QScrollBar>("vscAnzZu"); }
    QScrollBar* currentState() const { return control<QScrollBar>("vscStartZu"); }
    QLineEdit* text(const char* name, int i) const { return control<QLineEdit>(idx(name, i)); }
    void clicks(QScrollBar* bar, Arrow arrow, int times) const {
        for (int i = 0; i < times; ++i) {
            clickArrow(bar, arrow);
        }
    }
    // Rows 0 to N - 1 shown in every shown panel, the rest hidden; alphabet cells and symbol
    // choices 0 to N - 1 shown.
    void expectSymbolsInUse(int N) const {
        EXPECT_EQ(alphaCount()->value(), N);
        EXPECT_EQ(control<QLineEdit>("txtAlphaAnz")->text(), QStringLiteral(" %1").arg(N));
        for (int p = 0; p < 12; ++p) {
            EXPECT_EQ(shown(idx("txtAlphabet", p)), p < N) << p;
            EXPECT_EQ(shown(idx("lblWasDuSchreibe", p)), p < N) << p;
            for (int k = 0; k < 8; ++k) {
                const int n = 12 * k + p;
                for (const char* column : {"txtLese", "txtSchreibe", "txtGehe", "txtWechsel"}) {
                    const QLineEdit* cell = text(column, n);
                    EXPECT_EQ(cell->isVisibleTo(cell->parentWidget()), p < N) << column << n;
                }
            }
        }
    }
};

TEST_F(Spinners, UpArrowOfTheAlphabetCountShowsTheNextSymbolAndItsRows) {
    // Texts typed into row 3 of state 1 while it is hidden come back with the row.
    text("txtSchreibe", 3)->setText(QStringLiteral("1"));
    text("txtGehe", 3)->setText(QStringLiteral("R"));
    text("txtWechsel", 3)->setText(QStringLiteral("1"));
    clickArrow(alphaCount(), Arrow::Up);
    expectSymbolsInUse(4);
    EXPECT_TRUE(shown("txtLese(3)"));
    EXPECT_EQ(text("txtLese", 3)->text(), QStringLiteral("2"));
    EXPECT_EQ(text("txtAlphabet", 3)->text(), QStringLiteral("2"));
    EXPECT_EQ(control<QLabel>("lblWasDuSchreibe(3)")->text(), QStringLiteral("2"));
    EXPECT_EQ(text("txtSchreibe", 3)->text(), QStringLiteral("1"));
    EXPECT_EQ(text("txtGehe", 3)->text(), QStringLiteral("R"));
    EXPECT_EQ(text("txtWechsel", 3)->text(), QStringLiteral("1"));
}

TEST_F(Spinners, DownToOneSymbolLeavesOnlyTheBlank) {
    clickArrow(alphaCount(), Arrow::Up);
    clicks(alphaCount(), Arrow::Down, 3);
    expectSymbolsInUse(1);
    EXPECT_TRUE(shown("txtAlphabet(0)"));
    EXPECT_TRUE(shown("lblWasDuSchreibe(0)"));
    EXPECT_TRUE(shown("txtLese(0)"));
    EXPECT_EQ(control<QLabel>("lblWasDuSchreibe(0)")->text(), QString());
}

TEST_F(Spinners, TheArrowsStopAtTheEndsOfTheirRanges) {
    struct Case {
        const char* bar;
        int top;
        int bottom;
    } const cases[] = {{"vscAlphaAnz", 5, 1}, {"vscAnzZu", 8, 1}};
    for (const Case& c : cases) {
        auto* bar = control<QScrollBar>(QString::fromLatin1(c.bar));
        clicks(bar, Arrow::Up, c.top + 2);
        EXPECT_EQ(bar->value(), c.top) << c.bar;
        clicks(bar, Arrow::Down, c.top + 2);
        EXPECT_EQ(bar->value(), c.bottom) << c.bar;
    }
    expectSymbolsInUse(1);
    EXPECT_FALSE(shown("vscStartZu"));
}

TEST_F(Spinners, AClickIntoTheTrackAboveTheThumbRaisesByOne) {
    // At its design height the thumb fills the track; a taller bar leaves room to click.
    alphaCount()->resize(alphaCount()->width(), 120);
    clickTrack(alphaCount(), Arrow::Up);
    EXPECT_EQ(alphaCount()->value(), 4);
    clickTrack(alphaCount(), Arrow::Down);
    clickTrack(alphaCount(), Arrow::Down);
    EXPECT_EQ(alphaCount()->value(), 2);
}

TEST_F(Spinners, RaisingTheStateCountShowsPanelsInTheirDesignGrey) {
    clicks(stateCount(), Arrow::Up, 2);
    EXPECT_EQ(stateCount()->value(), 3);
    EXPECT_EQ(control<QLineEdit>("txtAnzZu")->text(), QStringLiteral(" 3"));
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(shown(idx("picZustand", k)), k < 3) << k;
    }
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(shown(idx("lblZustand", k)), k < 3) << k;
    }
    EXPECT_EQ(currentState()->maximum(), 3);
    EXPECT_EQ(window->Zustand, 1);
    EXPECT_EQ(back("picZustand(0)"), kYellow);
    EXPECT_EQ(back("picZustand(1)"), kDesignGrey);
    EXPECT_EQ(back("picZustand(2)"), kDesignGrey);
    // Rows 0 to 2 of the newly shown panels are there with their read symbols.
    EXPECT_TRUE(shown("txtLese(26)"));
    EXPECT_EQ(text("txtLese", 25)->text(), QStringLiteral("1"));
    EXPECT_FALSE(shown("txtLese(27)"));
}

TEST_F(Spinners, LoweringTheStateCountBelowTheCurrentStateBringsTheStateDown) {
    clicks(stateCount(), Arrow::Up, 2);
    currentState()->setValue(3); // as a react phase sets it
    ASSERT_EQ(window->Zustand, 3);
    clickArrow(stateCount(), Arrow::Down);
    EXPECT_FALSE(shown("picZustand(2)"));
    EXPECT_FALSE(shown("lblZustand(2)"));
    EXPECT_EQ(currentState()->value(), 2);
    EXPECT_EQ(window->Zustand, 2);
    EXPECT_EQ(control<QLineEdit>("txtStartZu")->text(), QStringLiteral("2"));
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(back(idx("picZustand", k)), k == 1 ? kYellow : kOther) << k;
    }
}

TEST_F(Spinners, TheCurrentStatePaintsAllTenPanels) {
    clicks(stateCount(), Arrow::Up, 7);
    ASSERT_EQ(currentState()->maximum(), 8);
    currentState()->setValue(5);
    EXPECT_EQ(window->Zustand, 5);
    EXPECT_EQ(control<QLineEdit>("txtStartZu")->text(), QStringLiteral("5"));
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(back(idx("picZustand", k)), k == 4 ? kYellow : kOther) << k;
    }
    EXPECT_FALSE(shown("picZustand(8)"));
    EXPECT_FALSE(shown("picZustand(9)"));
}

TEST_F(Spinners, HiddenRowsAndPanelsKeepTheirTexts) {
    clicks(stateCount(), Arrow::Up, 1);
    text("txtSchreibe", 16)->setText(QStringLiteral("0")); // state 2, row 4: hidden
    text("txtGehe", 16)->setText(QStringLiteral("L"));
    text("txtWechsel", 16)->setText(QStringLiteral("2"));
    clicks(stateCount(), Arrow::Down, 1);
    clicks(alphaCount(), Arrow::Up, 2);
    clicks(stateCount(), Arrow::Up, 1);
    EXPECT_TRUE(shown("txtSchreibe(16)"));
    EXPECT_EQ(text("txtLese", 16)->text(), QStringLiteral("3"));
    EXPECT_EQ(text("txtSchreibe", 16)->text(), QStringLiteral("0"));
    EXPECT_EQ(text("txtGehe", 16)->text(), QStringLiteral("L"));
    EXPECT_EQ(text("txtWechsel", 16)->text(), QStringLiteral("2"));
}

TEST_F(Spinners, SettingASpinnerToItsValueRunsNoHandler) {
    control<QLineEdit>("txtAlphaAnz")->setText(QStringLiteral("x"));
    alphaCount()->setValue(3);
    EXPECT_EQ(control<QLineEdit>("txtAlphaAnz")->text(), QStringLiteral("x"));
}

TEST_F(Spinners, AnEditedAlphabetCellIsCopiedIntoTableAndPicker) {
    text("txtAlphabet", 1)->setText(QStringLiteral("#"));
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(text("txtLese", 12 * k + 1)->text(), QStringLiteral("#")) << k;
    }
    EXPECT_EQ(control<QLabel>("lblWasDuSchreibe(1)")->text(), QStringLiteral("#"));
    // The panels of states 9 and 10 are not touched.
    EXPECT_EQ(text("txtLese", 97)->text(), QStringLiteral("1"));
    // An emptied cell changes nothing else.
    text("txtAlphabet", 2)->setText(QString());
    EXPECT_EQ(text("txtLese", 2)->text(), QStringLiteral("0"));
}

class TablePaint : public WindowTest {};

TEST_F(TablePaint, RestoresAHighlightedRowAndLeavesTextsAndUnusedPanels) {
    // A highlighted row as the read phase leaves it.
    const int r = 13;
    auto* read = control<QLineEdit>(idx("txtLese", r));
    bandomat::setBackColor(read, QColor(255, 255, 255));
    bandomat::setForeColor(read, QColor(0, 0, 0));
    for (const char* column : {"txtGehe", "txtWechsel", "txtSchreibe"}) {
        bandomat::setBackColor(control(idx(column, r)), kYellow);
    }
    bandomat::setForeColor(control(idx("txtGehe", r)), QColor(0, 0, 0));
    bandomat::setForeColor(control(idx("txtSchreibe", r)), QColor(0, 0, 0));
    control<QLineEdit>(idx("txtGehe", r))->setText(QStringLiteral("R"));
    // A cell of state 9 in a colour of its own.
    bandomat::setBackColor(control("txtGehe(100)"), QColor(1, 2, 3));

    window->TabelleFaerben();

    EXPECT_EQ(back(idx("txtLese", r)), QColor(160, 160, 160));
    EXPECT_EQ(fore(idx("txtLese", r)), QColor(255, 255, 255));
    EXPECT_EQ(back(idx("txtGehe", r)), QColor(100, 100, 100));
    EXPECT_EQ(fore(idx("txtGehe", r)), QColor(220, 220, 220));
    EXPECT_EQ(back(idx("txtSchreibe", r)), QColor(100, 100, 100));
    EXPECT_EQ(fore(idx("txtSchreibe", r)), QColor(220, 220, 220));
    EXPECT_EQ(back(idx("txtWechsel", r)), QColor(255, 255, 255));
    EXPECT_EQ(fore(idx("txtWechsel", r)), QColor(255, 50, 50));
    EXPECT_EQ(control<QLineEdit>(idx("txtGehe", r))->text(), QStringLiteral("R"));
    EXPECT_EQ(control<QLineEdit>(idx("txtLese", r))->text(), QStringLiteral("1"));
    EXPECT_EQ(back("txtGehe(100)"), QColor(1, 2, 3));
}

} // namespace
