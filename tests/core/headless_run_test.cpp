// The headless machine against the window's step: phases, protocol, buttons and ends.
#include "core/headless_run.h"

#include "run_fakes.h"
#include "tests/support/rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bandomat {
namespace {

using Lines = std::vector<std::string>;
using test_support::setRule;

// The ones stand in cells 50 to 52. Three steps pass them, and the fourth reads the blank in cell
// 53, prints there and halts, so runToEnd returns 4, well below its bound of 100.
TEST(HeadlessRun, PlusOnePassesTheOnesPrintsIntoCell53AndHalts) {
    Machine m;
    testing::plusOne(m, 3);
    HeadlessRun run(m);
    EXPECT_EQ(run.runToEnd(100), 4);
    Lines expected;
    for (int step = 1; step <= 3; ++step) {
        // A step that moves writes seven lines, beginning with an empty one.
        const Lines lines = {"",
                             "Schritt Nr. " + std::to_string(step),
                             "Aktueller Zustand:  1",
                             "Gelesenes Zeichen: 1",
                             "Druckbefehl: 1",
                             "Zugbefehl: rechts. ",
                             "Neuer Zustand: 1"};
        expected.insert(expected.end(), lines.begin(), lines.end());
    }
    // The halting step writes six lines: the halt line takes the place of both the move and the
    // next state.
    const Lines halt = {"",
                        "Schritt Nr. 4",
                        "Aktueller Zustand:  1",
                        "Gelesenes Zeichen: ",
                        "Druckbefehl: 1",
                        "Maschine geht in den Haltezustand! "};
    expected.insert(expected.end(), halt.begin(), halt.end());
    EXPECT_EQ(run.protocol, expected);
    for (int k = 50; k <= 53; ++k) {
        EXPECT_EQ(m.tapeCells[k], "1") << k;
    }
    EXPECT_EQ(m.tapeCells[54], "");
    // Halting does not move the head, so cell 54 stays blank and the head remains on the cell just
    // printed.
    EXPECT_EQ(m.head, 53);
    EXPECT_EQ(m.state, 1);
    EXPECT_TRUE(run.stopShown);
    // A halt sets Abbruch and leaves Fehler alone.
    EXPECT_TRUE(run.engine.Abbruch);
    EXPECT_FALSE(run.engine.Fehler);
    EXPECT_EQ(run.highlightedRow, rowIndex(1, 0));
    EXPECT_TRUE(run.readEnabled());
    // The next Start goes on from the same cell and state, reading the "1" it printed there.
    EXPECT_EQ(run.runToEnd(100), 2);
    EXPECT_EQ(run.protocol[3], "Gelesenes Zeichen: 1");
    // 7 lines for the step from 53 to 54 and 6 for the halt there make 13; the 27 lines of the
    // first run are gone, since a new run begins with an empty protocol.
    EXPECT_EQ(run.protocol.size(), 13u);
    EXPECT_EQ(m.head, 54);
}

TEST(HeadlessRun, HaltingKeepsTheStateTheEarlierStepsReached) {
    Machine m;
    m.states = 2;
    // The next state 1.5 rounds to 2. The second rule names state 1, but a halting rule does not
    // enter its next state, so the machine ends in state 2.
    setRule(m, 1, 0, "0", "r", "1.5");
    setRule(m, 2, 0, "1", "s", "1");
    HeadlessRun run(m);
    EXPECT_EQ(run.runToEnd(100), 2);
    EXPECT_EQ(m.state, 2);
    EXPECT_EQ(m.head, 51);
    EXPECT_EQ(m.tapeCells[50], "0");
    EXPECT_EQ(m.tapeCells[51], "1");
    // Running the rules has rewritten the lower-case moves in the machine's own table.
    EXPECT_EQ(m.cell(Column::Move, rowIndex(1, 0)), "R");
    EXPECT_EQ(m.cell(Column::Move, rowIndex(2, 0)), "S");
    // The protocol shows the cell's text, not the rounded state that was entered.
    EXPECT_EQ(run.protocol[6], "Neuer Zustand: 1.5");
}

TEST(HeadlessRun, AStopLineLeavesTapeHeadAndStateAndTheNextReadRepeatsTheStep) {
    Machine m;
    m.states = 2;
    // State 3 does not exist with two states, so the read phase ends in a stop line. Printing and
    // moving belong to react, which is why tape and head stay as they were.
    setRule(m, 1, 0, "1", "R", "3");
    HeadlessRun run(m);
    run.read();
    EXPECT_TRUE(run.readEnabled());
    EXPECT_EQ(run.protocol.back(), "Stop: Der Zielzustand existiert nicht! ");
    run.react(); // not offered; if it were called it does nothing
    EXPECT_EQ(m.tapeCells[50], "");
    EXPECT_EQ(m.head, 50);
    run.read();
    // The first seven lines belong to the first read. The step number still rises to 2, although
    // step 1 was not carried out.
    const Lines second(run.protocol.begin() + 7, run.protocol.end());
    EXPECT_EQ(second, (Lines{"", "Schritt Nr. 2", "Aktueller Zustand:  1",
                             "Gelesenes Zeichen: ", "Druckbefehl: 1", "Zugbefehl: rechts. ",
                             "Stop: Der Zielzustand existiert nicht! "}));
}

TEST(HeadlessRun, StateCountLoweredBetweenThePhasesKeepsTheStateInRange) {
    Machine m;
    m.states = 3;
    setRule(m, 1, 0, "1", "L", "3");
    HeadlessRun run(m);
    // The next state 3 is judged here, while three states exist, and passes.
    run.read();
    ASSERT_FALSE(run.readEnabled());
    m.states = 2;
    run.react();
    // The count fell to 2 after the check, so react enters state 2 instead of 3. The print and the
    // move to cell 49 are carried out as usual.
    EXPECT_EQ(m.state, 2);
    EXPECT_EQ(m.head, 49);
    EXPECT_EQ(m.tapeCells[50], "1");
}

TEST(HeadlessRun, AtTheTapeEndTheStepCompletesAndTheMachineGoesOn) {
    Machine m;
    m.states = 2;
    setRule(m, 1, 0, "1", "R", "2");
    setRule(m, 2, 0, "0", "R", "1");
    // One cell short of the right end, so the first step still moves and the second one cannot.
    m.head = 399;
    HeadlessRun run(m);
    run.step(); // 399 -> 400, state 2
    run.step(); // prints at 400, tape end, state 1
    // The move past cell 400 is counted and the head stays, but the "0" is printed and state 1 is
    // entered all the same.
    EXPECT_EQ(run.tapeEnds, 1);
    EXPECT_EQ(m.head, 400);
    EXPECT_EQ(m.tapeCells[399], "1");
    EXPECT_EQ(m.tapeCells[400], "0");
    EXPECT_EQ(m.state, 1);
    EXPECT_TRUE(run.readEnabled());
    run.step(); // reads "0" in state 1: no rule
    EXPECT_EQ(run.protocol.back(), "Stop: Zugbefehl nicht korrekt!");
    // The empty move is rejected in the read phase, so no further tape end is counted.
    EXPECT_EQ(run.tapeEnds, 1);
}

TEST(HeadlessRun, LeftEndAndRunBoundedByPasses) {
    Machine m;
    setRule(m, 1, 0, "", "L", "1");
    m.head = 3;
    HeadlessRun run(m);
    // Without the protocol no lines are stored, while the step counter still runs.
    run.keepProtocol = false;
    EXPECT_EQ(run.runToEnd(10), 10);
    EXPECT_EQ(m.head, 1);
    // Two of the ten passes move the head from 3 to 1; the other eight meet the left end. A tape
    // end does not stop the run, only the bound of 10 does.
    EXPECT_EQ(run.tapeEnds, 8);
    EXPECT_TRUE(run.protocol.empty());
    EXPECT_EQ(run.engine.Schrittzahl.value(), 10);
}

} // namespace
} // namespace bandomat
