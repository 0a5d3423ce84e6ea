// What the window's handlers decide, over a surface without a screen.
#include "behaviour/window_behaviour.h"

#include "behaviour/picker.h"
#include "fake_surface.h"
#include "files/tur_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using bandomat::Colour;
using bandomat::Control;
using bandomat::ControlId;
using bandomat::MessageBox;
using bandomat::rgb;
using bandomat::WindowBehaviour;
using bandomat::testing::FakeSurface;

constexpr Colour kYellow = rgb(255, 255, 0);
// The repaint grey (200) differs from the design grey (192), so a test can tell a panel the
// handlers repainted from one they left alone.
constexpr Colour kGrey = rgb(200, 200, 200);
constexpr Colour kDesignGrey = rgb(192, 192, 192);

// The controls the handlers read, as the design sets them up, and the handlers wired to the
// surface's changes as the views wire them.
class WindowBehaviourTest : public ::testing::Test {
protected:
    // Fills the records through at(), which runs no handler, and connects the callbacks last, so
    // that a test starts from the design's state with nothing in the write log.
    WindowBehaviourTest() {
        const auto bar = [this](Control control, int minimum, int maximum, int value) {
            FakeSurface::State& s = surface.at({control});
            s.minimum = minimum;
            s.maximum = maximum;
            s.value = value;
        };
        bar(Control::vscAlphaAnz, 1, 5, 3);
        bar(Control::vscAnzZu, 1, 8, 1);
        bar(Control::vscStartZu, 1, 10, 1);
        // One symbol for each of the five rows the spinner can show; position 0 is the empty
        // symbol.
        const char* alphabet[] = {"", "1", "0", "2", "3"};
        for (int p = 0; p < 5; ++p) {
            surface.at({Control::txtAlphabet, p}).text = alphabet[p];
        }
        // Index 0 is R, 1 is L and 2 is S; the picker test relies on index 2 writing "S".
        for (int i = 0; i < 3; ++i) {
            surface.at({Control::lblWoduWolle, i}).text = std::string(1, "RLS"[i]);
        }
        for (int k = 0; k < 8; ++k) {
            surface.at({Control::lblZustand, k}).text = std::to_string(k + 1);
        }
        // The panels in two rows of five, 1575 x 4800 twips; the picker 1575 x 3372.
        for (int k = 0; k < 10; ++k) {
            // In pixels, 15 twips each: 105 x 320 is 1575 x 4800. Panel 7, for example, is in
            // column 2 of the second row, at left 20 + 220 = 240 and top 204.
            surface.place({Control::picZustand, k}, 20 + 110 * (k % 5), 204 * (k / 5), 105, 320);
            surface.at({Control::picZustand, k}).back = kDesignGrey;
        }
        surface.place({Control::frmWahlGehe}, 500, 20, 105, 225);
        // Closes the loop: a write by a handler that changes a text or value calls the handlers
        // again, nested inside the first call, as it would with real views.
        surface.changed = [this](ControlId id) { window.changed(id); };
        // Records the head position at the moment of each call, so a test sees both how often the
        // head was shown and where.
        window.KopfZeigen = [this] { shownHeads.push_back(window.Kopf); };
    }

    bool shown(ControlId id) const { return surface.shown(id); }

    FakeSurface surface;
    // Must stay below surface: members are constructed in declaration order, and the window is
    // given a reference to the surface.
    WindowBehaviour window{surface};
    std::vector<int> shownHeads;
};

// Drives the symbol spinner and checks that rows beyond the count are hidden, while the alphabet
// is copied into the read column of hidden rows as well.
TEST_F(WindowBehaviourTest, TheAlphabetCountShowsItsRowsInEveryPanelAndCopiesTheAlphabet) {
    // Each count differs from the one before it, and the first from the initial 3; setting an
    // equal value would run no handler and test nothing.
    for (const int N : {4, 1, 5, 3}) {
        surface.setValue({Control::vscAlphaAnz}, N);
        EXPECT_EQ(surface.text({Control::txtAlphaAnz}), " " + std::to_string(N));
        for (int p = 0; p < bandomat::kAlphabetPositions; ++p) {
            EXPECT_EQ(shown({Control::txtAlphabet, p}), p < N) << N << " " << p;
            EXPECT_EQ(shown({Control::lblWasDuSchreibe, p}), p < N) << N << " " << p;
            for (int k = 0; k < bandomat::kMaxStates; ++k) {
                // The cells of all panels form one array with twelve rows to a panel, so panel 2,
                // position 3 is element 27.
                const int n = 12 * k + p;
                for (const Control column : {Control::txtLese, Control::txtSchreibe,
                                             Control::txtGehe, Control::txtWechsel}) {
                    EXPECT_EQ(shown({column, n}), p < N) << bandomat::objectName({column, n}) << N;
                }
                EXPECT_EQ(surface.text({Control::txtLese, n}),
                          surface.text({Control::txtAlphabet, p}));
            }
        }
    }
    // The panels of states 9 and 10 are left alone.
    EXPECT_EQ(surface.find({Control::txtLese, 96}), nullptr);
}

