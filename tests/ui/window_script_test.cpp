// The scripts that the Qt window and the browser page both play: the script's JSON form, the
// Qt player on the real frmTuring (what each action does there, and that the same script gives
// the same result twice, so that a difference against the page is the page's), and the
// comparison, which must find a difference planted into a result.
#include "files/tur_writer.h"
#include "random_machines.h"
#include "tests/support/qt_application.h"
#include "ui/window/frm_turing.h"
#include "window_player.h"
#include "window_script.h"
#include "window_state.h"

#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace bandomat::testing {
namespace {

using Kind = ScriptAction::Kind;

// The names and kinds are strings of their own, so the list stays valid after the window is gone.
std::vector<WindowControl> controlsOfAWindow() {
    frmTuring window;
    return windowControls(window);
}

// Each call gets a new, empty folder, so a file saved by one script cannot turn up in the next.
// The folder is deleted on return; what the checks need is in the result.
ScriptResult play(const Script& script) {
    QTemporaryDir folder;
    return playScript(script, folder.path());
}

// The value of a control at a step.
const ControlValue& valueAt(const ScriptResult& r, std::size_t step, const std::string& name) {
    // A step's values have no names. They stand in the order of r.controls, so the position found
    // there is the index into the step's values. The reference returned points into r and must not
    // outlive it.
    const auto it = std::find_if(r.controls.begin(), r.controls.end(),
                                 [&](const WindowControl& c) { return c.name == name; });
    // EXPECT_NE notes the failure but goes on. For an unknown name the index is then the number of
    // controls, and at() throws when the step has no value there, instead of reading past the end.
    EXPECT_NE(it, r.controls.end()) << name;
    return r.steps.at(step).values.at(static_cast<std::size_t>(it - r.controls.begin()));
}

ScriptAction action(Kind kind, std::string id = {}, std::string text = {}, int value = 0) {
    return scriptAction(kind, std::move(id), std::move(text), value);
}

ScriptAction openAction(const std::string& file, const std::string& bytes) {
    // scriptAction has no parameters for the file and its bytes, so they are set on the finished
    // action.
    ScriptAction a = scriptAction(Kind::Open);
    a.file = file;
    a.bytes = bytes;
    return a;
}

ScriptAction saveAction(const std::string& file) {
    ScriptAction a = scriptAction(Kind::Save);
    a.file = file;
    return a;
}

// A machine that never halts: it goes right and left between two cells for ever.
std::string swingMachine() {
    // The tests with a run need a machine that does not stop by itself, so that the step count at
    // the end comes from the Stop click alone.
    MachineFile m;
    m.symbolCount = 2;
    m.stateCount = 2;
    m.symbolCountText = " 2";
    m.stateCountText = " 2";
    for (int p = 0; p < kAlphabetPositions; ++p) {
        m.alphabet[p] = std::string(kStartAlphabet[p]);
    }
    for (int r = 0; r < kRuleRows; ++r) {
        // Each state has a block of kRowsPerState rows, one for each symbol. The remainder
        // therefore starts the alphabet anew with each state.
        m.rows[r][static_cast<int>(Column::Read)] = m.alphabet[r % kRowsPerState];
    }
    // Read, print, move, next state: on the blank, right into state 2 and left into state 1.
    m.rows[0] = {"", "", "R", "2"};
    // State 1 fills the rows from 0 to kRowsPerState - 1, so this is the first row of state 2, the
    // one for the blank.
    m.rows[kRowsPerState] = {"", "", "L", "1"};
    return formatMachineFile(m);
}

TEST(WindowScript, TheJsonFormKeepsEveryAction) {
    // The long random script covers the usual actions. The three added below carry what chance may
    // not bring: characters that need escaping, raw bytes and an answer.
    Script script = randomScript(20261219, 80, controlsOfAWindow());
    // A letter beyond ASCII, and the quote, backslash and line feed that JSON has to escape.
    script.actions.push_back(action(Kind::Type, "txtBand(50)", "ä\"\\\n"));
    // The length is given because the bytes contain a zero, where a string made from the bare
    // literal would end. The first two bytes are not valid UTF-8, so they survive only if the
    // bytes are not treated as text.
    script.actions.push_back(openAction("ü.tur", std::string("\x80\xe4\0\r\n", 5)));
    script.actions.push_back(action(Kind::Answer, "", "OK"));
    // This is 2^64 - 59. A double, as which many JSON readers hold a number, would round it to
    // 2^64, so the test fails if the seed passes through one.
    script.seed = 18446744073709551557ULL;
    QString error;
    const std::optional<Script> back = scriptFromJson(scriptToJson(script), &error);
    ASSERT_TRUE(back) << error.toStdString();
    EXPECT_EQ(*back, script);
    // Every kind of action is made at random.
    for (const Kind kind : {Kind::Click, Kind::Press, Kind::Type, Kind::Hover, Kind::Range,
                            Kind::Open, Kind::Save, Kind::Run}) {
        // The search leaves out the last three actions, which were added by hand. Otherwise the
        // Type and Open among them would pass for random ones.
        EXPECT_TRUE(std::any_of(script.actions.begin(), script.actions.end() - 3,
                                [kind](const ScriptAction& a) { return a.kind == kind; }))
            << static_cast<int>(kind);
    }
}

// Each text breaks one rule: a list at the top, no actions, an unknown action, a click without a
// control, and an open without a file name. Besides the refusal, a message is required.
TEST(WindowScript, WhatIsNoScriptIsRefused) {
    for (const char* json :
         {R"([])", R"({"seed": "1"})", R"({"seed": "1", "actions": [{"do": "kick"}]})",
          R"({"seed": "1", "actions": [{"do": "click"}]})",
          R"({"seed": "1", "actions": [{"do": "open", "bytes": ""}]})"}) {
        QString error;
        EXPECT_FALSE(scriptFromJson(json, &error)) << json;
        EXPECT_FALSE(error.isEmpty()) << json;
    }
}

struct Case {
    const char* name;
    std::vector<ScriptAction> actions;
    // Checks the result; the last step is the last action's.
    std::function<void(const ScriptResult&)> check;
};

// GoogleTest finds this function by the type of its argument and prints a case by its name.
// Without it a failure would show the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class Player : public ::testing::TestWithParam<Case> {};

TEST_P(Player, DoesWhatAUserDoes) {
    Script script{1, GetParam().actions};
    const ScriptResult result = play(script);
    // Step 0 is the window before the first action, so step n shows the state after action n. The
    // checks index the steps directly, and this assertion keeps them from running when steps are
    // lacking.
    ASSERT_EQ(result.steps.size(), script.actions.size() + 1);
    GetParam().check(result);
}

// Calls the handler directly on a window of its own and returns the help it leaves. The hover case
// compares with that, so the help text need not be repeated here.
std::string helpAfter(const std::function<void(frmTuring&)>& handler) {
    frmTuring window;
    handler(window);
    return window.txtHilfe->text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Actions, Player,
    ::testing::Values(
        Case{"TypingReplacesTheText",
             {action(Kind::Type, "txtBand(50)", "1"), action(Kind::Type, "txtBand(50)", "20"),
              action(Kind::Type, "txtBand(50)", "")},
             [](const ScriptResult& r) {
                 EXPECT_EQ(valueAt(r, 1, "txtBand(50)").text, "1");
                 // After "1" the text is "20" and not "120", which shows that typing replaces the
                 // old text. The empty text in the next step clears the box.
                 EXPECT_EQ(valueAt(r, 2, "txtBand(50)").text, "20");
                 EXPECT_EQ(valueAt(r, 3, "txtBand(50)").text, "");
             }},
        Case{"AHoverReachesTheHandlerOfTheCellUnderThePointer",
             {action(Kind::Hover, "txtGehe(2)")},
             [](const ScriptResult& r) {
                 const std::string help = helpAfter([](frmTuring& w) { w.txtGehe_MouseMove(2); });
                 // The help must be a different one before the hover, or finding it afterwards
                 // would prove nothing.
                 EXPECT_NE(valueAt(r, 0, "txtHilfe").text, help);
                 EXPECT_EQ(valueAt(r, 1, "txtHilfe").text, help);
                 EXPECT_TRUE(valueAt(r, 1, "frmWahlGehe").shown);
             }},
        Case{"AHiddenOrCoveredControlIsNotClickedButAPressReachesIt",
             {action(Kind::Click, "picZustand(9)"), action(Kind::Click, "Command3"),
              action(Kind::Press, "Command3")},
             [](const ScriptResult& r) {
                 // Two reasons for a skip, told apart by the note: this control is not shown,
                 // while Command3 is shown but lies under another control. The space bar still
                 // reaches Command3 in the third action.
                 EXPECT_TRUE(r.steps[1].skipped);
                 EXPECT_EQ(r.steps[1].note, "hidden");
                 EXPECT_FALSE(valueAt(r, 1, "picZustand(9)").shown);
                 EXPECT_TRUE(r.steps[2].skipped);
                 EXPECT_EQ(r.steps[2].note, "covered by Text3(0)");
                 EXPECT_FALSE(r.steps[3].skipped);
                 EXPECT_FALSE(r.steps[3].protocol.empty()); // the read phase ran
             }},
        Case{"TheSpinnersAndTheirDisplays",
             {action(Kind::Range, "vscAlphaAnz", "", 4), action(Kind::Range, "vscAnzZu", "", 9)},
             [](const ScriptResult& r) {
                 EXPECT_EQ(valueAt(r, 1, "vscAlphaAnz").text, "4");
                 // The range is written as smallest..largest/small step/large step, so here the
                 // values go from 1 to 5 in steps of 1.
                 EXPECT_EQ(valueAt(r, 1, "vscAlphaAnz").range, "1..5/1/1");
                 // The display beside the spinner has a space before the number, while the
                 // spinner's own text has none.
                 EXPECT_EQ(valueAt(r, 1, "txtAlphaAnz").text, " 4");
                 // The script asks for 9, but the control stops at its maximum, and the result
                 // shows the value it really holds.
                 EXPECT_EQ(valueAt(r, 2, "vscAnzZu").text, "8"); // the largest count
             }},
        Case{"AMenuCommandWithItsBoxAnswered",
             {action(Kind::Click, "cmdInfo"), action(Kind::Answer, "", "OK"),
              action(Kind::Answer, "", "OK")},
             [](const ScriptResult& r) {
                 // The box belongs to the step of the click that brought it up, not to the step of
                 // the answer.
                 ASSERT_EQ(r.steps[1].boxes.size(), 1u);
                 EXPECT_FALSE(r.steps[1].boxes[0].title.empty());
                 EXPECT_EQ(r.steps[2].note, "");
                 // The first answer used up the only box, so the second has none left and says so
                 // in its note.
                 EXPECT_EQ(r.steps[3].note, "no box to answer");
             }},
        Case{"OpenRunWithStopAndSave",
             {openAction("pendel.tur", swingMachine()), action(Kind::Range, "hscZeit", "", 5),
              action(Kind::Run, "", "", 7), saveAction("zurueck.tur")},
             [](const ScriptResult& r) {
                 EXPECT_EQ(r.steps[1].caption, "Bandomat   pendel.tur");
                 EXPECT_TRUE(r.steps[1].boxes.empty());
                 // The machine would swing on for ever, so a display of exactly 7 shows that Stop
                 // took effect at the count the script names.
                 EXPECT_EQ(valueAt(r, 3, "txtSchritte").text, " 7");
                 EXPECT_EQ(r.steps[3].note, "");
                 EXPECT_FALSE(r.steps[3].protocol.empty());
                 ASSERT_EQ(r.steps[4].saved.size(), 1u);
                 // Saving under a new name changes the caption too, from the opened file to the
                 // saved one.
                 EXPECT_EQ(r.steps[4].caption, "Bandomat   zurueck.tur");
             }}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

// After the end nothing more is played: the result has a step less than the script has actions.
TEST(WindowScript, NothingIsPlayedAfterTheEnd) {
    const ScriptResult r =
        play({1, {action(Kind::Click, "cmdEnde"), action(Kind::Click, "Command2")}});
    // Step 0 and the step of cmdEnde. A script played to its end would give three steps for these
    // two actions.
    ASSERT_EQ(r.steps.size(), 2u);
    EXPECT_TRUE(r.steps[1].quit);
}

// The same random script in two fresh windows: the same result, which reads back as written.
TEST(WindowScript, TheQtWindowPlaysAScriptTheSameEveryTime) {
    const Script script = randomScript(7, 40, controlsOfAWindow());
    const ScriptResult first = play(script);
    const ScriptResult second = play(script);
    const Comparison c = compareResults(first, second);
    // A difference here would come from the Qt side itself, such as state left over from the first
    // window or something that depends on time.
    EXPECT_EQ(c.firstStep, -1) << (c.details.empty() ? "" : c.details.front());
    QString error;
    const std::optional<ScriptResult> back = resultFromJson(resultToJson(first), &error);
    ASSERT_TRUE(back) << error.toStdString();
    // The comparison passes over skips and reports only differences it knows, so the form read
    // back is checked with full equality instead.
    EXPECT_EQ(*back, first);
}

// One change to a step and the line that must report it. The skips are empty unless a plant tests
// them.
struct Plant {
    const char* name;
    std::function<void(StepState&, const ScriptResult&)> change;
    const char* detail; // the start of the line that names the difference
    std::vector<Skip> skips = {};
};

TEST(WindowScript, APlantedDifferenceIsFoundAtItsStep) {
    const ScriptResult result =
        play({3,
              {openAction("pendel.tur", swingMachine()), action(Kind::Range, "hscZeit", "", 5),
               action(Kind::Run, "", "", 4), action(Kind::Hover, "txtLese(1)")}});
    // Gives a control's position in the list of controls, which is also the position of its value
    // in each step.
    const auto index = [&result](const std::string& name) {
        return static_cast<std::size_t>(
            std::find_if(result.controls.begin(), result.controls.end(),
                         [&](const WindowControl& c) { return c.name == name; }) -
            result.controls.begin());
    };
    // Each plant leaves exactly one difference to report. The flags are flipped rather than set,
    // so that the change is a real one whatever the step holds.
    const std::vector<Plant> plants = {
        {"text",
         [&](StepState& s, const ScriptResult&) { s.values[index("txtBand(51)")].text += "x"; },
         "txtBand(51) text"},
        {"shown",
         [&](StepState& s, const ScriptResult&) { s.values[index("frmWahlGehe")].shown ^= true; },
         "frmWahlGehe shown"},
        {"enabled",
         [&](StepState& s, const ScriptResult&) { s.values[index("Command4")].enabled ^= true; },
         "Command4 enabled"},
        {"range",
         [&](StepState& s, const ScriptResult&) {
             s.values[index("vscStartZu")].range = "1..9/1/1";
         },
         "vscStartZu range"},
        {"missing",
         [&](StepState& s, const ScriptResult&) { s.values[index("txtZeit")].present = false; },
         "txtZeit: missing"},
        {"protocol", [](StepState& s, const ScriptResult&) { s.protocol.push_back("zu viel"); },
         "protocol line"},
        {"caption", [](StepState& s, const ScriptResult&) { s.caption = "Bandomat"; }, "caption"},
        {"box",
         [](StepState& s, const ScriptResult&) {
             s.boxes.push_back({"Info", "", ""});
         },
         "message boxes"},
        {"a skip hides only its field",
         [&](StepState& s, const ScriptResult&) {
             // Two changes, but the skip txtBand* with the field text hides the first. The second
             // is on a control of the same prefix in another field, and must still be reported.
             s.values[index("txtBand(51)")].text += "x";
             s.values[index("txtBand(52)")].enabled ^= true;
         },
         "txtBand(52) enabled",
         {{"txtBand*", "text", "planted"}}},
    };
    for (const Plant& plant : plants) {
        for (std::size_t step = 1; step < result.steps.size(); ++step) {
            // Each round starts from a new copy, so the plants do not add up and only this step
            // differs.
            ScriptResult planted = result;
            plant.change(planted.steps[step], result);
            const Comparison c = compareResults(result, planted, plant.skips);
            // A later number would mean a missed difference, an earlier one a difference reported
            // where nothing was changed.
            ASSERT_EQ(c.firstStep, static_cast<int>(step)) << plant.name;
            ASSERT_EQ(c.details.size(), 1u) << plant.name << ": " << c.details.front();
            // rfind with start 0 can match only at the beginning, so 0 means that the line starts
            // with the detail.
            EXPECT_EQ(c.details.front().rfind(plant.detail, 0), 0u)
                << plant.name << ": " << c.details.front();
        }
    }
    // A result that stops early differs at the first step it lacks.
    ScriptResult shorter = result;
    shorter.steps.pop_back();
    // The four actions give steps 0 to 4. Without the last one the shorter result ends at step 3,
    // so the first difference is step 4, the size less one.
    EXPECT_EQ(compareResults(result, shorter).firstStep, static_cast<int>(result.steps.size()) - 1);
}

} // namespace
} // namespace bandomat::testing
