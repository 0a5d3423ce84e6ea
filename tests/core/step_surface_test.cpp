// The effects of the two phases in the order the window shows them, seen by a fake surface
// that notes every call: a moving step, a halting step, a stop in each check of the read
// phase, and a program that ends during the head move. Then where the phase frame's slide ends.
#include "core/step_surface.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bandomat {
namespace {

using Effects = std::vector<std::string>;

// Turns each showing or changing call into one text, so a single vector comparison checks both
// which effects came and their order. The questions state(), head() and closing() are answered
// without a note. The machine is held by reference and must outlive the surface.
struct NotingSurface final : StepSurface {
    explicit NotingSurface(Machine& m) : machine(m) {}
    Machine& machine;
    Effects effects;
    bool closeOnHeadMove = false;
    // False until moveHead runs, so closing() can only turn true in the middle of a react phase.
    bool closed = false;

    static std::string name(Phase phase) { return phase == Phase::Lesen ? "Lesen" : "Reagieren"; }

    int state() const override { return machine.state; }
    int head() const override { return machine.head; }
    void slidePhaseFrame(Phase phase) override { effects.push_back("frame " + name(phase)); }
    void showStepCount(const StepCounter& counter) override {
        // No space after "count": the expected "count 1" gets its space from the counter's own
        // text.
        effects.push_back("count" + counter.text());
    }
    void appendProtocol(std::vector<std::string>& lines) override {
        // Notes how many lines the protocol holds and the last of them, enough to tell which check
        // ended the phase. The lines must not be empty here, since back() on an empty vector is
        // undefined.
        effects.push_back("protocol " + std::to_string(lines.size()) + ": " + lines.back());
    }
    void redrawDigitStrip() override { effects.emplace_back("digits"); }
    void highlightRow(int row) override { effects.push_back("highlight " + std::to_string(row)); }
    void showStopPicture() override { effects.emplace_back("stop picture"); }
    void offerPhase(Phase phase) override { effects.push_back("offer " + name(phase)); }
    void printIntoHeadCell(const std::string& text) override { effects.push_back("print " + text); }
    // Only noted: the surface leaves machine.state alone, and state() goes on answering from the
    // machine. The same goes for the print and the head move.
    void setState(int state) override { effects.push_back("state " + std::to_string(state)); }
    void moveHead(Move move) override {
        effects.push_back("move " + std::string(moveText(move)));
        // Set after the move is noted, so a closing case still shows "move L" and loses only what
        // would follow it, the "offer Lesen".
        closed = closeOnHeadMove;
    }
    bool closing() const override { return closed; }
};

struct StepCase {
    // Becomes part of the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    const char* read;  // the tape under the head, cell 50
    const char* print; // the rule of state 1 for the blank
    const char* move;
    const char* next;
    bool closeOnHeadMove;
    Effects readEffects;
    Effects reactEffects;
};

// Instantiated below under the prefix Steps, these cases run as the suite Steps/StepEffects; the
// plain TEST named StepEffects further down forms a suite of its own.
class StepEffects : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepEffects, InTheWindowsOrder) {
    const StepCase& c = GetParam();
    Machine m;
    // Two states make "2" the highest next state accepted; the case with "3" depends on this to
    // stop.
    m.states = 2;
    m.tapeCells[50] = c.read;
    m.setCell(Column::Print, rowIndex(1, 0), c.print);
    m.setCell(Column::Move, rowIndex(1, 0), c.move);
    m.setCell(Column::NextState, rowIndex(1, 0), c.next);
    StepEngine engine;
    NotingSurface surface(m);
    surface.closeOnHeadMove = c.closeOnHeadMove;

    // The read phase must run first on the same engine, which carries its result over to the react
    // phase. The notes are cleared in between, so each list holds the effects of one phase only.
    applyReadPhase(engine, m, surface);
    EXPECT_EQ(surface.effects, c.readEffects);
    surface.effects.clear();
    applyReactPhase(engine, m, surface);
    EXPECT_EQ(surface.effects, c.reactEffects);
}

// After a stop the react phase still slides the frame, but prints nothing, moves nothing and
// offers no next phase.
const Effects kAfterAStop = {"frame Reagieren"};