// Lowers the state count and follows the effect on the current state: the narrowed range of
// vscStartZu pulls its value in, and that change runs the handler that marks the panel.
TEST_F(WindowBehaviourTest, FewerStatesBringTheCurrentStateDownAndMarkItsPanel) {
    struct Case {
        int states;
        int current;
        int fewer;
        int expected; // the current state afterwards
    };
    // With 3 states and state 3 current, going down to 2 makes state 2 current; with state 5
    // current, going from 8 to 6 leaves it at 5.
    for (const Case c : {Case{3, 3, 2, 2}, Case{8, 5, 6, 5}, Case{8, 8, 1, 1}, Case{4, 2, 3, 2}}) {
        // The count has to come first, because the maximum of vscStartZu follows it. After the
        // first case that maximum is 2, and the second case could not reach state 5 without
        // raising the count to 8 beforehand.
        surface.setValue({Control::vscAnzZu}, c.states);
        surface.setValue({Control::vscStartZu}, c.current);
        // Taken after the setup and before the count drops, so that only repainting caused by the
        // drop shows up as a difference.
        const std::vector<Colour> before = [&] {
            std::vector<Colour> colours;
            for (int k = 0; k < 10; ++k) {
                colours.push_back(surface.backColor({Control::picZustand, k}));
            }
            return colours;
        }();
        surface.setValue({Control::vscAnzZu}, c.fewer);
        EXPECT_EQ(window.Zustand, c.expected);
        EXPECT_EQ(surface.value({Control::vscStartZu}), c.expected);
        EXPECT_EQ(surface.maximum({Control::vscStartZu}), c.fewer);
        EXPECT_EQ(surface.text({Control::txtStartZu}), std::to_string(c.expected));
        for (int k = 0; k < 10; ++k) {
            EXPECT_EQ(shown({Control::picZustand, k}), k < c.fewer) << k;
            // The current state changes only when it lay above the new count; the surface reports
            // no change otherwise, so the marking handler does not run.
            if (c.expected != c.current) {
                // Every panel repainted, hidden ones too, and the current one yellow.
                EXPECT_EQ(surface.backColor({Control::picZustand, k}),
                          k == c.expected - 1 ? kYellow : kGrey);
            } else {
                // A current state that stays repaints nothing.
                EXPECT_EQ(surface.backColor({Control::picZustand, k}), before[k]);
            }
        }
        // The picker offers eight states, so there are eight labels here against ten panels above.
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(shown({Control::lblZustand, k}), k < c.fewer) << k;
        }
    }
}

// Hovers over a cell of the move column, steps the picker one row up or down and checks that it
// stops at the first and last row of the panel's twelve.
TEST_F(WindowBehaviourTest, ThePickerStepsWithinTheBlockOfItsState) {
    struct Case {
        int hovered;
        bool up;
        int feld;    // afterwards
        int movedPx; // the picker's Top, against where hovering put it
    };
    // Rows 24 to 35 belong to panel 2: from 25 a step up reaches 24 and moves the picker by -24
    // pixels, one row pitch of 360 twips, while at 24 and at 35 the outward step does nothing.
    for (const Case c : {Case{25, true, 24, -24}, Case{24, true, 24, 0}, Case{35, false, 35, 0},
                         Case{34, false, 35, 24}, Case{0, true, 0, 0}, Case{2, false, 3, 24},
                         Case{95, false, 95, 0}, Case{84, true, 84, 0}}) {
        // Hovering both places the picker and selects the row that the two step buttons start
        // from.
        window.txtGehe_MouseMove(c.hovered);
        const int panel = bandomat::picker::panelOf(c.hovered);
        const bandomat::TwipsRect placed = surface.geometry({Control::frmWahlGehe});
        const bandomat::TwipsRect under = surface.geometry({Control::picZustand, panel});
        EXPECT_EQ(placed.left, under.left);
        // The surface keeps whole pixels, so the computed top has to pass through the same
        // rounding before it can equal the place read back.
        EXPECT_EQ(placed.top, 15 * bandomat::px(bandomat::picker::topOverRow(c.hovered, under.top,
                                                                             placed.height)));
        if (c.up) {
            window.cmdHoch_Click();
        } else {
            window.cmdRunter_Click();
        }
        EXPECT_EQ(window.Feld, c.feld) << c.hovered;
        // Compared in twips, as geometry() reports them: a step of 24 pixels is a difference of
        // 360.
        EXPECT_EQ(surface.geometry({Control::frmWahlGehe}).top - placed.top, 15 * c.movedPx)
            << c.hovered;
        // A choice writes into the row the picker now stands over.
        window.lblWoduWolle_Click(2);
        EXPECT_EQ(surface.text({Control::txtGehe, c.feld}), "S");
    }
    // Moving the mouse over the window's background puts the picker away.
    window.Picture1_MouseMove();
    EXPECT_FALSE(shown({Control::frmWahlGehe}));
}

