// What a script leaves in the window after each of its actions, as both players write it, and
// the comparison of two such results.
//
//   {"controls": [{"name": "txtBand(50)", "kind": "edit"}, ...],
//    "steps": [                         the start-up first, then one per action
//      {"action": "type txtLese(3) \"1\"", "skipped": false,
//       "values": [["", true, true], ["3", true, true, "1..5/1/1"], ...],  per control, in order:
//                                       text, shown, enabled (and a range's min..max/step/large)
//       "caption": "Bandomat", "protocol": ["line", ...], "quit": false,
//       "boxes": [{"title": "...", "text": "...", "informative": ""}],   the boxes of this action
//       "saved": ["<base64>"], "note": ""}, ...]}                       the files it saved
#pragma once

#include "window_script.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace bandomat::testing {

struct ControlValue {
    bool present = true; // false where the player found no such control (null in the JSON)
    std::string text;
    bool shown = false;
    bool enabled = false;
    std::string range; // "min..max/step/large" for a range, otherwise empty

    friend bool operator==(const ControlValue&, const ControlValue&) = default;
};

struct MessageBox {
    std::string title;
    std::string text;
    std::string informative;

    friend bool operator==(const MessageBox&, const MessageBox&) = default;
};

struct StepState {
    std::string action; // what was done, as the comparison names it
    bool skipped = false;
    std::vector<ControlValue> values; // in the order of ScriptResult::controls
    std::string caption;
    std::vector<std::string> protocol;
    bool quit = false;
    std::vector<MessageBox> boxes;
    std::vector<std::string> saved; // the bytes of each file saved
    std::string note;               // what the player could not do as asked

    friend bool operator==(const StepState&, const StepState&) = default;
};

struct ScriptResult {
    std::vector<WindowControl> controls;
    std::vector<StepState> steps;

    friend bool operator==(const ScriptResult&, const ScriptResult&) = default;
};

// What the action was, in a few words: "type txtLese(3) \"1\"", "run, Stop at 12".
std::string describe(const ScriptAction& action);

QByteArray resultToJson(const ScriptResult& result);
std::optional<ScriptResult> resultFromJson(const QByteArray& json, QString* error);

// A part of the state left out of the comparison, with the reason: a control by its name or
// by a name ending in "*" (a prefix), the field "text", "shown", "enabled", "range" or "*".
struct Skip {
    std::string control;
    std::string field;
    std::string reason;
};

struct Comparison {
    int firstStep = -1;                // the first step that differs, -1 for none
    std::vector<std::string> details;  // the differences of that step, one a line
    std::vector<int> differingSteps;   // every step that differs
    std::vector<std::string> controls; // every control that differs at some step, in order
};

// `expected` against `actual` (the Qt window's result against the other player's), step by
// step; controls the other side lacks differ in every field.
Comparison compareResults(const ScriptResult& expected, const ScriptResult& actual,
                          const std::vector<Skip>& skips = {});

} // namespace bandomat::testing
