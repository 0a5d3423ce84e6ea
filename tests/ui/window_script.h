// A script of what a user does in the window, by the controls' object names, as a JSON list
// that the Qt window (window_script run) and the browser page (web/tests/window_driver.mjs)
// both play:
//
//   {"seed": 7, "actions": [
//     {"do": "click", "id": "Command3"},               a left click on the control
//     {"do": "type", "id": "txtLese(3)", "text": "1"}, focus, select all, type (Backspace for "")
//     {"do": "press", "id": "Command3"},               focus (as by Tab) and the space bar
//     {"do": "hover", "id": "txtGehe(2)"},             the pointer moved onto the control
//     {"do": "hover", "id": "Picture3", "at": [0.98, 0.1]}, ... at this point of it
//     {"do": "range", "id": "vscAlphaAnz", "value": 4}, a scroll bar or spinner set to a value
//     {"do": "open", "file": "m.tur", "bytes": "<base64>"}, "öffnen" with this file chosen
//     {"do": "save", "file": "m.tur"},                 "speichern" under this name
//     {"do": "run", "stopAfter": 12},                  Start; Stop once the counter shows 12
//     {"do": "answer", "button": "OK"}]}               the boxes of the action before: this button
//
// A click or hover goes to the middle of the control or, where something covers the middle, to
// the first of the points at fractions (x, y) of its width and height (0.5, 0.2), (0.5, 0.8),
// (0.2, 0.5), (0.8, 0.5), (0.2, 0.2), (0.8, 0.2), (0.2, 0.8), (0.8, 0.8) where the pointer
// hits it; with "at", to that point alone (fractions of its width and height, as above). It is
// made only where the control is shown and such a point is found; pressing, typing
// and setting a range only on a control that is shown and enabled. (The phase buttons "Lesen" and
// "Reagieren" lie under their phase boxes, so a user reaches them with the keyboard.) Otherwise the
// action is skipped, and the player says so in its result. Menu items are clicked through their
// menu. A message box the script does not answer is answered with its first button.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bandomat::testing {

struct ScriptAction {
    enum class Kind { Click, Press, Type, Hover, Range, Open, Save, Run, Answer };
    Kind kind = Kind::Click;
    std::string id;    // click, press, type, hover, range: the control's object name
    std::string file;  // open, save: the file's name (without a folder)
    std::string text;  // type: the text; answer: the button's caption
    std::string bytes; // open: the file's bytes
    int value = 0;     // range: the value; run: the count at which Stop is clicked
    // click, hover: the point on the control as fractions of its width and height; none (-1)
    // for the usual points
    double atX = -1;
    double atY = -1;

    friend bool operator==(const ScriptAction&, const ScriptAction&) = default;
};

// An action of a kind on a control (or none); the other fields are set after.
ScriptAction scriptAction(ScriptAction::Kind kind, std::string id = {}, std::string text = {},
                          int value = 0);

struct Script {
    std::uint64_t seed = 0;
    std::vector<ScriptAction> actions;

    friend bool operator==(const Script&, const Script&) = default;
};

// A control of the window as the players see it: its object name and kind. The kind says
// which of its properties count as its text: "edit" (a text box or the protocol: its text),
// "label", "button", "menu" (their caption), "range" (its value, with min, max, small and large
// step beside), "window" (the caption), "picture" and "shape" (none: what a picture box shows is
// drawn, and the controls on it are compared on their own).
struct WindowControl {
    std::string name;
    std::string kind;

    friend bool operator==(const WindowControl&, const WindowControl&) = default;
};

QByteArray scriptToJson(const Script& script);
// Nothing, with *error set, for a text that is no script.
std::optional<Script> scriptFromJson(const QByteArray& json, QString* error);

// A script of `length` actions, made up from `seed`, over the controls the window has: edits of
// the table, the alphabet and the tape, hovers over the table and the areas with help, clicks
// on the picker, the phases, the head and the menu commands, the spinners, the delay and the
// view, runs with Stop after a few steps, random machines opened and the machine saved.
Script randomScript(std::uint64_t seed, int length, const std::vector<WindowControl>& controls);

} // namespace bandomat::testing