// A machine file of four symbols and two states, with a rule and a tape word.
std::string machineBytes(int symbols, int states) {
    bandomat::MachineFile machine;
    // The count is stored twice, as the text of its display with a leading space and as a number;
    // the loading tests depend on these being separate lines of the file.
    machine.symbolCountText = " " + std::to_string(symbols);
    machine.symbolCount = symbols;
    machine.stateCountText = " " + std::to_string(states);
    machine.stateCount = states;
    // Row 1 is the second row of the first panel, so its parts arrive in txtSchreibe(1),
    // txtGehe(1) and txtWechsel(1).
    machine.rows[1] = {"1", "0", "R", "2"}; // read, print, move, next state
    // Cell 50 is also where the head stands after loading.
    machine.tape[50] = "1";
    machine.tape[51] = "0";
    return bandomat::formatMachineFile(machine);
}

// Loads a file and compares the surface's write log with the expected order, then checks the start
// position, the caption and the remembered file name.
TEST_F(WindowBehaviourTest, LoadingPutsTheFileIntoTheControlsInItsOrderThenGoesToTheStart) {
    surface.files["m.tur"] = machineBytes(4, 2);
    surface.setValue({Control::vscStartZu}, 1);
    ASSERT_TRUE(window.openMachineFile("m.tur"));
    const std::vector<std::string>& w = surface.writes;
    // Gives the position of a write, or w.size() if it never happened. The comparisons below form
    // a rising chain that ends at w.size() - 1, so a missing link makes one of them fail.
    const auto at = [&w](const std::string& write) {
        return std::find(w.begin(), w.end(), write) - w.begin();
    };
    // The display as the file has it, the spinner (whose handler writes the display in its own
    // form), the other display and spinner, the rules, the tape.
    EXPECT_EQ(w.at(0), "txtAlphaAnz text 4");
    // Setting the spinner runs its handler at once, which is why the display is written a second
    // time directly afterwards, now with the leading space.
    EXPECT_EQ(w.at(1), "vscAlphaAnz value 4");
    EXPECT_EQ(w.at(2), "txtAlphaAnz text  4");
    EXPECT_LT(at("txtAlphaAnz text  4"), at("txtAnzZu text 2"));
    EXPECT_EQ(at("txtAnzZu text 2") + 1, at("vscAnzZu value 2"));
    EXPECT_LT(at("vscAnzZu value 2"), at("txtGehe(1) text R"));
    EXPECT_LT(at("txtGehe(1) text R"), at("txtSchreibe(1) text 0"));
    EXPECT_LT(at("txtSchreibe(1) text 0"), at("txtWechsel(1) text 2"));
    EXPECT_LT(at("txtWechsel(1) text 2"), at("txtBand(50) text 1"));
    EXPECT_LT(at("txtBand(50) text 1"), at("txtBand(51) text 0"));
    // The tape is the last thing to change: going to the start state adds no entry, because
    // vscStartZu already holds 1 and an equal value is not logged.
    EXPECT_EQ(at("txtBand(51) text 0"), static_cast<std::ptrdiff_t>(w.size()) - 1);
    EXPECT_TRUE(shown({Control::picZustand, 1}));
    EXPECT_EQ(window.Kopf, 50);
    EXPECT_EQ(window.Zustand, 1);
    // The head is shown exactly once, after it has been put on cell 50.
    EXPECT_EQ(shownHeads, std::vector<int>{50});
    EXPECT_EQ(surface.caption, "Bandomat   m.tur");
    EXPECT_EQ(window.cdlDateiFileName, "m.tur");
    EXPECT_TRUE(surface.boxes.empty());
}