// The later a check comes, the more it leaves behind: a bad symbol under the head stops before the
// row is highlighted, a bad print symbol after it, and the protocol count grows from 5 to 6 for a
// bad move and 7 for a bad next state. The move "r" is noted as "move R", so lower case is
// accepted. In the halting case the rule names state 2, yet state 1 is set.
INSTANTIATE_TEST_SUITE_P(
    Steps, StepEffects,
    ::testing::Values(
        StepCase{"Moving",
                 "",
                 "1",
                 "r",
                 "2",
                 false,
                 {"frame Lesen", "count 1", "protocol 7: Neuer Zustand: 2", "digits", "highlight 0",
                  "offer Reagieren"},
                 {"frame Reagieren", "print 1", "state 2", "move R", "offer Lesen"}},
        StepCase{"Halting",
                 "",
                 "1",
                 "S",
                 "2",
                 false,
                 {"frame Lesen", "count 1", "protocol 6: Maschine geht in den Haltezustand! ",
                  "digits", "highlight 0", "stop picture", "offer Reagieren"},
                 {"frame Reagieren", "print 1", "state 1", "offer Lesen"}},
        StepCase{"SymbolReadOutsideTheAlphabet",
                 "x",
                 "1",
                 "R",
                 "2",
                 false,
                 {"frame Lesen", "count 1",
                  "protocol 5: Stop: Es gehört nicht zum erlaubten Alphabet!", "digits"},
                 kAfterAStop},
        StepCase{"PrintOutsideTheAlphabet",
                 "",
                 "x",
                 "R",
                 "2",
                 false,
                 {"frame Lesen", "count 1",
                  "protocol 5: Stop: Das zu druckende Zeichen gehört nicht zum Alphabet! ",
                  "digits", "highlight 0"},
                 kAfterAStop},
        StepCase{"BadMove",
                 "",
                 "1",
                 "Q",
                 "2",
                 false,
                 {"frame Lesen", "count 1", "protocol 6: Stop: Zugbefehl nicht korrekt!", "digits",
                  "highlight 0"},
                 kAfterAStop},
        StepCase{"NextStateOutOfRange",
                 "",
                 "1",
                 "L",
                 "3",
                 false,
                 {"frame Lesen", "count 1", "protocol 7: Stop: Der Zielzustand existiert nicht! ",
                  "digits", "highlight 0"},
                 kAfterAStop},
        // The program ends during the head move (a scroll or the tape-end box): nothing is
        // offered any more.
        StepCase{"ClosingDuringTheHeadMove",
                 "",
                 "1",
                 "L",
                 "2",
                 true,
                 {"frame Lesen", "count 1", "protocol 7: Neuer Zustand: 2", "digits", "highlight 0",
                  "offer Reagieren"},
                 {"frame Reagieren", "print 1", "state 2", "move L"}}),
    [](const ::testing::TestParamInfo<StepCase>& p) { return std::string(p.param.name); });

// A surface whose head move goes on after moveHead returns: the rest of the step waits for it.
struct LaterSurface final : StepSurface {
    static constexpr bool kHeadMoveGoesOn = true;
    explicit LaterSurface(Machine& m) : machine(m) {}
    Machine& machine;
    Effects effects;
    // Stays empty unless a head move hands something over, which the test uses to tell the two
    // apart. It takes the surface as an argument, so it can finish on another one than it began
    // on. std::function needs a copyable callable.
    std::function<void(LaterSurface&)> rest;
    bool closed = false;

    int state() const override { return machine.state; }
    int head() const override { return machine.head; }
    void slidePhaseFrame(Phase) override {}
    void showStepCount(const StepCounter&) override {}
    void appendProtocol(std::vector<std::string>&) override {}
    void redrawDigitStrip() override {}
    void highlightRow(int) override {}
    void showStopPicture() override {}
    void offerPhase(Phase phase) override {
        effects.push_back(phase == Phase::Lesen ? "offer Lesen" : "offer Reagieren");
    }
    void printIntoHeadCell(const std::string& text) override { effects.push_back("print " + text); }
    void setState(int state) override { effects.push_back("state " + std::to_string(state)); }
    void moveHead(Move move) override { effects.push_back("move " + std::string(moveText(move))); }
    bool closing() const override { return closed; }
    // Keeps the rest without calling it; the test decides when the move is over. A member template
    // cannot be virtual, so the caller has to know the concrete surface type to reach it.
    template <typename Rest> void afterHeadMove(Rest&& then) {
        effects.emplace_back("moving");
        rest = std::forward<Rest>(then);
    }
};

