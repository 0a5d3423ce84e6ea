// The read phase: each check, its "Stop: " line and the lines of a step.
#include "core/read_phase.h"

#include "core/step_texts.h"
#include "tests/support/rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bandomat {
namespace {

using Lines = std::vector<std::string>;

// A window over a Machine that counts the cell writes of the read phase.
struct CountingMachine final : MachineAccess {
    // Tests fill this inner machine directly through m.m, so setup leaves the write counter at 0
    // and only writes made through the interface are counted.
    Machine m;
    int writes = 0;
    int symbolCount() const override { return m.symbolCount(); }
    int stateCount() const override { return m.stateCount(); }
    std::string alphabet(int position) const override { return m.alphabet(position); }
    std::string cell(Column column, int row) const override { return m.cell(column, row); }
    void setCell(Column column, int row, const std::string& text) override {
        // Counts the call, not a change of content, so writing back the text a cell already holds
        // would show up too.
        ++writes;
        m.setCell(column, row, text);
    }
    std::string tape(int k) const override { return m.tape(k); }
};

using test_support::setRule;

// The protocol lines are compared byte for byte, so the blank at the end of a text is part of it
// and trimming one breaks the tests below. In the literals the escape for the second byte of the
// umlaut ends at "r", which is no hex digit; a following letter from a to f would be swallowed by
// the escape.
TEST(ProtocolTexts, AreUtf8WithTheirTrailingBlanks) {
    EXPECT_EQ(step_texts::kStopSymbol, "Stop: Es geh\xC3\xB6rt nicht zum erlaubten Alphabet!");
    EXPECT_EQ(step_texts::kStopPrint,
              "Stop: Das zu druckende Zeichen geh\xC3\xB6rt nicht zum Alphabet! ");
    EXPECT_EQ(step_texts::kStopNextState.back(), ' ');
    EXPECT_EQ(step_texts::kMoveLeft.back(), ' ');
    EXPECT_EQ(step_texts::kMoveRight.back(), ' ');
    EXPECT_EQ(step_texts::kHalt.back(), ' ');
}

// The state line has two blanks before its number where the step line has one. An empty symbol
// leaves the last line ending right after its blank.
TEST(HeadLines, SignPositionBeforeTheNumbers) {
    const auto lines = stepOpeningLines(7, 1, "");
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "Schritt Nr. 7");
    EXPECT_EQ(lines[2], "Aktueller Zustand:  1");
    EXPECT_EQ(lines[3], "Gelesenes Zeichen: ");
    // 40000 lies beyond the signed 16-bit range, so a step number that passed through such a type
    // would come out wrong here.
    EXPECT_EQ(stepOpeningLines(40000, 8, "0")[1], "Schritt Nr. 40000");
    EXPECT_EQ(stepOpeningLines(1, 8, "0")[3], "Gelesenes Zeichen: 0");
}

// An empty tape cell reads as the blank and an empty print cell prints the blank, and both are
// valid symbols. The move is therefore the first check that can fail, in row 0, the row of state 1
// and the blank.
TEST(ReadPhase, FirstStepOnAnEmptyTableStopsAtTheMove) {
    CountingMachine m;
    const ReadOutcome out = readPhase(m, 1, 50, 1);
    EXPECT_EQ(out.lines, (Lines{"", "Schritt Nr. 1", "Aktueller Zustand:  1", "Gelesenes Zeichen: ",
                                "Druckbefehl: ", "Stop: Zugbefehl nicht korrekt!"}));
    EXPECT_EQ(out.highlightRow, 0);
    EXPECT_TRUE(out.fehler);
    // A bad move sets both flags, whereas the failures of symbol, print and next state in the
    // tests below leave abbruch unset.
    EXPECT_TRUE(out.abbruch);
    // The stop picture belongs to the halting rule; an error ends the step without it.
    EXPECT_FALSE(out.showStop);
    EXPECT_FALSE(out.offersReact());
    // The print symbol had passed its check before the move failed, so it is set although it is
    // empty. Move and next state stay unset.
    EXPECT_EQ(out.print, "");
    EXPECT_FALSE(out.move);
    EXPECT_FALSE(out.newState);
    EXPECT_EQ(m.writes, 0);
}

// Leaving out the step number drops the four opening lines, so the six lines of the test above
// shrink to two. Tests that look at the checks alone use this form.
TEST(ReadPhase, WithoutTheStepItGivesOnlyTheLinesOfTheChecks) {
    Machine m;
    EXPECT_EQ(readPhase(m, 1, 50).lines,
              (Lines{"Druckbefehl: ", "Stop: Zugbefehl nicht korrekt!"}));
}