// Runs through the ways a load can fail and checks that the window is left untouched. A file with
// the wrong extension is ignored silently; the other failures bring up one error box.
TEST_F(WindowBehaviourTest, AFileThatDoesNotLoadChangesNothingButSaysWhy) {
    struct Case {
        const char* name;
        std::string bytes; // none: there is no such file
        bool box;
    };
    const std::string good = machineBytes(4, 2);
    std::string badCount = good;
    // The count on line 2 (line 1 is its display, " 4").
    badCount.replace(badCount.find("4\r\n", badCount.find("\r\n")), 1, "9");
    const Case cases[] = {
        {"missing.tur", {}, true},
        {"count.tur", badCount, true},
        {"short.tur", good.substr(0, good.size() / 2), true},
        {"long.tur", good, true}, // a text longer than the boxes hold (below)
        {"m.txt", good, false},   // not a machine file: nothing at all
        {"m.TUR", good, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        surface.files.clear();
        // An empty byte string stands for a file that does not exist: no entry is made, and the
        // surface then answers the read with CannotOpen.
        if (!c.bytes.empty()) {
            surface.files[c.name] = c.bytes;
        }
        // With a limit of 0 any text that is not empty is too long, so an otherwise good file must
        // be refused.
        surface.textBoxLimit = std::string(c.name) == "long.tur" ? 0 : 32767;
        surface.writes.clear();
        surface.boxes.clear();
        surface.caption = "Bandomat";
        EXPECT_FALSE(window.openMachineFile(c.name));
        // No write at all is allowed, not even the first count, so the whole content has to be
        // checked before the first control is set.
        EXPECT_TRUE(surface.writes.empty());
        EXPECT_EQ(surface.caption, "Bandomat");
        EXPECT_TRUE(shownHeads.empty());
        // An assertion rather than an expectation, because boxes[0] is read below and must exist.
        ASSERT_EQ(surface.boxes.size(), c.box ? 1U : 0U);
        if (c.box) {
            EXPECT_EQ(surface.boxes[0].icon, MessageBox::Icon::Critical);
            EXPECT_EQ(surface.boxes[0].text, "Ungültiger Dateiname!");
            EXPECT_EQ(surface.boxes[0].title, "Fehler");
            // The text and title are the same for every failure; the cause is told only in the
            // informative part.
            EXPECT_FALSE(surface.boxes[0].informative.empty());
        }
    }
}

// Saves once with success and once with a write fault, then loads the saved file again and
// compares the machines.
TEST_F(WindowBehaviourTest, SavingWritesWhatLoadingReadsOrSaysWhyNot) {
    surface.files["m.tur"] = machineBytes(4, 2);
    ASSERT_TRUE(window.openMachineFile("m.tur"));
    // One answer for each of the two saves below. The first lacks the extension, and the file is
    // written as kopie.tur all the same.
    surface.saveAnswers = {"kopie", "kopie.tur"};
    window.cmdspeichern_Click();
    EXPECT_EQ(surface.saves, std::vector<std::string>{"m.tur"}); // the last name is offered
    ASSERT_EQ(surface.written, std::vector<std::string>{"kopie.tur"});
    EXPECT_EQ(surface.caption, "Bandomat   kopie.tur");
    EXPECT_EQ(window.cdlDateiFileName, "kopie"); // as chosen

    bandomat::FileFault fault;
    fault.kind = bandomat::FileFault::Kind::WriteProtected;
    fault.systemError = 13;
    // Stays set to the end of the test; it affects writes only, so the file from the first save
    // can still be read.
    surface.writeFault = fault;
    window.cmdspeichern_Click();
    ASSERT_EQ(surface.boxes.size(), 1U);
    EXPECT_EQ(surface.boxes[0].text, "Speichern abgebrochen!");
    EXPECT_EQ(surface.boxes[0].title, "Eingabeproblem");
    EXPECT_NE(surface.boxes[0].informative.find("kopie.tur"), std::string::npos);
    // A failed save leaves the caption at the last file that was written.
    EXPECT_EQ(surface.caption, "Bandomat   kopie.tur");

    // What was saved loads back into the same machine.
    const bandomat::MachineFile saved = window.machineFile();
    // Alters two cells behind the handlers' back, so that the comparison below can hold only if
    // loading really restores them.
    surface.at({Control::txtGehe, 1}).text = "L";
    surface.at({Control::txtBand, 50}).text = "0";
    ASSERT_TRUE(window.openMachineFile("kopie.tur"));
    const bandomat::MachineFile loaded = window.machineFile();
    EXPECT_EQ(loaded.symbolCount, saved.symbolCount);
    EXPECT_EQ(loaded.stateCount, saved.stateCount);
    EXPECT_EQ(loaded.rows, saved.rows);
    EXPECT_EQ(loaded.tape, saved.tape);
}

} // namespace