TEST(StepEffects, TheRestOfAStepWaitsForAHeadMoveThatGoesOn) {
    const struct {
        const char* move;
        bool closedMeanwhile;
        Effects atOnce;
        Effects afterTheMove;
    } cases[] = {
        {"R", false, {"print 1", "state 2", "move R", "moving"}, {"offer Lesen"}},
        {"L", true, {"print 1", "state 2", "move L", "moving"}, {}},
        {"S", false, {"print 1", "state 1", "offer Lesen"}, {}}, // no move: nothing goes on
    };
    for (const auto& c : cases) {
        Machine m;
        m.states = 2;
        m.setCell(Column::Print, rowIndex(1, 0), "1");
        m.setCell(Column::Move, rowIndex(1, 0), c.move);
        m.setCell(Column::NextState, rowIndex(1, 0), "2");
        StepEngine engine;
        LaterSurface surface(m);
        applyReadPhase(engine, m, surface);
        // Drops the "offer Reagieren" noted by the read phase, which had to run first to leave an
        // action in the engine.
        surface.effects.clear();
        applyKeptAction(engine, m, surface);
        EXPECT_EQ(surface.effects, c.atOnce) << c.move;
        surface.effects.clear();
        if (surface.rest) {
            LaterSurface later(m); // the step's surface may be gone: another one finishes it
            // Set on the second surface only, while the first stays open: the rest must ask the
            // surface it is given whether it is closing, or "offer Lesen" would appear in the "L"
            // case.
            later.closed = c.closedMeanwhile;
            surface.rest(later);
            EXPECT_EQ(later.effects, c.afterTheMove) << c.move;
        } else {
            // Without this, a case that expects later effects would pass unnoticed if the rest
            // were never handed over.
            EXPECT_TRUE(c.afterTheMove.empty()) << c.move;
        }
    }
}

// The slide goes in steps of 12, down towards Lesen and up towards Reagieren. From 3000 to a
// button at 6005 the frame gets to 6000 after 250 steps, as the next value, 6012, would pass the
// button.
TEST(FrameSlide, EndsOnTheLastStepThatDoesNotPassTheButton) {
    const struct {
        int start;
        int buttonLeft;
        Phase towards;
        int frameLeft;
        // The position that ended the slide: one step past frameLeft, such as 2993 for a frame at
        // 3005, or the start itself when it already lay beyond the button and no step was made.
        int slidePosEnd;
    } cases[] = {
        // Between the two phase boxes: 3000 twips, a whole number of steps.
        {6000, 3000, Phase::Lesen, 3000, 2988},
        {3000, 6000, Phase::Reagieren, 6000, 6012},
        // A distance that is not a multiple of 12 stops short of the button.
        {6005, 3000, Phase::Lesen, 3005, 2993},
        {3000, 6005, Phase::Reagieren, 6000, 6012},
        // Already on the button: one step, no move.
        {3000, 3000, Phase::Lesen, 3000, 2988},
        {6000, 6000, Phase::Reagieren, 6000, 6012},
        // Beyond the button: the frame stays, and so does SchaltPos.
        {2000, 3000, Phase::Lesen, 2000, 2000},
        {7000, 6000, Phase::Reagieren, 7000, 7000},
    };
    for (const auto& c : cases) {
        const FrameSlide slide = frameSlide(c.start, c.buttonLeft, c.towards);
        EXPECT_EQ(slide.frameLeft, c.frameLeft) << c.start << " to " << c.buttonLeft;
        EXPECT_EQ(slide.slidePosEnd, c.slidePosEnd) << c.start << " to " << c.buttonLeft;
    }
}

} // namespace
} // namespace bandomat