// The rule of state 2 names state 1 as its next state, yet the outcome keeps 2.0, the current
// state. The next-state cell adds no line either, so a halting step has six lines where a moving
// one has seven.
TEST(ReadPhase, HaltingRuleKeepsTheStateWhateverItsNextStateCellHolds) {
    Machine m;
    m.states = 2;
    setRule(m, 2, 0, "1", "S", "1");
    const ReadOutcome out = readPhase(m, 2, 50, 3);
    EXPECT_EQ(out.lines, (Lines{"", "Schritt Nr. 3", "Aktueller Zustand:  2", "Gelesenes Zeichen: ",
                                "Druckbefehl: 1", "Maschine geht in den Haltezustand! "}));
    EXPECT_EQ(out.highlightRow, rowIndex(2, 0));
    EXPECT_FALSE(out.fehler);
    // abbruch without fehler tells a halt from an error. React is still offered, because the
    // halting rule's print has yet to be carried out.
    EXPECT_TRUE(out.abbruch);
    EXPECT_TRUE(out.showStop);
    EXPECT_TRUE(out.offersReact());
    EXPECT_EQ(out.print, "1");
    EXPECT_EQ(out.move, Move::S);
    EXPECT_EQ(out.newState, 2.0);
}

// The move cell is compared as a whole, with no trimming: " L" and "rr" fail. A valid lower-case
// letter is written back in upper case, while text that is no command stays as typed, so "x" does
// not become "X".
TEST(ReadPhase, MoveCellIsUpperCasedInTheTable) {
    const struct {
        const char* cell;
        const char* after;
        const char* line;
        bool fehler;
    } cases[] = {
        {"r", "R", "Zugbefehl: rechts. ", false},
        {"R", "R", "Zugbefehl: rechts. ", false},
        {"l", "L", "Zugbefehl: links. ", false},
        {"L", "L", "Zugbefehl: links. ", false},
        {"s", "S", "Maschine geht in den Haltezustand! ", false},
        {"x", "x", "Stop: Zugbefehl nicht korrekt!", true},
        {" L", " L", "Stop: Zugbefehl nicht korrekt!", true},
        {"rr", "rr", "Stop: Zugbefehl nicht korrekt!", true},
        {"", "", "Stop: Zugbefehl nicht korrekt!", true},
    };
    for (const auto& c : cases) {
        CountingMachine m;
        // In the default alphabet "0" has position 2 after the blank and "1", which is why the
        // rule is set for position 2.
        m.m.tapeCells[50] = "0";
        setRule(m.m, 1, 2, "", c.cell, "1");
        const ReadOutcome out = readPhase(m, 1, 50);
        // A fatal check, since the next lines index the vector and must not run on a shorter one.
        ASSERT_GE(out.lines.size(), 2u) << c.cell;
        EXPECT_EQ(out.lines[0], "Druckbefehl: ") << c.cell;
        EXPECT_EQ(out.lines[1], c.line) << c.cell;
        EXPECT_EQ(m.cell(Column::Move, rowIndex(1, 2)), c.after) << c.cell;
        // A cell that already holds its final text must not be written at all: "r" costs one
        // write, "R" none.
        EXPECT_EQ(m.writes, std::string(c.cell) == c.after ? 0 : 1) << c.cell;
        EXPECT_EQ(out.fehler, c.fehler) << c.cell;
        // Both ways to end a run set abbruch here, the invalid move and the halt; a plain left or
        // right leaves it unset.
        EXPECT_EQ(out.abbruch, c.fehler || std::string(c.after) == "S") << c.cell;
    }
}

TEST(ReadPhase, NextStateLineShowsTheCellAsTyped) {
    const struct {
        const char* cell;
        int states;
        bool valid;
        double kept;
    } cases[] = {
        {"2x", 2, true, 2},   {"1.5", 2, true, 1.5}, {"2abc", 3, true, 2}, {"2.5", 3, true, 2.5},
        {" 3", 3, true, 3},   {"3", 2, false, 0},    {"3.2", 3, false, 0}, {"0", 8, false, 0},
        {"0.5", 8, false, 0}, {"abc", 8, false, 0},  {"", 8, false, 0},    {"-1", 8, false, 0},
        {"5", 4, false, 0},
    };
    for (const auto& c : cases) {
        Machine m;
        m.states = c.states;
        m.tapeCells[50] = "1";
        setRule(m, 1, 1, "0", "L", c.cell);
        const ReadOutcome out = readPhase(m, 1, 50);
        // The line quotes the cell and not the parsed number, so "2x" appears in full while the
        // kept value is 2.
        const std::string last = c.valid ? std::string("Neuer Zustand: ") + c.cell
                                         : "Stop: Der Zielzustand existiert nicht! ";
        EXPECT_EQ(out.lines, (Lines{"Druckbefehl: 0", "Zugbefehl: links. ", last})) << c.cell;
        EXPECT_EQ(out.fehler, !c.valid) << c.cell;
        // Even the failing cases leave abbruch unset; a missing next state is reported through
        // fehler alone.
        EXPECT_FALSE(out.abbruch) << c.cell;
        EXPECT_FALSE(out.showStop) << c.cell;
        EXPECT_EQ(out.highlightRow, rowIndex(1, 1)) << c.cell;
        // Print and move are kept even when the next state fails; the next state only if valid.
        EXPECT_EQ(out.print, "0") << c.cell;
        EXPECT_EQ(out.move, Move::L) << c.cell;
        if (c.valid) {
            EXPECT_EQ(out.newState, c.kept) << c.cell;
        } else {
            EXPECT_FALSE(out.newState) << c.cell;
        }
    }
}

