// The engine's flags, counter and kept action across phases.
#include "core/step_counter.h"
#include "core/step_engine.h"
#include "tests/support/rules.h"

#include <gtest/gtest.h>

namespace bandomat {
namespace {

using test_support::setRule;

// advance returns the new value and text puts a blank before it. From 32768 another 70000 steps
// give 102768, which is also past the unsigned 16-bit range.
TEST(StepCounter, CountsOnPast32767) {
    StepCounter counter;
    EXPECT_EQ(counter.value(), 0);
    for (int i = 0; i < 32767; ++i) {
        counter.advance();
    }
    EXPECT_EQ(counter.text(), " 32767");
    EXPECT_EQ(counter.advance(), 32768);
    EXPECT_EQ(counter.text(), " 32768");
    for (int i = 0; i < 70000; ++i) {
        counter.advance();
    }
    EXPECT_EQ(counter.value(), 102768);
    counter.reset();
    EXPECT_EQ(counter.value(), 0);
}

// read advances the counter before it builds its lines, so a count of 32767 gives a step numbered
// 32768. The text is at index 1, after the empty separator line.
TEST(StepEngine, TheStepAfter32767IsNumbered32768) {
    Machine m;
    setRule(m, 1, 0, "", "R", "1");
    StepEngine engine;
    for (int i = 0; i < 32767; ++i) {
        engine.Schrittzahl.advance();
    }
    const ReadOutcome out = engine.read(m, 1, 50);
    EXPECT_EQ(out.lines[1], "Schritt Nr. 32768");
    EXPECT_EQ(engine.Schrittzahl.value(), 32768);
}

// Fehler describes the latest read and is set afresh by it. Abbruch may come from the stop button
// between two phases, so a successful read must not wipe it out.
TEST(StepEngine, ReadClearsFehlerButNeverAbbruch) {
    Machine m;
    setRule(m, 1, 0, "", "R", "1");
    StepEngine engine;
    engine.Fehler = true;
    engine.Abbruch = true; // the stop button
    engine.read(m, 1, 50);
    EXPECT_FALSE(engine.Fehler);
    EXPECT_TRUE(engine.Abbruch);
    EXPECT_EQ(engine.Schrittzahl.value(), 1);
}

// The second read fails at its next state, 3 of 2, after print and move have passed. Those two
// replace the kept values, while 2.0 remains from the first read.
TEST(StepEngine, KeptValuesSurviveAFailedRead) {
    Machine m;
    m.states = 2;
    setRule(m, 1, 0, "1", "L", "2");
    setRule(m, 1, 1, "0", "R", "3"); // no such state
    StepEngine engine;
    engine.read(m, 1, 50); // blank
    EXPECT_EQ(engine.kept.Druckzeichen, "1");
    EXPECT_EQ(engine.kept.Zugbefehl, Move::L);
    EXPECT_EQ(engine.kept.NeuerZustand, 2.0);
    // No react has run, so the cell under the head is changed by hand to select the other rule of
    // state 1.
    m.tapeCells[50] = "1";
    engine.read(m, 1, 50);
    EXPECT_TRUE(engine.Fehler);
    EXPECT_FALSE(engine.Abbruch);
    EXPECT_EQ(engine.kept.Druckzeichen, "0");
    EXPECT_EQ(engine.kept.Zugbefehl, Move::R);
    EXPECT_EQ(engine.kept.NeuerZustand, 2.0);
    // The kept action is complete by now, but mixed from two rules. Fehler is what prevents it
    // from being carried out.
    EXPECT_FALSE(engine.react(2).perform);
}

// start clears the counter and both flags, including the Abbruch set by stop, but not the kept
// action. That stays until a later read overwrites it field by field.
TEST(StepEngine, StartResetsCounterAndFlagsButKeepsTheAction) {
    StepEngine engine;
    engine.Schrittzahl.advance();
    engine.Fehler = true;
    engine.stop();
    engine.kept = KeptAction{"1", Move::S, 1.0};
    engine.start();
    EXPECT_EQ(engine.Schrittzahl.value(), 0);
    EXPECT_FALSE(engine.Fehler);
    EXPECT_FALSE(engine.Abbruch);
    EXPECT_EQ(engine.kept.Zugbefehl, Move::S);
}

} // namespace
} // namespace bandomat
