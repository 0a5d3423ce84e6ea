// The result's JSON form and the comparison of two results.
#include "window_state.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <map>
#include <set>

namespace bandomat::testing {

namespace {

// Reads the text as UTF-8. Bytes that may be something else, such as saved files, must not go
// through here; resultToJson writes them as Base64.
QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// A value that is missing or not a string becomes an empty text, so the readers below do not fail
// on it.
std::string s(const QJsonValue& value) {
    return value.toString().toStdString();
}

QJsonArray strings(const std::vector<std::string>& list) {
    QJsonArray out;
    for (const std::string& item : list) {
        out.append(q(item));
    }
    return out;
}

std::vector<std::string> stringsOf(const QJsonValue& value) {
    std::vector<std::string> out;
    // Anything but an array counts as an empty list.
    for (const QJsonValue& item : value.toArray()) {
        out.push_back(s(item));
    }
    return out;
}

// A text as the messages show it: in quotes, line breaks written out.
std::string quoted(const std::string& text) {
    // Keeps a message on one line, whatever the text holds. Only line feed and carriage return are
    // written out; a quote or backslash inside the text stays as it is.
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string boxText(const MessageBox& box) {
    return "[" + box.title + "] " + quoted(box.text) +
           (box.informative.empty() ? "" : " / " + quoted(box.informative));
}

std::string boxesText(const std::vector<MessageBox>& boxes) {
    // A word for the empty list, so that the message has something to show on both sides.
    if (boxes.empty()) {
        return "none";
    }
    std::string out;
    for (const MessageBox& box : boxes) {
        out += (out.empty() ? "" : ", ") + boxText(box);
    }
    return out;
}

bool skipped(const std::vector<Skip>& skips, const std::string& control, const std::string& field) {
    return std::any_of(skips.begin(), skips.end(), [&](const Skip& skip) {
        // The field of a skip is a name or "*" for any field. Asked with "*" itself, as
        // compareResults does for a missing control, only a skip for all fields matches.
        const bool fieldMatches = skip.field == "*" || skip.field == field;
        // back() must not be called on an empty string, hence the order of the two tests.
        if (!skip.control.empty() && skip.control.back() == '*') {
            // A star at the end makes the rest a prefix: txtBand* covers txtBand(51) and
            // txtBand(52). A lone star leaves an empty prefix and so covers all controls.
            const std::string prefix = skip.control.substr(0, skip.control.size() - 1);
            return fieldMatches && control.compare(0, prefix.size(), prefix) == 0;
        }
        return fieldMatches && skip.control == control;
    });
}

std::string yesNo(bool value) {
    return value ? "yes" : "no";
}

} // namespace

std::string describe(const ScriptAction& a) {
    using Kind = ScriptAction::Kind;
    // There is no default branch, so a compiler that checks switches over enums can point out a
    // kind added later. A click or hover names its control but not the point given with it.
    switch (a.kind) {
    case Kind::Click:
        return "click " + a.id;
    case Kind::Press:
        return "press " + a.id;
    case Kind::Type:
        return "type " + a.id + " " + quoted(a.text);
    case Kind::Hover:
        return "hover " + a.id;
    case Kind::Range:
        return "range " + a.id + " " + std::to_string(a.value);
    case Kind::Open:
        return "open " + a.file;
    case Kind::Save:
        return "save " + a.file;
    case Kind::Run:
        return "run, Stop at " + std::to_string(a.value);
    case Kind::Answer:
        return "answer " + quoted(a.text);
    }
    return {};
}

QByteArray resultToJson(const ScriptResult& result) {
    // The names and kinds are written once for the whole result. The steps then list only values,
    // in the same order, so the two orders must not come apart.
    QJsonArray controls;
    for (const WindowControl& c : result.controls) {
        controls.append(QJsonObject{{"name", q(c.name)}, {"kind", q(c.kind)}});
    }
    QJsonArray steps;
    for (const StepState& step : result.steps) {
        QJsonArray values;
        for (const ControlValue& v : step.values) {
            // null keeps the place of a control that is not there. Leaving it out would shift all
            // values after it to the wrong names.
            if (!v.present) {
                values.append(QJsonValue::Null);
                continue;
            }
            // A value is an array of text, shown and enabled, with the range as a fourth entry
            // only where there is one, for example "4", true, true, "1..5/1/1" for a spinner.
            // resultFromJson reads by these positions, so a change here needs the same change
            // there.
            QJsonArray value{q(v.text), v.shown, v.enabled};
            if (!v.range.empty()) {
                value.append(q(v.range));
            }
            values.append(value);
        }
        QJsonArray boxes;
        for (const MessageBox& box : step.boxes) {
            boxes.append(QJsonObject{{"title", q(box.title)},
                                     {"text", q(box.text)},
                                     {"informative", q(box.informative)}});
        }
        QJsonArray saved;
        for (const std::string& bytes : step.saved) {
            // Saved files are raw bytes and need not be valid text, so they are stored as Base64.
            saved.append(QString::fromLatin1(QByteArray::fromStdString(bytes).toBase64()));
        }
        steps.append(QJsonObject{{"action", q(step.action)},
                                 {"skipped", step.skipped},
                                 {"values", values},
                                 {"caption", q(step.caption)},
                                 {"protocol", strings(step.protocol)},
                                 {"quit", step.quit},
                                 {"boxes", boxes},
                                 {"saved", saved},
                                 {"note", q(step.note)}});
    }
    return QJsonDocument(QJsonObject{{"controls", controls}, {"steps", steps}})
        .toJson(QJsonDocument::Compact);
}

std::optional<ScriptResult> resultFromJson(const QByteArray& json, QString* error) {
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parse);
    // A text that does not parse gives an empty document, which is no object either, so this one
    // test catches broken JSON as well as JSON of another shape. The parser's state then decides
    // which message is given.
    if (!doc.isObject() || !doc.object()["controls"].isArray() ||
        !doc.object()["steps"].isArray()) {
        // The caller may pass null when it does not want the message.
        if (error != nullptr) {
            *error = parse.error != QJsonParseError::NoError
                         ? parse.errorString()
                         : QStringLiteral("a result has controls and steps");
        }
        return std::nullopt;
    }
    ScriptResult result;
    for (const QJsonValue& c : doc.object()["controls"].toArray()) {
        result.controls.push_back({s(c["name"]), s(c["kind"])});
    }
    for (const QJsonValue& item : doc.object()["steps"].toArray()) {
        const QJsonObject o = item.toObject();
        StepState step;
        step.action = s(o["action"]);
        step.skipped = o["skipped"].toBool();
        for (const QJsonValue& v : o["values"].toArray()) {
            ControlValue value;
            if (v.isNull()) {
                // The counterpart of the null written for an absent control; its other fields keep
                // their defaults.
                value.present = false;
            } else {
                const QJsonArray a = v.toArray();
                value.text = s(a[0]);
                value.shown = a[1].toBool();
                value.enabled = a[2].toBool();
                // A missing fourth entry becomes an empty range, just what the writer left out, so
                // a result reads back equal to the one written.
                value.range = a.size() > 3 ? s(a[3]) : std::string();
            }
            step.values.push_back(value);
        }
        step.caption = s(o["caption"]);
        step.protocol = stringsOf(o["protocol"]);
        step.quit = o["quit"].toBool();
        for (const QJsonValue& b : o["boxes"].toArray()) {
            step.boxes.push_back({s(b["title"]), s(b["text"]), s(b["informative"])});
        }
        for (const QJsonValue& bytes : o["saved"].toArray()) {
            // The reverse of the writer's Base64, giving back the exact bytes, zeros included.
            step.saved.push_back(QByteArray::fromBase64(bytes.toString().toLatin1()).toStdString());
        }
        step.note = s(o["note"]);
        result.steps.push_back(std::move(step));
    }
    return result;
}

Comparison compareResults(const ScriptResult& expected, const ScriptResult& actual,
                          const std::vector<Skip>& skips) {
    // The steps are compared in pairs, and within a step the controls in the order of the expected
    // side. A control that only the actual side lists is not looked at. The details are kept for
    // the first differing step alone, while differingSteps and controls cover the whole run.
    Comparison out;
    // Controls are matched by name because the two sides may list them in a different order. If a
    // name occurs twice, its last position counts.
    std::map<std::string, std::size_t> actualIndex;
    for (std::size_t i = 0; i < actual.controls.size(); ++i) {
        actualIndex[actual.controls[i].name] = i;
    }
    std::set<std::string> differing;
    // The longer side sets the count, so each step that one side lacks is counted as a difference.
    const std::size_t steps = std::max(expected.steps.size(), actual.steps.size());
    for (std::size_t n = 0; n < steps; ++n) {
        std::vector<std::string> details;
        const auto differ = [&details](const std::string& what, const std::string& e,
                                       const std::string& a) {
            // The label is fixed to the expected side, so the result of the Qt window has to be
            // passed first.
            details.push_back(what + ": " + e + " (Qt) against " + a);
        };
        if (n >= expected.steps.size() || n >= actual.steps.size()) {
            // With one side at its end there is nothing to compare, so the step gets this single
            // line.
            details.push_back(n >= actual.steps.size() ? "the other side ends before this step"
                                                       : "the other side has more steps");
        } else {
            const StepState& e = expected.steps[n];
            const StepState& a = actual.steps[n];
            // The step's own fields are compared without asking the skips, apart from the caption.
            if (e.skipped != a.skipped) {
                differ("skipped", yesNo(e.skipped), yesNo(a.skipped));
            }
            if (e.note != a.note) {
                differ("note", quoted(e.note), quoted(a.note));
            }
            // The caption belongs to no entry in the list of controls, so a skip for it has to
            // name frmTuring and the field caption.
            if (e.caption != a.caption && !skipped(skips, "frmTuring", "caption")) {
                differ("caption", quoted(e.caption), quoted(a.caption));
            }
            if (e.quit != a.quit) {
                differ("ended", yesNo(e.quit), yesNo(a.quit));
            }
            if (e.boxes != a.boxes) {
                differ("message boxes", boxesText(e.boxes), boxesText(a.boxes));
            }
            if (e.saved != a.saved) {
                // The counts can be equal while the content differs. One file on each side then
                // reads "1 file(s) (Qt) against 1 file(s) or other bytes".
                differ("saved files", std::to_string(e.saved.size()) + " file(s)",
                       std::to_string(a.saved.size()) + " file(s) or other bytes");
            }
            if (e.protocol != a.protocol) {
                std::size_t line = 0;
                while (line < e.protocol.size() && line < a.protocol.size() &&
                       e.protocol[line] == a.protocol[line]) {
                    ++line;
                }
                const auto at = [line](const std::vector<std::string>& p) {
                    return line < p.size() ? quoted(p[line]) : std::string("no line");
                };
                differ("protocol line " + std::to_string(line + 1), at(e.protocol), at(a.protocol));
            }
            for (std::size_t i = 0; i < expected.controls.size() && i < e.values.size(); ++i) {
                const std::string& name = expected.controls[i].name;
                const ControlValue& ev = e.values[i];
                const auto found = actualIndex.find(name);
                // Stands in for a control that the other side does not list or has no value for in
                // this step. It has to be a variable of its own, because av may refer to it until
                // the end of this round.
                ControlValue missing;
                missing.present = false;
                const ControlValue& av =
                    found != actualIndex.end() && found->second < a.values.size()
                        ? a.values[found->second]
                        : missing;
                // The number of lines before this control; if it has grown below, the control
                // differs in this step.
                const std::size_t before = details.size();
                if (!av.present) {
                    // Only a skip for all fields excuses a control that is missing. One for its
                    // text alone does not.
                    if (!skipped(skips, name, "*")) {
                        details.push_back(name + ": missing on the other side");
                    }
                } else {
                    if (ev.text != av.text && !skipped(skips, name, "text")) {
                        differ(name + " text", quoted(ev.text), quoted(av.text));
                    }
                    if (ev.shown != av.shown && !skipped(skips, name, "shown")) {
                        differ(name + " shown", yesNo(ev.shown), yesNo(av.shown));
                    }
                    if (ev.enabled != av.enabled && !skipped(skips, name, "enabled")) {
                        differ(name + " enabled", yesNo(ev.enabled), yesNo(av.enabled));
                    }
                    if (ev.range != av.range && !skipped(skips, name, "range")) {
                        differ(name + " range", ev.range, av.range);
                    }
                }
                // insert tells whether the name is new, so a control that differs in many steps is
                // listed once, in the order in which the differences first appear.
                if (details.size() > before && differing.insert(name).second) {
                    out.controls.push_back(name);
                }
            }
        }
        if (!details.empty()) {
            out.differingSteps.push_back(static_cast<int>(n));
            // True only at the first step that differs. Later steps are counted above, but their
            // details are dropped.
            if (out.firstStep < 0) {
                out.firstStep = static_cast<int>(n);
                out.details = std::move(details);
            }
        }
    }
    return out;
}

} // namespace bandomat::testing