// Symbols are matched whole and exactly: "11" and "1 " are not "1", and a single space is not the
// blank. The check comes before the table is consulted, so there is no row to report.
TEST(ReadPhase, SymbolOutsideTheAlphabetKeepsTheOldHighlight) {
    const char* symbols[] = {"2", "11", "1 ", " ", "A"};
    for (const char* symbol : symbols) {
        Machine m; // blank, "1", "0"
        m.tapeCells[50] = symbol;
        const ReadOutcome out = readPhase(m, 1, 50, 4);
        EXPECT_EQ(out.lines, (Lines{"", "Schritt Nr. 4", "Aktueller Zustand:  1",
                                    std::string("Gelesenes Zeichen: ") + symbol,
                                    "Stop: Es geh\xC3\xB6rt nicht zum erlaubten Alphabet!"}))
            << symbol;
        // An unset row tells the caller to leave the highlight alone; row 0 would be a real row,
        // that of state 1 and the blank.
        EXPECT_FALSE(out.highlightRow) << symbol;
        EXPECT_TRUE(out.fehler);
        EXPECT_FALSE(out.abbruch);
        // The optionals are tested for presence, not content, so even an empty print symbol would
        // fail this.
        EXPECT_FALSE(out.print || out.move || out.newState);
    }
}

// The row is already known when the print cell is checked, so it is reported although the step
// fails. No "Druckbefehl" line appears, because the stop line takes its place.
TEST(ReadPhase, PrintSymbolOutsideTheAlphabetStopsBeforeTheMove) {
    const char* prints[] = {"2", "x", " ", "10"};
    for (const char* print : prints) {
        Machine m;
        setRule(m, 1, 0, print, "r", "1");
        const ReadOutcome out = readPhase(m, 1, 50);
        EXPECT_EQ(out.lines,
                  (Lines{"Stop: Das zu druckende Zeichen geh\xC3\xB6rt nicht zum Alphabet! "}))
            << print;
        EXPECT_EQ(out.highlightRow, 0);
        EXPECT_TRUE(out.fehler);
        EXPECT_FALSE(out.abbruch);
        EXPECT_FALSE(out.print || out.move || out.newState);
        EXPECT_EQ(m.cell(Column::Move, 0), "r") << "the move cell is not reached";
    }
}

// Neither the row nor the alphabet may be cached between calls. The symbol "3" sits at position 4,
// which is in use with five symbols (positions 0 to 4) and out of use with four.
TEST(ReadPhase, RowFollowsStateAndSymbolAndTheCountsAsTheyAreNow) {
    Machine m;
    m.states = 3;
    m.symbols = 5; // blank, 1, 0, 2, 3
    m.tapeCells[7] = "3";
    setRule(m, 3, 4, "2", "R", "1");
    ReadOutcome out = readPhase(m, 3, 7);
    EXPECT_EQ(out.highlightRow, rowIndex(3, 4));
    EXPECT_FALSE(out.fehler);
    // Lowering the count leaves tape and table untouched, so the same call now fails on the symbol
    // alone.
    m.symbols = 4; // "3" is no longer in use
    out = readPhase(m, 3, 7);
    EXPECT_FALSE(out.highlightRow);
    EXPECT_TRUE(out.fehler);
}

// An unset field means "leave the old value", not "clear it". After a failed next state the kept
// action can thus mix the new print and move with the state of an earlier step, here 2.0.
TEST(ReadOutcome, KeepsOnlyWhatItSets) {
    KeptAction kept{"1", Move::R, 2.0};
    ReadOutcome badNext;
    badNext.print = "0";
    badNext.move = Move::L;
    badNext.keepInto(kept);
    EXPECT_EQ(kept.Druckzeichen, "0");
    EXPECT_EQ(kept.Zugbefehl, Move::L);
    EXPECT_EQ(kept.NeuerZustand, 2.0);
    // An outcome with nothing set, as after an unknown symbol, leaves the whole action in place.
    // The error flag, not an empty action, has to hold back the react phase.
    ReadOutcome{}.keepInto(kept);
    EXPECT_EQ(kept.Druckzeichen, "0");
    EXPECT_EQ(kept.Zugbefehl, Move::L);
}

} // namespace
} // namespace bandomat
